#pragma once

#include "kite/particle3d/pu/PUScriptTranslator.h"

namespace kite {

// A "texture_unit" block of a material: the texture file and its address mode.
class PUMaterialTextureUnitTranslator : public PUScriptTranslator
{
public:
    void translate(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

} // namespace kite
