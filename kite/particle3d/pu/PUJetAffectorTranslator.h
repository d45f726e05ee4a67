#pragma once

#include "kite/particle3d/pu/PUScriptTranslator.h"

namespace kite {

// The keyword of the jet affector: its acceleration, a number or an attribute block.
class PUJetAffectorTranslator : public PUScriptTranslator
{
public:
    bool translateChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
    bool translateChildObject(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

} // namespace kite
