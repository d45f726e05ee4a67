#pragma once

#include "kite/particle3d/pu/PUEmitter.h"

namespace kite {

// Emits from the emitter's own position.
class PUPointEmitter : public PUEmitter
{
public:
    static PUPointEmitter* create() { return createAutoreleased<PUPointEmitter>(); }
    PUEmitter* clone() override { return cloneAs<PUPointEmitter>(); }
};

} // namespace kite
