#pragma once

#include "kite/particle3d/pu/PUEmitter.h"

namespace kite {

// Emits along a segment from the emitter to an end point: anywhere on it, or stepping along it once
// per start, optionally off the line by a random deviation.
class PULineEmitter : public PUEmitter
{
public:
    static PULineEmitter* create() { return createAutoreleased<PULineEmitter>(); }
    PUEmitter* clone() override { return cloneAs<PULineEmitter>(); }
    void copyAttributesTo(PUEmitter* emitter) override;
    void notifyStart() override;
    void notifyRescaled(const Vec3& scale) override;
    unsigned short calculateRequestedParticles(float timeElapsed) override;
    void initParticlePosition(PUParticle3D* particle) override;
    void initParticleDirection(PUParticle3D* particle) override;

    const Vec3& getEnd() const { return _end; }
    // Relative to the emitter.
    void setEnd(const Vec3& end);
    float getMaxDeviation() const { return _maxDeviation; }
    void setMaxDeviation(float maxDeviation);
    float getMaxIncrement() const { return _maxIncrement; }
    void setMaxIncrement(float maxIncrement);
    float getMinIncrement() const { return _minIncrement; }
    void setMinIncrement(float minIncrement);

private:
    float scaleLength() const { return _emitterScale.length(); }

    Vec3 _end;
    Vec3 _perpendicular;
    float _maxDeviation = 0.0f;
    float _minIncrement = 0.0f;
    float _maxIncrement = 0.0f;
    float _increment = 0.0f;
    bool _incrementsLeft = true;
    bool _first = true;
    Vec3 _scaledEnd;
    float _scaledMaxDeviation = 0.0f;
    float _scaledMinIncrement = 0.0f;
    float _scaledMaxIncrement = 0.0f;
    float _scaledLength = 0.0f;
};

} // namespace kite
