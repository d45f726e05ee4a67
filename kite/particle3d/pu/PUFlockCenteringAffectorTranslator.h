#pragma once

#include "kite/particle3d/pu/PUScriptTranslator.h"

namespace kite {

// The flock centering affector has no keywords of its own: the base translator takes none.
class PUFlockCenteringAffectorTranslator : public PUScriptTranslator
{
public:
    bool translateChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

} // namespace kite
