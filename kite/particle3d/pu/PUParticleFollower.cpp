#include "kite/particle3d/pu/PUParticleFollower.h"

#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/particle3d/pu/PUParticleFollowerTranslator.h"
#include "kite/particle3d/pu/PUPropertyValues.h"

namespace kite {

void PUParticleFollower::firstParticleUpdate(PUParticle3D* particle, float deltaTime)
{
    _first = true;
}

void PUParticleFollower::updatePUAffector(PUParticle3D* particle, float deltaTime)
{
    if (!_first)
    {
        const float distance = _previousPosition.distance(particle->position);
        const float averageScale =
            (_affectorScale.x + _affectorScale.y + _affectorScale.z) * 0.3333f;
        const float kept = _minDistance * averageScale;
        if (distance > kept && distance < averageScale * _maxDistance)
            particle->position =
                _previousPosition + (particle->position - _previousPosition) * (kept / distance);
    }
    _previousPosition = particle->position;
    _first = false;
}

void PUParticleFollower::copyAttributesTo(PUAffector* affector)
{
    PUAffector::copyAttributesTo(affector);
    auto* follower = static_cast<PUParticleFollower*>(affector);
    follower->_minDistance = _minDistance;
    follower->_maxDistance = _maxDistance;
}

bool PUParticleFollowerTranslator::translateChildProperty(PUScriptCompiler* compiler,
                                                          PUAbstractNode* node)
{
    auto* property = static_cast<PUPropertyAbstractNode*>(node);
    auto* affector = contextOf<PUParticleFollower>(property->parent);
    if (!affector)
        return false;
    const std::string& name = property->name;
    void (PUParticleFollower::*setter)(float) = nullptr;
    if (name == "min_distance" || name == "follower_min_distance")
        setter = &PUParticleFollower::setMinDistance;
    else if (name == "max_distance" || name == "follower_max_distance")
        setter = &PUParticleFollower::setMaxDistance;
    float distance = 0.0f;
    if (!setter || !puproperty::readReal(compiler, property, &distance))
        return false;
    (affector->*setter)(distance);
    return true;
}

} // namespace kite
