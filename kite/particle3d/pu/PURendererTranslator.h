#pragma once

#include "kite/particle3d/pu/PUScriptTranslator.h"

#include <string>

namespace kite {

class PUMaterial;
class PUObjectAbstractNode;
class PUParticleSystem3D;
class PURender;

// Turns a "renderer" block into the render of the technique it stands in. The block's name is the
// render type, matched exactly; an unknown type builds nothing and the technique keeps its render.
// Properties outside the type's table, and values that do not read, are skipped silently.
class PURendererTranslator : public PUScriptTranslator
{
public:
    void translate(PUScriptCompiler* compiler, PUAbstractNode* node) override;

    // The texture a render of the script at `scriptPath` loads for `textureFile`: the "textures"
    // folder beside the folder that holds the script, or "textures/" when the script path has no
    // folder of its own.
    static std::string texturePath(const std::string& scriptPath, const std::string& textureFile);

    // The model file a "mesh_name" names: its extension, or the whole name when it has none,
    // becomes "k3b".
    static std::string modelPath(const std::string& meshName);

private:
    PURender* buildBillboard(PUScriptCompiler* compiler, PUObjectAbstractNode* object,
                             const std::string& texFile);
    PURender* buildBeam(PUScriptCompiler* compiler, PUObjectAbstractNode* object,
                        const std::string& texFile);
    PURender* buildModel(PUScriptCompiler* compiler, PUObjectAbstractNode* object,
                         const std::string& texFile);

    PURender* buildRibbonTrail(PUScriptCompiler* compiler, PUObjectAbstractNode* object,
                               const std::string& texFile);

    PURender* _render = nullptr;
};

} // namespace kite
