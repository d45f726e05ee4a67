#pragma once

#include <sys/types.h>

namespace kite {

class Ref;

// Minimal growable array of `Ref` pointers that owns one reference to each element. A plain record
// from `create`, released with `destroy`; no bounds checks, callers pass valid indices and objects.
struct RefPtrArray
{
    ssize_t count;
    ssize_t capacity;
    Ref** items;

    // Capacity 0 means the default of 7. Null for a negative capacity, or one whose storage
    // cannot be allocated.
    static RefPtrArray* create(ssize_t capacity);
    // Releases every element and frees the array; sets the pointer to null. A null pointer is fine.
    static void destroy(RefPtrArray*& array);

    // Releases from the last element to the first; the capacity stays.
    void removeAll();
    void doubleCapacity();
    // Doubles until `extra` more elements fit.
    void ensureExtraCapacity(ssize_t extra);
    // Capacity down to the count (at least 1).
    void shrink();

    // The first index holding that very pointer, or -1.
    ssize_t indexOf(const Ref* object) const;
    bool contains(const Ref* object) const { return indexOf(object) != -1; }

    // The NoGrow forms are for callers that reserved room already.
    void appendNoGrow(Ref* object);
    void append(Ref* object);
    void appendArrayNoGrow(const RefPtrArray* other);
    void appendArray(const RefPtrArray* other);
    void insertAt(Ref* object, ssize_t index);
    void swap(ssize_t index1, ssize_t index2);

    // Order-keeping removal: the tail moves down by one.
    void removeAt(ssize_t index, bool release = true);
    void remove(Ref* object, bool release = true);
    // Removes each element of `other` found here, releasing it.
    void removeArray(const RefPtrArray* other);
    // Fills the hole with the last element; order is not kept.
    void fastRemoveAt(ssize_t index);
    void fastRemove(Ref* object);
};

} // namespace kite
