#pragma once

#include "kite/particle3d/pu/PUScriptTranslator.h"

namespace kite {

// The keywords of the texture rotator: own speeds, and the rotation and its speed (numbers or attribute blocks).
class PUTextureRotatorTranslator : public PUScriptTranslator
{
public:
    bool translateChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
    bool translateChildObject(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

} // namespace kite
