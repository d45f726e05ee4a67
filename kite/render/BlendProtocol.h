#pragma once

#include "kite/runtime/BlendFunc.h"

namespace kite {

// Objects that draw with a blend function the caller may change.
class BlendProtocol
{
public:
    virtual ~BlendProtocol() = default;
    virtual void setBlendFunc(const BlendFunc& blendFunc) = 0;
    virtual const BlendFunc& getBlendFunc() const = 0;
};

} // namespace kite
