#pragma once

#include "kite/particle3d/pu/PUScriptTranslator.h"

namespace kite {

// The keywords every force shares: the force vector and how it is applied.
class PUBaseForceAffectorTranslator : public PUScriptTranslator
{
public:
    bool translateChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

} // namespace kite
