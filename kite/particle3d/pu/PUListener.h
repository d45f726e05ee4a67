#pragma once

namespace kite {

class PUParticle3D;
class PUParticleSystem3D;

// Hears of the particles a scripted system emits and expires. Not owned by the systems it listens to.
class PUListener
{
public:
    virtual ~PUListener() = default;
    virtual void particleEmitted(PUParticleSystem3D* particleSystem, PUParticle3D* particle) = 0;
    virtual void particleExpired(PUParticleSystem3D* particleSystem, PUParticle3D* particle) = 0;
};

} // namespace kite
