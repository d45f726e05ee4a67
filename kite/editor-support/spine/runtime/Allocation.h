#pragma once

#include <cstddef>

namespace spine {

// The skeleton runtime's allocator. Every block carries the source file and line that asked for
// it, so a leak names its origin; the nodes take their scratch buffers from here too. Blocks are
// released with `release`, never with free or delete.
void* allocate(std::size_t bytes, const char* file, int line);
// The same, filled with zero bytes.
void* allocateZeroed(std::size_t bytes, const char* file, int line);
// A null block is ignored.
void release(void* block);

// Blocks handed out and not yet released, over the whole process.
long liveAllocationCount();

} // namespace spine

// A typed block of `count` elements from the runtime's allocator, accounted to the calling line.
#define SPINE_ALLOCATE(Type, count)                                                                \
    static_cast<Type*>(                                                                            \
        ::spine::allocate(sizeof(Type) * static_cast<std::size_t>(count), __FILE__, __LINE__))
