#pragma once

#include "kite/particle3d/Particle3DAffector.h"
#include "kite/runtime/Vec3.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace kite {

class PUParticle3D;
class PUParticleSystem3D;

// Affector of a scripted system: the settings every affector shares, the calls through which the
// system drives it, and the per-particle dispatch that skips the particles of excluded emitters.
class PUAffector : public Particle3DAffector
{
public:
    enum AffectSpecialisation
    {
        AFSP_DEFAULT = 0,
        AFSP_TTL_INCREASE = 1,
        AFSP_TTL_DECREASE = 2,
    };

    virtual void notifyStart() {}
    virtual void notifyStop() {}
    virtual void notifyPause() {}
    virtual void notifyResume() {}
    virtual void notifyRescaled(const Vec3& scale) { _affectorScale = scale; }
    virtual void prepare() {}
    virtual void unPrepare() {}
    virtual void preUpdateAffector(float deltaTime) {}
    virtual void updatePUAffector(PUParticle3D* particle, float deltaTime) {}
    virtual void postUpdateAffector(float deltaTime) {}
    virtual void firstParticleUpdate(PUParticle3D* particle, float deltaTime) {}
    virtual void initParticleForEmission(PUParticle3D* particle) {}
    virtual void copyAttributesTo(PUAffector* affector);

    // Runs the affector on one particle unless its emitter is excluded; the first particle of an
    // update gets firstParticleUpdate before that test.
    void process(PUParticle3D* particle, float deltaTime, bool firstParticle);
    const Vec3& getDerivedPosition();
    // 1, or the particle's time fraction (rising or falling) under a ttl specialisation.
    float calculateAffectSpecialisationFactor(const PUParticle3D* particle) const;
    // Keeps each name once.
    void addEmitterToExclude(const std::string& emitterName);
    const std::vector<std::string>& getEmittersToExclude() const { return _excludedEmitters; }

    PUParticleSystem3D* getPUParticleSystem() const;
    void setLocalPosition(const Vec3& position) { _position = position; }
    const Vec3& getLocalPosition() const { return _position; }
    const Vec3& getAffectorScale() const { return _affectorScale; }
    void setAffectSpecialisation(AffectSpecialisation specialisation)
    {
        _affectSpecialisation = specialisation;
    }
    AffectSpecialisation getAffectSpecialisation() const { return _affectSpecialisation; }
    const std::string& getAffectorType() const { return _affectorType; }
    void setAffectorType(const std::string& affectorType) { _affectorType = affectorType; }
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    float getMass() const { return _mass; }
    void setMass(float mass) { _mass = mass; }

protected:
    PUAffector() = default;

    // One draw of the process-wide `rand` generator, in [0, 1).
    static float unitRand() { return static_cast<float>(std::rand()) * 4.656613e-10f; }

    // A new, autoreleased affector of this type.
    template <class Affector>
    static Affector* createAutoreleased()
    {
        auto* affector = new Affector();
        affector->autorelease();
        return affector;
    }

    Vec3 _position;
    Vec3 _affectorScale{1.0f, 1.0f, 1.0f};
    Vec3 _derivedPosition;
    AffectSpecialisation _affectSpecialisation = AFSP_DEFAULT;
    std::string _affectorType;
    std::vector<std::string> _excludedEmitters;
    std::string _name;
    float _mass = 1.0f;
};

} // namespace kite
