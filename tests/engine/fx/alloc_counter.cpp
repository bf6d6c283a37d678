/*
 * Counts heap allocations by replacing the global operator new and delete: the replacements go
 * through malloc and free, and add to an atomic counter only between start and stop. Both flags
 * are process-wide, so allocations from other threads count too and measurements cannot be nested.
 */
#include "tests/engine/fx/alloc_counter.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kReplaced = false;
#else
constexpr bool kReplaced = true;
#endif
std::atomic<bool> counting{false};
std::atomic<size_t> count{0};

[[maybe_unused]] void* allocate(size_t size) {
    if (counting.load(std::memory_order_relaxed)) {
        count.fetch_add(1, std::memory_order_relaxed);
    }
    // Asks for at least one byte because malloc(0) may return null, which would be taken here for
    // running out of memory.
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
} // namespace

#if !defined(__SANITIZE_ADDRESS__)
void* operator new(size_t size) {
    return allocate(size);
}
void* operator new[](size_t size) {
    return allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}
#endif

namespace fxtest {

bool AllocCounter::available() {
    return kReplaced;
}

void AllocCounter::start() {
    count = 0;
    counting = true;
}

size_t AllocCounter::stop() {
    counting = false;
    return count;
}

} // namespace fxtest
