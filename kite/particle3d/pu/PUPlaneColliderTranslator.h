#pragma once

#include "kite/particle3d/pu/PUScriptTranslator.h"

namespace kite {

// The keywords of the plane collider: its normal, then those of every collider.
class PUPlaneColliderTranslator : public PUScriptTranslator
{
public:
    bool translateChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

} // namespace kite
