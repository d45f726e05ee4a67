/*
 * Hands the enclosing material down to the passes of a technique block and translates them in
 * script order. The context must be copied before the loop, because each pass takes it from this
 * node; children other than pass objects are skipped.
 */
#include "kite/particle3d/pu/PUMaterialTechniqueTranslator.h"

#include "kite/particle3d/pu/PUMaterialKeywords.h"
#include "kite/particle3d/pu/PUMaterialPassTranslator.h"
#include "kite/particle3d/pu/PUObjectAbstractNode.h"

namespace kite {

void PUMaterialTechniqueTranslator::translate(PUScriptCompiler* compiler, PUAbstractNode* node)
{
    auto* object = static_cast<PUObjectAbstractNode*>(node);
    if (object->parent)
        object->context = object->parent->context;
    for (PUAbstractNode* child : object->children)
    {
        if (child->type == ANT_OBJECT
            && static_cast<PUObjectAbstractNode*>(child)->cls
                   == puMaterialKeyword(PUMaterialKeyword::PASS))
        {
            PUMaterialPassTranslator().translate(compiler, child);
        }
    }
}

} // namespace kite
