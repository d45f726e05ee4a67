#pragma once

#include "kite/runtime/Log.h"
#include "kite/runtime/Vector.h"

namespace studio {

// The static create of a data class: a new object, autoreleased.
template <class T>
T* createData()
{
    T* object = new T();
    object->autorelease();
    return object;
}

// The static create of a class that has an init, given init's arguments: null, with the object
// gone, when init fails.
template <class T, class... InitArguments>
T* createInitialisedData(InitArguments... arguments)
{
    T* object = new T();
    if (!object->init(arguments...))
    {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

// The element at index, or null with a log line naming the operation when the index lies outside
// the list: scripts reach the indexed getters with any number.
template <class T>
T* elementOrNull(const kite::Vector<T*>& list, int index, const char* operation)
{
    if (index < 0 || index >= list.size())
    {
        kite::log("%s: index %d is outside the list of %d", operation, index,
                  static_cast<int>(list.size()));
        return nullptr;
    }
    return list.at(index);
}

// A retaining field takes object: a reference on the new one (when not null), the old one's given
// back (when not null). Nothing happens when the field already holds it.
template <class T>
void replaceRetained(T*& field, T* object)
{
    if (field == object)
        return;
    if (object)
        object->retain();
    if (field)
        field->release();
    field = object;
}

} // namespace studio
