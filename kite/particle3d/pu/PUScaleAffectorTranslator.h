#pragma once

#include "kite/particle3d/pu/PUScriptTranslator.h"

namespace kite {

// The keywords of the scale affector: the growth rates (numbers or attribute blocks) and the time they follow.
class PUScaleAffectorTranslator : public PUScriptTranslator
{
public:
    bool translateChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
    bool translateChildObject(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

} // namespace kite
