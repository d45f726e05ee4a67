/*
 * Boxes a boolean: create and clone both go through make, and acceptVisitor passes the typed
 * pointer so that the matching visit overload is chosen.
 */
#pragma once

#include "kite/runtime/DataVisitor.h"
#include "kite/runtime/ValueBox.h"

namespace kite {

// A boolean boxed as an engine object.
class __Bool : public ValueBox<bool>
{
public:
    static __Bool* create(bool value) { return make<__Bool>(value); }

    virtual void acceptVisitor(DataVisitor& visitor) const { visitor.visit(this); }
    __Bool* clone() const override { return create(getValue()); }

private:
    // Lets make in the base reach the private constructor.
    friend class ValueBox<bool>;
    explicit __Bool(bool value)
        : ValueBox(value)
    {
    }
};

} // namespace kite
