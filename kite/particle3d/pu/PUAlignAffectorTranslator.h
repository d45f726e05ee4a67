#pragma once

#include "kite/particle3d/pu/PUScriptTranslator.h"

namespace kite {

// The keyword of the align affector: whether it stretches particles to the gap.
class PUAlignAffectorTranslator : public PUScriptTranslator
{
public:
    bool translateChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

} // namespace kite
