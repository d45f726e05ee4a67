/*
 * Replaces the program's global operator new and delete so that benchmarks can read how many
 * allocations were made and how large the biggest was. The new forms here end in allocate(), which
 * counts and calls malloc, so the deletes must call free. The counters are shared by all threads;
 * relaxed order is enough because they guard no other data.
 */
#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::uint64_t> allocations{0};
std::atomic<std::uint64_t> largest{0};

void* allocate(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    std::uint64_t seen = largest.load(std::memory_order_relaxed);
    // A failed exchange reloads seen: if another thread has stored 500 meanwhile, a request of 300
    // stops here.
    while (size > seen && !largest.compare_exchange_weak(seen, size, std::memory_order_relaxed))
    {
    }
    // malloc(0) may return null, which would pass for exhausted memory, so a zero size asks for
    // one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

} // namespace

std::uint64_t kite::bench::allocationCount()
{
    return allocations.load(std::memory_order_relaxed);
}

std::uint64_t kite::bench::largestAllocation()
{
    return largest.load(std::memory_order_relaxed);
}

void kite::bench::resetLargestAllocation()
{
    largest.store(0, std::memory_order_relaxed);
}

// The program's plain and nothrow operator new count. The nothrow forms are replaced too: under
// AddressSanitizer they would otherwise come from the sanitizer and be freed by the delete below.
void* operator new(std::size_t size)
{
    return allocate(size);
}

void* operator new[](std::size_t size)
{
    return allocate(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return allocate(size);
    }
    catch (const std::bad_alloc&)
    {
        // An exception leaving a noexcept function would end the program, so failure becomes null.
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new(size, tag);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}
