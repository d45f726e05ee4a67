/*
 * Keeps a growable array of counted objects, holding one reference per stored entry. Adding
 * retains the object, and removing releases it unless the caller asks otherwise. The NoGrow forms
 * rely on room made beforehand by ensureExtraCapacity, while the other adding methods make it
 * themselves. Removal updates the array before releasing, because a release may run a destructor
 * that looks at it. Indices are not checked.
 */
#include "kite/runtime/RefPtrArray.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "kite/runtime/Ref.h"

namespace kite {

namespace {
constexpr ssize_t defaultRefCapacity = 7;
} // namespace

RefPtrArray* RefPtrArray::create(ssize_t capacity)
{
    if (capacity == 0)
    {
        capacity = defaultRefCapacity;
    }
    // A block past the largest object size is refused before the allocator sees it: some
    // allocators (a sanitizer's) stop the process on such a request instead of returning null.
    if (capacity < 0 || static_cast<size_t>(capacity) > PTRDIFF_MAX / sizeof(Ref*))
    {
        return nullptr;
    }
    auto* items = static_cast<Ref**>(std::calloc(static_cast<size_t>(capacity), sizeof(Ref*)));
    auto* array = static_cast<RefPtrArray*>(std::malloc(sizeof(RefPtrArray)));
    // Either allocation may have failed; free accepts null, so both can be handed back without
    // telling which.
    if (items == nullptr || array == nullptr)
    {
        std::free(items);
        std::free(array);
        return nullptr;
    }
    array->count = 0;
    array->capacity = capacity;
    array->items = items;
    return array;
}

void RefPtrArray::destroy(RefPtrArray*& array)
{
    if (array == nullptr)
    {
        return;
    }
    // The references must go before the item block that lists them is freed.
    array->removeAll();
    std::free(array->items);
    std::free(array);
    array = nullptr;
}

void RefPtrArray::removeAll()
{
    while (count > 0)
    {
        // The count drops before the release, so a destructor run from here no longer sees its own
        // entry.
        items[--count]->release();
    }
}

void RefPtrArray::doubleCapacity()
{
    capacity *= 2;
    items = static_cast<Ref**>(std::realloc(items, static_cast<size_t>(capacity) * sizeof(Ref*)));
}

void RefPtrArray::ensureExtraCapacity(ssize_t extra)
{
    // Doubles until the request fits: capacity 7 with 6 entries and 10 more needs 16, so it goes
    // to 14, then 28.
    while (capacity < count + extra)
    {
        doubleCapacity();
    }
}

void RefPtrArray::shrink()
{
    if (capacity <= count || (count == 0 && capacity == 1))
    {
        return;
    }
    // Keeps at least one slot, since doubling a capacity of 0 would never grow it and
    // ensureExtraCapacity would loop forever.
    capacity = count == 0 ? 1 : count;
    items = static_cast<Ref**>(std::realloc(items, static_cast<size_t>(capacity) * sizeof(Ref*)));
}

ssize_t RefPtrArray::indexOf(const Ref* object) const
{
    for (ssize_t i = 0; i < count; ++i)
    {
        // Matches by address, and the first match wins.
        if (items[i] == object)
        {
            return i;
        }
    }
    return -1;
}

void RefPtrArray::appendNoGrow(Ref* object)
{
    object->retain();
    items[count++] = object;
}

void RefPtrArray::append(Ref* object)
{
    ensureExtraCapacity(1);
    appendNoGrow(object);
}

void RefPtrArray::appendArrayNoGrow(const RefPtrArray* other)
{
    // Read the count once: appending an array to itself must stop at its original end.
    ssize_t otherCount = other->count;
    for (ssize_t i = 0; i < otherCount; ++i)
    {
        appendNoGrow(other->items[i]);
    }
}

void RefPtrArray::appendArray(const RefPtrArray* other)
{
    // Growth comes before the copy reads other->items, so self-appending reads the moved block.
    ensureExtraCapacity(other->count);
    appendArrayNoGrow(other);
}

void RefPtrArray::insertAt(Ref* object, ssize_t index)
{
    ensureExtraCapacity(1);
    if (index < count)
    {
        // Shifting entries moves their references along with them, so no counts change; memmove is
        // needed because the ranges overlap.
        std::memmove(items + index + 1, items + index,
                     static_cast<size_t>(count - index) * sizeof(Ref*));
    }
    object->retain();
    items[index] = object;
    ++count;
}

void RefPtrArray::swap(ssize_t index1, ssize_t index2)
{
    Ref* held = items[index1];
    items[index1] = items[index2];
    items[index2] = held;
}

void RefPtrArray::removeAt(ssize_t index, bool release)
{
    // Kept aside because the shift overwrites its slot. With release false, the array's reference
    // is not dropped and passes to the caller.
    Ref* removed = items[index];
    --count;
    if (index < count)
    {
        std::memmove(items + index, items + index + 1,
                     static_cast<size_t>(count - index) * sizeof(Ref*));
    }
    // Released after the slot is closed, so a destructor that looks at the array sees it consistent.
    if (release && removed != nullptr)
    {
        removed->release();
    }
}

void RefPtrArray::remove(Ref* object, bool release)
{
    ssize_t index = indexOf(object);
    if (index != -1)
    {
        removeAt(index, release);
    }
}

void RefPtrArray::removeArray(const RefPtrArray* other)
{
    for (ssize_t i = 0; i < other->count; ++i)
    {
        // Takes out at most one occurrence per entry of other, so duplicates here need duplicates
        // there.
        remove(other->items[i], true);
    }
}

void RefPtrArray::fastRemoveAt(ssize_t index)
{
    Ref* removed = items[index];
    ssize_t last = --count;
    // Fills the gap with the last entry instead of shifting, so order is lost: removing index 0 of
    // A, B, C, D leaves D, B, C.
    items[index] = items[last];
    if (removed != nullptr)
    {
        removed->release();
    }
}

void RefPtrArray::fastRemove(Ref* object)
{
    ssize_t index = indexOf(object);
    if (index != -1)
    {
        fastRemoveAt(index);
    }
}

} // namespace kite
