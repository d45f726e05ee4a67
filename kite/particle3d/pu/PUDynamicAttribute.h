#pragma once

#include "kite/runtime/Ref.h"

namespace kite {

// A setting of an emitter or affector that turns one input (a system's elapsed time, a particle's
// time fraction) into a value. Created plainly, not autoreleased, and owned by one holder, which
// releases it when it replaces or drops it.
class PUDynamicAttribute : public Ref
{
public:
    enum Type
    {
        FIXED = 0,
        RANDOM = 1,
        CURVED = 2,
        OSCILLATE = 3,
    };

    Type getType() const { return _type; }

    virtual float getValue(float x) = 0;
    // Copies this attribute's settings into `target` when it is of the same type.
    virtual void copyAttributesTo(PUDynamicAttribute* target) = 0;
    // A new attribute with these settings; the caller owns it.
    virtual PUDynamicAttribute* clone() = 0;

protected:
    explicit PUDynamicAttribute(Type type)
        : _type(type)
    {
    }

    // The clone of an attribute of type `Attribute`: a fresh one with this one's settings.
    template <class Attribute>
    PUDynamicAttribute* cloneAs()
    {
        auto* copy = new Attribute;
        copyAttributesTo(copy);
        return copy;
    }

private:
    Type _type;
};

} // namespace kite
