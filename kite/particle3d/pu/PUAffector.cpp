/*
 * Passes particles one at a time to the hooks of derived affectors and holds the settings they
 * share. In process, the first particle of an update goes to firstParticleUpdate, then the
 * emitter's name is tested against the exclusion list, and what remains reaches updatePUAffector.
 * Derived classes can ask for their place with the system's transform applied, and for a strength
 * that follows a particle's age.
 */
#include "kite/particle3d/pu/PUAffector.h"

#include "kite/particle3d/pu/PUEmitter.h"
#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/particle3d/pu/PUParticleSystem3D.h"

#include <algorithm>

namespace kite {

PUParticleSystem3D* PUAffector::getPUParticleSystem() const
{
    // The cast is unchecked, so an affector must only ever be attached to a PUParticleSystem3D;
    // with no system the result is null.
    return static_cast<PUParticleSystem3D*>(_particleSystem);
}

void PUAffector::process(PUParticle3D* particle, float deltaTime, bool firstParticle)
{
    if (firstParticle)
        firstParticleUpdate(particle, deltaTime);
    // A particle with no emitter recorded cannot be excluded, and an empty list skips the name
    // lookup.
    if (!_excludedEmitters.empty() && particle->emittedBy)
    {
        const std::string& emitterName = particle->emittedBy->getName();
        if (std::find(_excludedEmitters.begin(), _excludedEmitters.end(), emitterName)
            != _excludedEmitters.end())
            return;
    }
    updatePUAffector(particle, deltaTime);
}

const Vec3& PUAffector::getDerivedPosition()
{
    if (!_particleSystem)
    {
        _derivedPosition = _position;
        return _derivedPosition;
    }
    PUParticleSystem3D* system = getPUParticleSystem();
    // Scale applies before rotation, along the affector's own axes: position (1, 2, 0) with scale
    // (2, 1, 1) becomes (2, 2, 0), which is then turned and moved with the system. The returned
    // reference is to a member that the next call overwrites.
    const Vec3 scaled(_position.x * _affectorScale.x, _position.y * _affectorScale.y,
                      _position.z * _affectorScale.z);
    _derivedPosition =
        system->getDerivedPosition() + rotated(system->getDerivedOrientation(), scaled);
    return _derivedPosition;
}

float PUAffector::calculateAffectSpecialisationFactor(const PUParticle3D* particle) const
{
    if (!particle)
        return 1.0f;
    // At a time fraction of 0.25 the increasing mode gives 0.25 and the decreasing mode 0.75.
    switch (_affectSpecialisation)
    {
    case AFSP_TTL_INCREASE:
        return particle->timeFraction;
    case AFSP_TTL_DECREASE:
        return 1.0f - particle->timeFraction;
    default:
        return 1.0f;
    }
}

void PUAffector::addEmitterToExclude(const std::string& emitterName)
{
    if (std::find(_excludedEmitters.begin(), _excludedEmitters.end(), emitterName)
        == _excludedEmitters.end())
        _excludedEmitters.push_back(emitterName);
}

void PUAffector::copyAttributesTo(PUAffector* affector)
{
    affector->_name = _name;
    affector->_affectorType = _affectorType;
    affector->_isEnabled = _isEnabled;
    affector->_particleSystem = _particleSystem;
    affector->_affectorScale = _affectorScale;
    affector->_affectSpecialisation = _affectSpecialisation;
    // Copies of an effect's techniques act where the original does, on the same particles.
    affector->_position = _position;
    affector->_mass = _mass;
    affector->_excludedEmitters = _excludedEmitters;
}

} // namespace kite
