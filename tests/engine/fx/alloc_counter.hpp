#pragma once

#include <cstddef>

namespace fxtest {

// Heap allocations made through operator new while counting is on (this test program replaces
// the global operator new for that).
struct AllocCounter {
    static void start();
    static size_t stop();
};

} // namespace fxtest
