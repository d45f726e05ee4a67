/*
 * Keeps an ordered, retaining array of engine objects on top of a RefPtrArray that each instance
 * owns until its destructor. The factories end in withRoomFor, which returns an array the caller
 * owns; the autoreleased forms hand that reference to the pool. Index and null checks run before
 * the storage is touched, so a refused call leaves the array as it was. Copying is deep: cloning
 * asks each element for its own clone instead of sharing pointers.
 */
#include "kite/platform/__Array.h"

#include "kite/platform/FileUtils.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/Value.h"
#include "kite/platform/__String.h"

#include <algorithm>
#include <cstdlib>

namespace kite {

__Array* __Array::create()
{
    return createWithCapacity(0);
}

__Array* __Array::createWithObject(Ref* object)
{
    __Array* array = create();
    array->addObject(object);
    return array;
}

__Array* __Array::createWithCapacity(ssize_t capacity)
{
    __Array* array = withRoomFor("createWithCapacity", capacity);
    if (array)
        array->autorelease();
    return array;
}

__Array* __Array::createWithArray(const __Array* other)
{
    if (!acceptsObject("createWithArray", other))
        return nullptr;
    // The clone comes from createWithCapacity, so it is already autoreleased; a second autorelease
    // here would release it once too often.
    return other->clone();
}

__Array* __Array::createWithContentsOfFile(const std::string& filename)
{
    __Array* array = createWithContentsOfFileThreadSafe(filename);
    if (array)
        array->autorelease();
    return array;
}

__Array* __Array::createWithContentsOfFileThreadSafe(const std::string& filename)
{
    const ValueVector values = FileUtils::getInstance()->getValueVectorFromFile(filename);
    // Null means only that the storage could not be had. A file that yields no values still gives
    // an array, an empty one.
    __Array* array = withRoomFor("createWithContentsOfFile", static_cast<ssize_t>(values.size()));
    if (!array)
        return nullptr;
    for (const Value& value : values)
        array->addObject(__String::create(value.asString()));
    return array;
}

__Array* __Array::withRoomFor(const char* operation, ssize_t capacity)
{
    if (capacity < 0)
    {
        log("__Array: %s: negative capacity %zd", operation, capacity);
        return nullptr;
    }
    RefPtrArray* data = RefPtrArray::create(capacity);
    if (!data)
    {
        log("__Array: %s: no room for %zd objects can be had", operation, capacity);
        return nullptr;
    }
    return new __Array(data);
}

__Array::__Array(RefPtrArray* data)
    : _data(data)
{
}

__Array::~__Array()
{
    RefPtrArray::destroy(_data);
}

// The limit is passed in because insertion allows one position more than access does. The log line
// reports the real count, not the limit.
bool __Array::acceptsIndex(const char* operation, ssize_t index, ssize_t limit) const
{
    if (index >= 0 && index < limit)
        return true;
    log("__Array: %s: index %zd is outside the array of %zd", operation, index, count());
    return false;
}

bool __Array::acceptsObject(const char* operation, const void* object)
{
    if (object)
        return true;
    log("__Array: %s: the object is null", operation);
    return false;
}

Ref* __Array::objectAtIndex(ssize_t index) const
{
    return acceptsIndex("objectAtIndex", index, count()) ? _data->items[index] : nullptr;
}

Ref* __Array::lastObject() const
{
    return count() > 0 ? _data->items[count() - 1] : nullptr;
}

Ref* __Array::randomObject() const
{
    if (count() == 0)
        return nullptr;
    // Scales rand() to a fraction of the count: with 4 elements, 0.6 gives 2.4 and so index 2.
    float r = static_cast<float>(std::rand()) * (1.0f / 2147483648.0f);
    // The largest rand() value, 2147483647, has no exact float and rounds up to 2147483648, which
    // makes r exactly 1. Unchanged, that would index one past the last element.
    if (r == 1.0f)
        r = 0.0f;
    return _data->items[static_cast<ssize_t>(static_cast<float>(count()) * r)];
}

bool __Array::isEqualToArray(const __Array* other) const
{
    if (!other)
        return false;
    // std::equal reads count() elements from both sides, so a shorter other array must be turned
    // away first. The test is not symmetric: [A, B] equals [A, B, C], but [A, B, C] does not equal
    // [A, B].
    if (other->count() < count())
        return false;
    return std::equal(_data->items, _data->items + count(), other->_data->items);
}

void __Array::addObject(Ref* object)
{
    if (acceptsObject("addObject", object))
        _data->append(object);
}

void __Array::addObjectsFromArray(const __Array* other)
{
    if (acceptsObject("addObjectsFromArray", other))
        _data->appendArray(other->_data);
}

void __Array::insertObject(Ref* object, ssize_t index)
{
    // With count() + 1 as the limit, an index equal to the count is accepted and appends: an array
    // of 3 takes 0 to 3.
    if (acceptsObject("insertObject", object) && acceptsIndex("insertObject", index, count() + 1))
        _data->insertAt(object, index);
}

void __Array::removeLastObject(bool releaseObject)
{
    // An empty array is left alone without a log line, unlike a bad index.
    if (count() > 0)
        _data->removeAt(count() - 1, releaseObject);
}

void __Array::removeObject(Ref* object, bool releaseObject)
{
    _data->remove(object, releaseObject);
}

void __Array::removeObjectAtIndex(ssize_t index, bool releaseObject)
{
    if (acceptsIndex("removeObjectAtIndex", index, count()))
        _data->removeAt(index, releaseObject);
}

void __Array::removeObjectsInArray(const __Array* other)
{
    if (acceptsObject("removeObjectsInArray", other))
        _data->removeArray(other->_data);
}

void __Array::fastRemoveObjectAtIndex(ssize_t index)
{
    if (acceptsIndex("fastRemoveObjectAtIndex", index, count()))
        _data->fastRemoveAt(index);
}

void __Array::fastRemoveObject(Ref* object)
{
    _data->fastRemove(object);
}

void __Array::exchangeObject(Ref* object1, Ref* object2)
{
    const ssize_t index1 = indexOfObject(object1);
    const ssize_t index2 = indexOfObject(object2);
    // Passing the same object twice finds the same index twice, so the order stays as it is.
    if (index1 != -1 && index2 != -1)
        _data->swap(index1, index2);
}

void __Array::exchangeObjectAtIndex(ssize_t index1, ssize_t index2)
{
    if (acceptsIndex("exchangeObjectAtIndex", index1, count())
        && acceptsIndex("exchangeObjectAtIndex", index2, count()))
        _data->swap(index1, index2);
}

void __Array::replaceObjectAtIndex(ssize_t index, Ref* object, bool releaseObject)
{
    if (!acceptsObject("replaceObjectAtIndex", object)
        || !acceptsIndex("replaceObjectAtIndex", index, count()))
        return;
    // Inserting first means the new object is retained before the old one is let go, which matters
    // when the old one holds the last other reference to it. The old element has then moved up by
    // one: replacing index 1 of [A, B, C] with X gives [A, X, B, C], and removing index 2 leaves
    // [A, X, C].
    _data->insertAt(object, index);
    _data->removeAt(index + 1, releaseObject);
}

void __Array::reverseObjects()
{
    // Stopping at half the count keeps pairs from being swapped back. With 5 elements, 0 and 4
    // then 1 and 3 change places, and the middle one stays.
    for (ssize_t i = 0; i < count() / 2; ++i)
        _data->swap(i, count() - 1 - i);
}

__Array* __Array::clone() const
{
    // Asking for at least 1 keeps an empty array's clone from getting the default room that a
    // capacity of 0 stands for.
    __Array* copy = createWithCapacity(std::max<ssize_t>(count(), 1));
    if (!copy)
        return nullptr;
    for (ssize_t i = 0; i < count() && _data->items[i]; ++i)
    {
        const auto* clonable = dynamic_cast<const Clonable*>(_data->items[i]);
        // Elements that cannot be cloned are skipped without leaving a gap, so the copy can be
        // shorter and later elements can sit at lower indexes than in the source.
        if (!clonable)
            continue;
        if (auto* element = dynamic_cast<Ref*>(clonable->clone()))
            copy->addObject(element);
    }
    return copy;
}

} // namespace kite
