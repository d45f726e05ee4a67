#include "kite/particle3d/pu/PUTranslateManager.h"

#include "kite/particle3d/pu/PUKeywords.h"
#include "kite/particle3d/pu/PUObjectAbstractNode.h"
#include "kite/particle3d/pu/PUScriptCompiler.h"

namespace kite {

namespace {

// Where an object of a family may stand: its class keyword, and the parent keywords it needs
// (none: it stands anywhere, the top level included).
struct FamilyRow
{
    PUKeyword keyword;
    PUTranslateManager::Family family;
    PUKeyword parents[2];
    int parentCount;
};

const FamilyRow FAMILY_ROWS[] = {
    {PUKeyword::KW_SYSTEM, PUTranslateManager::Family::SYSTEM, {}, 0},
    {PUKeyword::KW_MATERIAL, PUTranslateManager::Family::MATERIAL, {}, 0},
    {PUKeyword::KW_TECHNIQUE,
     PUTranslateManager::Family::TECHNIQUE,
     {PUKeyword::KW_SYSTEM, PUKeyword::KW_ALIAS},
     2},
    {PUKeyword::KW_RENDERER,
     PUTranslateManager::Family::RENDERER,
     {PUKeyword::KW_TECHNIQUE, PUKeyword::KW_ALIAS},
     2},
    {PUKeyword::KW_EMITTER,
     PUTranslateManager::Family::EMITTER,
     {PUKeyword::KW_TECHNIQUE, PUKeyword::KW_ALIAS},
     2},
    {PUKeyword::KW_AFFECTOR,
     PUTranslateManager::Family::AFFECTOR,
     {PUKeyword::KW_TECHNIQUE, PUKeyword::KW_ALIAS},
     2},
    {PUKeyword::KW_BEHAVIOUR,
     PUTranslateManager::Family::BEHAVIOUR,
     {PUKeyword::KW_TECHNIQUE, PUKeyword::KW_ALIAS},
     2},
    {PUKeyword::KW_OBSERVER,
     PUTranslateManager::Family::OBSERVER,
     {PUKeyword::KW_TECHNIQUE, PUKeyword::KW_ALIAS},
     2},
    {PUKeyword::KW_HANDLER,
     PUTranslateManager::Family::EVENT_HANDLER,
     {PUKeyword::KW_OBSERVER, PUKeyword::KW_ALIAS},
     2},
};

// The class keyword of the object a node stands in; null at the top level or under a property.
const std::string* parentKeyword(const PUAbstractNode* node)
{
    if (!node->parent || node->parent->type != ANT_OBJECT)
        return nullptr;
    return &static_cast<const PUObjectAbstractNode*>(node->parent)->cls;
}

} // namespace

PUTranslateManager* PUTranslateManager::Instance()
{
    static PUTranslateManager instance;
    return &instance;
}

bool PUTranslateManager::familyOf(const PUAbstractNode* node, Family* family)
{
    if (!node || node->type != ANT_OBJECT)
        return false;
    const std::string& cls = static_cast<const PUObjectAbstractNode*>(node)->cls;
    const std::string* parent = parentKeyword(node);
    for (const FamilyRow& row : FAMILY_ROWS)
    {
        if (cls != puKeyword(row.keyword))
            continue;
        bool placed = row.parentCount == 0;
        for (int index = 0; index < row.parentCount && parent; ++index)
            placed = placed || *parent == puKeyword(row.parents[index]);
        if (placed)
            *family = row.family;
        return placed;
    }
    return false;
}

PUScriptTranslator* PUTranslateManager::getFamilyTranslator(Family family)
{
    // Each family's translator joins here as the family is built.
    switch (family)
    {
    case Family::MATERIAL:
        return &_materialTranslator;
    case Family::SYSTEM:
        return &_systemTranslator;
    case Family::TECHNIQUE:
        return &_techniqueTranslator;
    case Family::EMITTER:
        return &_emitterTranslator;
    case Family::AFFECTOR:
        return &_affectorTranslator;
    case Family::BEHAVIOUR:
        return &_behaviourTranslator;
    case Family::OBSERVER:
        return &_observerTranslator;
    case Family::EVENT_HANDLER:
        return &_eventHandlerTranslator;
    case Family::RENDERER:
        return &_rendererTranslator;
    default:
        return nullptr;
    }
}

PUScriptTranslator* PUTranslateManager::getTranslator(PUAbstractNode* node)
{
    Family family;
    return familyOf(node, &family) ? getFamilyTranslator(family) : nullptr;
}

void PUTranslateManager::translateParticleSystem(PUParticleSystem3D* system,
                                                 const PUAbstractNodeList* nodes)
{
    // The system translator decides what each top-level node is; it fills `system`.
    if (!system || !nodes)
        return;
    _systemTranslator.setParticleSystem3D(system);
    for (PUAbstractNode* node : *nodes)
        _systemTranslator.translate(PUScriptCompiler::Instance(), node);
    _systemTranslator.setParticleSystem3D(nullptr);
}

void PUTranslateManager::translateMaterialSystem(PUMaterialCache* cache,
                                                 const PUAbstractNodeList* nodes)
{
    if (!nodes)
        return;
    for (PUAbstractNode* node : *nodes)
    {
        _materialTranslator.setMaterialSystem(cache);
        _materialTranslator.translate(PUScriptCompiler::Instance(), node);
    }
    // A material met later inside a particle script goes to the process-wide cache, never to one
    // that may be gone by then.
    _materialTranslator.setMaterialSystem(nullptr);
}

} // namespace kite
