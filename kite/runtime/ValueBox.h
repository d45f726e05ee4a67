#pragma once

#include "kite/runtime/Clonable.h"
#include "kite/runtime/Ref.h"

namespace kite {

// What the boxed values (__Bool, __Integer, __Float, __Double) share: one value fixed at creation,
// held as an engine object for the containers that hold objects only.
template <class T>
class ValueBox : public Ref, public Clonable
{
public:
    T getValue() const { return _value; }

protected:
    explicit ValueBox(T value)
        : _value(value)
    {
    }

    // New and autoreleased; the box classes befriend ValueBox so that this can reach their
    // constructors.
    template <class Box>
    static Box* make(T value)
    {
        auto* box = new Box(value);
        box->autorelease();
        return box;
    }

private:
    T _value;
};

} // namespace kite
