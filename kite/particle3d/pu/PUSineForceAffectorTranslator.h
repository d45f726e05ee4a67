#pragma once

#include "kite/particle3d/pu/PUScriptTranslator.h"

namespace kite {

// The keywords of the sine force: its frequency range, then those of every force.
class PUSineForceAffectorTranslator : public PUScriptTranslator
{
public:
    bool translateChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

} // namespace kite
