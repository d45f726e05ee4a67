#pragma once

#include "kite/particle3d/pu/PUScriptTranslator.h"

namespace kite {

// The point emitter has no keywords of its own.
class PUPointEmitterTranslator : public PUScriptTranslator
{
public:
    bool translateChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override { return false; }
    bool translateChildObject(PUScriptCompiler* compiler, PUAbstractNode* node) override { return false; }
};

} // namespace kite
