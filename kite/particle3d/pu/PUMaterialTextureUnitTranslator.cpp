/*
 * Writes the texture file and wrap mode of a texture unit block into the material. Unlike the
 * technique and pass translators it copies no context to its own node, but reads the material
 * through its parent, so the pass must have received its context first. With several units in a
 * material, the last value read wins.
 */
#include "kite/particle3d/pu/PUMaterialTextureUnitTranslator.h"

#include "kite/particle3d/pu/PUMaterial.h"
#include "kite/particle3d/pu/PUMaterialKeywords.h"
#include "kite/particle3d/pu/PUObjectAbstractNode.h"
#include "kite/particle3d/pu/PUPropertyAbstractNode.h"

namespace kite {

void PUMaterialTextureUnitTranslator::translate(PUScriptCompiler* compiler, PUAbstractNode* node)
{
    auto* object = static_cast<PUObjectAbstractNode*>(node);
    PUMaterial* material = contextOf<PUMaterial>(object->parent);
    if (!material)
        return;

    for (PUAbstractNode* child : object->children)
    {
        if (child->type != ANT_PROPERTY)
            continue;
        auto* property = static_cast<PUPropertyAbstractNode*>(child);
        if (property->name == puMaterialKeyword(PUMaterialKeyword::TEXTURE))
        {
            // The first value is taken as the file name, and further values are ignored.
            if (!property->values.empty())
                getString(property->values.front(), &material->textureFile);
        }
        else if (property->name == puMaterialKeyword(PUMaterialKeyword::TEX_ADDRESS_MODE))
        {
            std::string mode;
            if (!validateProperty(compiler, property, property->name, VAL_STRING)
                || !getString(property->values.front(), &mode))
                continue;
            // An unknown mode matches no branch and keeps the wrap mode set so far.
            if (mode == puMaterialKeyword(PUMaterialKeyword::CLAMP))
                material->wrapMode = GL_CLAMP_TO_EDGE;
            else if (mode == puMaterialKeyword(PUMaterialKeyword::REPEAT))
                material->wrapMode = GL_REPEAT;
            else if (mode == puMaterialKeyword(PUMaterialKeyword::MIRROR))
                material->wrapMode = GL_MIRRORED_REPEAT;
        }
    }
}

} // namespace kite
