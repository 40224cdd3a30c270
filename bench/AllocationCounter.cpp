/*
 * Replaces the global operator new and delete with malloc and free, keeping a running count that
 * deletes do not lower.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
std::size_t g_allocations = 0;
}

std::size_t heapAllocations() { return g_allocations; }

void* operator new(std::size_t size)
{
    ++g_allocations;
    // malloc(0) may return null, which would read as out of memory here, so zero bytes become one.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) { return operator new(size); }

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
