/*
 * Manages a malloc'd record and its separate item block, shifting the tail on insertion and
 * removal; indices are not checked, so callers must keep them in range.
 */
#include "kite/runtime/RawPtrArray.h"

#include <cstdlib>
#include <cstring>

namespace kite {

namespace {
constexpr ssize_t defaultCapacity = 7;
} // namespace

RawPtrArray* RawPtrArray::create(ssize_t capacity)
{
    if (capacity == 0)
    {
        capacity = defaultCapacity;
    }
    auto* array = static_cast<RawPtrArray*>(std::malloc(sizeof(RawPtrArray)));
    array->count = 0;
    array->capacity = capacity;
    array->items = static_cast<void**>(std::malloc(static_cast<size_t>(capacity) * sizeof(void*)));
    return array;
}

void RawPtrArray::destroy(RawPtrArray* array)
{
    if (array == nullptr)
    {
        return;
    }
    array->count = 0;
    std::free(array->items);
    std::free(array);
}

void RawPtrArray::insertAt(void* value, ssize_t index)
{
    // Grows one element early: a capacity of 7 becomes 14 when the seventh value arrives, at count
    // 6.
    if (count + 1 == capacity)
    {
        capacity *= 2;
        items =
            static_cast<void**>(std::realloc(items, static_cast<size_t>(capacity) * sizeof(void*)));
    }
    if (index < count)
    {
        std::memmove(items + index + 1, items + index,
                     static_cast<size_t>(count - index) * sizeof(void*));
    }
    ++count;
    items[index] = value;
}

void RawPtrArray::removeAt(ssize_t index)
{
    // Lowered first, so count - index is the length of the tail: removing index 1 of 5 moves 3
    // values.
    --count;
    if (index < count)
    {
        std::memmove(items + index, items + index + 1,
                     static_cast<size_t>(count - index) * sizeof(void*));
    }
}

} // namespace kite
