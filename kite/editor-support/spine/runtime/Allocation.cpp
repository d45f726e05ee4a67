#include "kite/editor-support/spine/runtime/Allocation.h"

#include "kite/runtime/Log.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace spine {

namespace {

std::atomic<long> s_liveBlocks{0};

} // namespace

void* allocate(std::size_t bytes, const char* file, int line)
{
    // A zero-byte request still gets a block of its own, so that every success can be released.
    void* block = std::malloc(bytes == 0 ? 1 : bytes);
    if (block == nullptr)
    {
        kite::log("spine: out of memory allocating %zu bytes at %s:%d", bytes, file, line);
        return nullptr;
    }
    ++s_liveBlocks;
    return block;
}

void* allocateZeroed(std::size_t bytes, const char* file, int line)
{
    void* block = allocate(bytes, file, line);
    if (block != nullptr)
        std::memset(block, 0, bytes);
    return block;
}

void release(void* block)
{
    if (block == nullptr)
        return;
    --s_liveBlocks;
    std::free(block);
}

long liveAllocationCount()
{
    return s_liveBlocks.load();
}

} // namespace spine
