#pragma once

#include "kite/particle3d/pu/PUScriptTranslator.h"

namespace kite {

// The keywords of the velocity scaler: the scale (a number or an attribute block) and its flags.
class PUScaleVelocityAffectorTranslator : public PUScriptTranslator
{
public:
    bool translateChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
    bool translateChildObject(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

} // namespace kite
