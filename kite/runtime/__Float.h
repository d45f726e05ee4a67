/*
 * Boxes a float through make, clones by boxing the value anew, and calls the visit overload for
 * this type, so a visitor needs no cast.
 */
#pragma once

#include "kite/runtime/DataVisitor.h"
#include "kite/runtime/ValueBox.h"

namespace kite {

// A single-precision number boxed as an engine object.
class __Float : public ValueBox<float>
{
public:
    static __Float* create(float value) { return make<__Float>(value); }

    virtual void acceptVisitor(DataVisitor& visitor) const { visitor.visit(this); }
    __Float* clone() const override { return create(getValue()); }

private:
    // Without this, make could not call the private constructor.
    friend class ValueBox<float>;
    explicit __Float(float value)
        : ValueBox(value)
    {
    }
};

} // namespace kite
