#pragma once

#include "kite/runtime/Ref.h"

namespace kite {

// A boolean boxed as an engine object, for the containers that hold objects only.
// Stand-in until the legacy value objects land: creation and reading only.
class __Bool : public Ref
{
public:
    static __Bool* create(bool value)
    {
        auto* box = new __Bool(value);
        box->autorelease();
        return box;
    }

    bool getValue() const { return _value; }

private:
    explicit __Bool(bool value)
        : _value(value)
    {
    }

    bool _value;
};

} // namespace kite
