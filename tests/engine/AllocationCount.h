#pragma once

// Counts every operator new in the test program that includes this header (once, in one
// source file), so tests can prove a steady path allocates nothing.

#include <atomic>
#include <cstdlib>
#include <new>

namespace alloc_count {
inline std::atomic<long> news{0};
inline long now() { return news.load(); }
} // namespace alloc_count

// GCC cannot see that this new and delete belong together once both are inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    ++alloc_count::news;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
