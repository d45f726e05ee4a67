#pragma once

#include "kite/runtime/DataVisitor.h"
#include "kite/runtime/ValueBox.h"

namespace kite {

// A signed 32-bit integer boxed as an engine object.
class __Integer : public ValueBox<int>
{
public:
    static __Integer* create(int value) { return make<__Integer>(value); }

    virtual void acceptVisitor(DataVisitor& visitor) const { visitor.visit(this); }
    __Integer* clone() const override { return create(getValue()); }

private:
    friend class ValueBox<int>;
    explicit __Integer(int value)
        : ValueBox(value)
    {
    }
};

} // namespace kite
