#pragma once

#include "kite/runtime/Ref.h"

namespace kite {

// A double boxed as an engine object, for the containers that hold objects only.
// Stand-in until the legacy value objects land: creation and reading only.
class __Double : public Ref
{
public:
    static __Double* create(double value)
    {
        auto* box = new __Double(value);
        box->autorelease();
        return box;
    }

    double getValue() const { return _value; }

private:
    explicit __Double(double value)
        : _value(value)
    {
    }

    double _value;
};

} // namespace kite
