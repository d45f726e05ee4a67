/*
 * Boxes a double: clone boxes the held value again through create, and acceptVisitor hands the
 * visitor a pointer of this exact type to select its visit overload.
 */
#pragma once

#include "kite/runtime/DataVisitor.h"
#include "kite/runtime/ValueBox.h"

namespace kite {

// A double-precision number boxed as an engine object.
class __Double : public ValueBox<double>
{
public:
    static __Double* create(double value) { return make<__Double>(value); }

    virtual void acceptVisitor(DataVisitor& visitor) const { visitor.visit(this); }
    __Double* clone() const override { return create(getValue()); }

private:
    // The base's make calls the private constructor below.
    friend class ValueBox<double>;
    explicit __Double(double value)
        : ValueBox(value)
    {
    }
};

} // namespace kite
