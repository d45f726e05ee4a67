/*
 * Copies the collider's two settings to another collider and fills them from script properties.
 * The translator finds the collider through the parent node's context and answers false for names,
 * values or words it does not take, leaving the settings unchanged.
 */
#include "kite/particle3d/pu/PUParticle3DInterParticleCollider.h"

#include "kite/particle3d/pu/PUInterParticleColliderTranslator.h"
#include "kite/particle3d/pu/PUPropertyValues.h"

namespace kite {

void PUParticle3DInterParticleCollider::copyAttributesTo(PUAffector* affector)
{
    PUBaseCollider::copyAttributesTo(affector);
    // Unchecked cast: the target must be a collider of this class.
    auto* collider = static_cast<PUParticle3DInterParticleCollider*>(affector);
    collider->_adjustment = _adjustment;
    collider->_response = _response;
}

bool PUInterParticleColliderTranslator::translateChildProperty(PUScriptCompiler* compiler,
                                                               PUAbstractNode* node)
{
    auto* property = static_cast<PUPropertyAbstractNode*>(node);
    auto* collider = contextOf<PUParticle3DInterParticleCollider>(property->parent);
    if (!collider)
        return false;
    const std::string& name = property->name;
    // Both spellings set the same value, so if a script gives both, the one translated last wins.
    if (name == "adjustment" || name == "ip_adjustment")
    {
        float adjustment = 0.0f;
        if (!puproperty::readReal(compiler, property, &adjustment))
            return false;
        collider->setAdjustment(adjustment);
        return true;
    }
    std::string word;
    // The name is tested first, so the value of an unrelated property is not read as a string.
    if ((name != "collision_response" && name != "ip_collision_response")
        || !puproperty::readString(compiler, property, &word))
        return false;
    // The words must match exactly.
    if (word == "average_velocity")
        collider->setInterParticleCollisionResponse(
            PUParticle3DInterParticleCollider::IPCR_AVERAGE_VELOCITY);
    else if (word == "angle_based_velocity")
        collider->setInterParticleCollisionResponse(
            PUParticle3DInterParticleCollider::IPCR_ANGLE_BASED_VELOCITY);
    else
        return false;
    return true;
}

} // namespace kite
