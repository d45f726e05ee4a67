#pragma once

#include "kite/runtime/Ref.h"

namespace kite {

// Points at a Ref without holding it and reads null once the object is destroyed, for links that
// must not keep an object alive yet must never dangle (an animation and the widget it moves).
// Main thread only, as reference counts are.
class WeakRefSlot
{
public:
    WeakRefSlot() = default;
    explicit WeakRefSlot(Ref* object) { reset(object); }
    WeakRefSlot(const WeakRefSlot& other)
        : WeakRefSlot(other._object)
    {
    }
    WeakRefSlot& operator=(const WeakRefSlot& other);
    ~WeakRefSlot() { reset(nullptr); }

    void reset(Ref* object);
    Ref* get() const { return _object; }

    // Called by every Ref as it is destroyed: each slot that points at it then reads null.
    static void objectDestroyed(const Ref* object);

private:
    Ref* _object = nullptr;
};

// The typed form: get() gives the object as the type it was set with, or null once destroyed.
template <class T>
class WeakRef
{
public:
    WeakRef() = default;
    explicit WeakRef(T* object) { reset(object); }

    void reset(T* object)
    {
        _slot.reset(object);
        _object = object;
    }
    T* get() const { return _slot.get() ? _object : nullptr; }

private:
    WeakRefSlot _slot;
    T* _object = nullptr;
};

} // namespace kite
