#pragma once

#include "kite/runtime/Clonable.h"
#include "kite/runtime/DataVisitor.h"
#include "kite/runtime/Ref.h"
#include "kite/runtime/RefPtrArray.h"

#include <string>
#include <sys/types.h>

namespace kite {

// An ordered array of engine objects that retains what it holds, for scripts and older readers.
// Scripts hand it any number and nil: every index is checked (below the count, up to the count for
// insertObject) and every adder refuses null, each with a log line and no change.
class __Array : public Ref, public Clonable
{
public:
    // Room for 7.
    static __Array* create();
    // Empty when the object is null.
    static __Array* createWithObject(Ref* object);
    // Room for `capacity` (7 for 0); null, with a log line, for a negative capacity or one whose
    // storage cannot be allocated.
    static __Array* createWithCapacity(ssize_t capacity);
    // A clone of the other array; null for null.
    static __Array* createWithArray(const __Array* other);
    // One __String per element of a property-list array file, each the element's text (nested
    // containers give empty texts). The thread-safe form is not autoreleased: the caller owns it.
    static __Array* createWithContentsOfFile(const std::string& filename);
    static __Array* createWithContentsOfFileThreadSafe(const std::string& filename);

    ~__Array() override;

    ssize_t count() const { return _data->count; }
    ssize_t capacity() const { return _data->capacity; }

    // Null for an index out of range.
    Ref* objectAtIndex(ssize_t index) const;
    // Null for an empty array.
    Ref* lastObject() const;
    // Null for an empty array.
    Ref* randomObject() const;
    // The first index holding that very pointer, or -1.
    ssize_t indexOfObject(const Ref* object) const { return _data->indexOf(object); }
    bool containsObject(const Ref* object) const { return _data->contains(object); }
    // Pointer identity at every index of this array; the other's extra elements are not looked at.
    bool isEqualToArray(const __Array* other) const;

    void addObject(Ref* object);
    void addObjectsFromArray(const __Array* other);
    void insertObject(Ref* object, ssize_t index);

    void removeLastObject(bool releaseObject = true);
    void removeObject(Ref* object, bool releaseObject = true);
    void removeObjectAtIndex(ssize_t index, bool releaseObject = true);
    // Removes the first occurrence here of each element of the other array.
    void removeObjectsInArray(const __Array* other);
    void removeAllObjects() { _data->removeAll(); }
    // Fills the hole with the last element: order is not kept.
    void fastRemoveObjectAtIndex(ssize_t index);
    void fastRemoveObject(Ref* object);

    // Swaps the first occurrences; nothing when either is absent.
    void exchangeObject(Ref* object1, Ref* object2);
    void exchangeObjectAtIndex(ssize_t index1, ssize_t index2);
    void replaceObjectAtIndex(ssize_t index, Ref* object, bool releaseObject = true);
    void reverseObjects();
    void reduceMemoryFootprint() { _data->shrink(); }

    virtual void acceptVisitor(DataVisitor& visitor) const { visitor.visit(this); }
    // Clones of the elements that can be cloned, up to the first null one.
    __Array* clone() const override;

private:
    // Takes the storage over.
    explicit __Array(RefPtrArray* data);
    // A new array, not autoreleased, with room for `capacity`; null, with a log line naming the
    // operation, when the capacity is negative or its storage cannot be allocated.
    static __Array* withRoomFor(const char* operation, ssize_t capacity);

    // False, with a log line, unless 0 <= index < limit.
    bool acceptsIndex(const char* operation, ssize_t index, ssize_t limit) const;
    // False, with a log line, for null.
    static bool acceptsObject(const char* operation, const void* object);

    RefPtrArray* _data;
};

} // namespace kite
