/*
 * Builds one material per object node, registers it in the chosen cache and then lets each
 * technique child fill it in. Nodes that are null or not objects are ignored, as are children of
 * other kinds.
 */
#include "kite/particle3d/pu/KTPUMaterialTranslator.h"

#include "kite/particle3d/pu/PUMaterial.h"
#include "kite/particle3d/pu/PUMaterialCache.h"
#include "kite/particle3d/pu/PUMaterialKeywords.h"
#include "kite/particle3d/pu/PUMaterialTechniqueTranslator.h"
#include "kite/particle3d/pu/PUObjectAbstractNode.h"

namespace kite {

void KTPUMaterialTranslator::translate(PUScriptCompiler* compiler, PUAbstractNode* node)
{
    if (!node || node->type != ANT_OBJECT)
        return;
    auto* object = static_cast<PUObjectAbstractNode*>(node);

    _material = new PUMaterial;
    _material->fileName = object->file;
    _material->name = object->name;
    // A material whose name is cached already lives until the frame ends, then goes.
    _material->autorelease();
    (_cache ? _cache : PUMaterialCache::getInstance())->addMaterial(_material);
    // Must be set before the children are translated, since translators reach the object they fill
    // through the parent node's context.
    object->context = _material;

    for (PUAbstractNode* child : object->children)
    {
        // The node type is tested first because `cls` exists only on object nodes.
        if (child->type == ANT_OBJECT
            && static_cast<PUObjectAbstractNode*>(child)->cls
                   == puMaterialKeyword(PUMaterialKeyword::TECHNIQUE))
        {
            PUMaterialTechniqueTranslator().translate(compiler, child);
        }
    }
}

} // namespace kite
