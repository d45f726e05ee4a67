#pragma once

#include "kite/particle3d/pu/PUScriptTranslator.h"

namespace kite {

// The keyword of the velocity matching affector: its radius.
class PUVelocityMatchingAffectorTranslator : public PUScriptTranslator
{
public:
    bool translateChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

} // namespace kite
