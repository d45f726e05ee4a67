/*
 * Changes a particle's velocity in proportion to itself, so the speed compounds over the updates
 * instead of growing by a fixed amount. The translators read the acceleration as a plain property
 * or as an attribute block, through one keyword table.
 */
#include "kite/particle3d/pu/PUJetAffector.h"

#include "kite/particle3d/pu/PUJetAffectorTranslator.h"
#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/particle3d/pu/PUPropertyValues.h"

namespace kite {

namespace {

const puproperty::AttributeKeyword<PUJetAffector> jetAffectorKeywords[] = {
    {"acceleration", &PUJetAffector::setDynAcceleration},
    {"jet_aff_accel", &PUJetAffector::setDynAcceleration},
};

} // namespace

void PUJetAffector::updatePUAffector(PUParticle3D* particle, float deltaTime)
{
    const float change = _acceleration.evaluate(particle->timeFraction) * deltaTime;
    // Scaling a zero velocity would leave it zero, so a still particle starts off from its
    // emission direction. Otherwise an acceleration of 1 over 0.1 seconds multiplies the velocity
    // by 1.1.
    if (particle->direction == Vec3())
        particle->direction += particle->startDirection * change;
    else
        particle->direction += particle->direction * change;
}

void PUJetAffector::copyAttributesTo(PUAffector* affector)
{
    PUAffector::copyAttributesTo(affector);
    _acceleration.copyTo(static_cast<PUJetAffector*>(affector)->_acceleration);
}

bool PUJetAffectorTranslator::translateChildProperty(PUScriptCompiler* compiler,
                                                     PUAbstractNode* node)
{
    // No other keywords follow, so an empty result counts as not handled.
    return puproperty::translateAttributeProperty(compiler, node, jetAffectorKeywords)
        .value_or(false);
}

bool PUJetAffectorTranslator::translateChildObject(PUScriptCompiler* compiler, PUAbstractNode* node)
{
    return puproperty::translateAttributeObject(compiler, node, jetAffectorKeywords);
}

} // namespace kite
