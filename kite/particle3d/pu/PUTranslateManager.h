#pragma once

#include "kite/particle3d/pu/KTPUMaterialTranslator.h"
#include "kite/particle3d/pu/PUAffectorTranslator.h"
#include "kite/particle3d/pu/PUBehaviourTranslator.h"
#include "kite/particle3d/pu/PUEmitterTranslator.h"
#include "kite/particle3d/pu/PUParticleSystem3DTranslator.h"
#include "kite/particle3d/pu/PUTechniqueTranslator.h"
#include "kite/particle3d/pu/PUAbstractNode.h"

namespace kite {

class PUMaterialCache;
class PUParticleSystem3D;
class PUScriptTranslator;

// Picks the translator of a compiled script object by its class keyword and its parent's, and runs
// whole files through the system or the material translator. It holds one translator per family.
class PUTranslateManager
{
public:
    // The families of script objects, one translator each.
    enum class Family
    {
        SYSTEM,
        TECHNIQUE,
        RENDERER,
        EMITTER,
        AFFECTOR,
        MATERIAL,
        EVENT_HANDLER,
        OBSERVER,
        BEHAVIOUR,
    };

    PUTranslateManager() = default;
    PUTranslateManager(const PUTranslateManager&) = delete;
    PUTranslateManager& operator=(const PUTranslateManager&) = delete;
    virtual ~PUTranslateManager() = default;

    static PUTranslateManager* Instance();

    // The translator of an object node, or null: for other nodes, for keywords no family has, for a
    // family object under a parent it may not stand in, and for families not built.
    virtual PUScriptTranslator* getTranslator(PUAbstractNode* node);

    // The family an object node belongs to where it stands; false when it belongs to none.
    static bool familyOf(const PUAbstractNode* node, Family* family);
    // The family's translator; null while that family is not built.
    PUScriptTranslator* getFamilyTranslator(Family family);

    // Hands every top-level node to the system translator, which fills `system`.
    void translateParticleSystem(PUParticleSystem3D* system, const PUAbstractNodeList* nodes);
    // Hands every top-level node to the material translator, which adds to `cache`.
    void translateMaterialSystem(PUMaterialCache* cache, const PUAbstractNodeList* nodes);

private:
    KTPUMaterialTranslator _materialTranslator;
    PUParticleSystem3DTranslator _systemTranslator;
    PUTechniqueTranslator _techniqueTranslator;
    PUEmitterTranslator _emitterTranslator;
    PUAffectorTranslator _affectorTranslator;
    PUBehaviourTranslator _behaviourTranslator;
};

} // namespace kite
