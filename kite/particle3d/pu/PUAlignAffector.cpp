/*
 * Points each particle at the one handled before it by keeping that particle between calls, so the
 * result depends on the order of processing. The translator at the end sets the single option,
 * which also stretches the particle's height to the gap.
 */
#include "kite/particle3d/pu/PUAlignAffector.h"

#include "kite/particle3d/pu/PUAlignAffectorTranslator.h"
#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/particle3d/pu/PUPropertyValues.h"

namespace kite {

void PUAlignAffector::firstParticleUpdate(PUParticle3D* particle, float deltaTime)
{
    // The first particle becomes its own predecessor, so its gap is zero and the chain does not
    // start from the last particle of the previous update. This happens even when its emitter is
    // excluded, because process calls it before that test.
    _previousParticle = particle;
}

void PUAlignAffector::updatePUAffector(PUParticle3D* particle, float deltaTime)
{
    // Run before any first particle (by an event handler, say), a particle is measured against itself.
    const PUParticle3D* previous = _previousParticle ? _previousParticle : particle;
    Vec3 gap = previous->position - particle->position;
    // The length has to be read before normalize changes the gap: a gap of (3, 4, 0) gives a
    // height of 5 and a direction of (0.6, 0.8, 0).
    if (_resize)
        particle->setDimensions(particle->width, gap.length(), particle->depth);
    gap.normalize();
    particle->orientation.x = gap.x;
    particle->orientation.y = gap.y;
    particle->orientation.z = gap.z;
    _previousParticle = particle;
}

void PUAlignAffector::copyAttributesTo(PUAffector* affector)
{
    PUAffector::copyAttributesTo(affector);
    // The target must itself be an align affector, since the cast is unchecked.
    static_cast<PUAlignAffector*>(affector)->_resize = _resize;
}

bool PUAlignAffectorTranslator::translateChildProperty(PUScriptCompiler* compiler,
                                                       PUAbstractNode* node)
{
    auto* property = static_cast<PUPropertyAbstractNode*>(node);
    auto* affector = contextOf<PUAlignAffector>(property->parent);
    bool resize = false;
    if (!affector || (property->name != "resize" && property->name != "align_aff_resize")
        || !puproperty::readBool(compiler, property, &resize))
        return false;
    affector->setResize(resize);
    return true;
}

} // namespace kite
