#pragma once

#include "kite/particle3d/pu/PUScriptTranslator.h"

namespace kite {

// The keyword of the path follower: one path point per line, in order.
class PUPathFollowerTranslator : public PUScriptTranslator
{
public:
    bool translateChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

} // namespace kite
