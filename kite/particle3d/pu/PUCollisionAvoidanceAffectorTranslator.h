#pragma once

#include "kite/particle3d/pu/PUScriptTranslator.h"

namespace kite {

// The keyword of the collision avoidance affector: its radius.
class PUCollisionAvoidanceAffectorTranslator : public PUScriptTranslator
{
public:
    bool translateChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

} // namespace kite
