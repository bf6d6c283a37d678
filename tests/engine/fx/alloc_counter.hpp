#pragma once

#include <cstddef>

namespace fxtest {

// Heap allocations made through operator new while counting is on (this test program replaces
// the global operator new for that).
struct AllocCounter {
    // False under AddressSanitizer, which owns operator new there.
    static bool available();
    static void start();
    static size_t stop();
};

} // namespace fxtest
