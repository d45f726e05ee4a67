#pragma once

#include <sys/types.h>

namespace kite {

// Minimal growable array of untyped pointer-sized values with no reference counting. A plain record
// from `create`, released with `destroy`. It always keeps one free slot after an insertion.
struct RawPtrArray
{
    ssize_t count;
    ssize_t capacity;
    void** items;

    // Capacity 0 means the default of 7; the storage is not cleared.
    static RawPtrArray* create(ssize_t capacity);
    // Frees the array; a null pointer is fine.
    static void destroy(RawPtrArray* array);

    // Doubles the capacity first when the insertion would fill the last slot.
    void insertAt(void* value, ssize_t index);
    void removeAt(ssize_t index);
};

} // namespace kite
