#pragma once

#include "kite/particle3d/pu/PUScriptTranslator.h"

namespace kite {

class PUMaterial;
class PUPropertyAbstractNode;

// A "pass" block of a material: lighting, colours, blending and depth settings, and texture units.
class PUMaterialPassTranslator : public PUScriptTranslator
{
public:
    void translate(PUScriptCompiler* compiler, PUAbstractNode* node) override;

private:
    void applyProperty(PUScriptCompiler* compiler, PUPropertyAbstractNode* property,
                       PUMaterial* material);
};

} // namespace kite
