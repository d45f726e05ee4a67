#pragma once

#include "kite/particle3d/pu/PUAffector.h"

#include <cstdint>

namespace kite {

// Steps particles through a range of texture frames, each at its own pace over its life or all
// together at a shared time step.
class PUTextureAnimator : public PUAffector
{
public:
    enum TextureAnimationType
    {
        TAT_LOOP = 0,
        TAT_UP_DOWN = 1,
        TAT_RANDOM = 2,
    };

    static PUTextureAnimator* create() { return createAutoreleased<PUTextureAnimator>(); }
    void initParticleForEmission(PUParticle3D* particle) override;
    void preUpdateAffector(float deltaTime) override;
    void updatePUAffector(PUParticle3D* particle, float deltaTime) override;
    void copyAttributesTo(PUAffector* affector) override;

    float getAnimationTimeStep() const { return _animationTimeStep; }
    // Switches every particle to this shared frame time.
    void setAnimationTimeStep(float step);
    TextureAnimationType getTextureAnimationType() const { return _textureAnimationType; }
    void setTextureAnimationType(TextureAnimationType type) { _textureAnimationType = type; }
    uint16_t getTextureCoordsStart() const { return _textureCoordsStart; }
    void setTextureCoordsStart(uint16_t start) { _textureCoordsStart = start; }
    uint16_t getTextureCoordsEnd() const { return _textureCoordsEnd; }
    void setTextureCoordsEnd(uint16_t end) { _textureCoordsEnd = end; }
    bool isStartRandom() const { return _startRandom; }
    void setStartRandom(bool startRandom) { _startRandom = startRandom; }

private:
    // Any frame of the range; the last one slightly less often than the others.
    uint16_t randomFrame() const;
    void advanceFrame(PUParticle3D* particle) const;

    float _animationTimeStep = 0.0f;
    float _animationTimeStepCount = 0.0f;
    bool _startRandom = true;
    bool _animationTimeStepSet = false;
    bool _nextIndex = false;
    TextureAnimationType _textureAnimationType = TAT_LOOP;
    uint16_t _textureCoordsStart = 0;
    uint16_t _textureCoordsEnd = 0;
};

} // namespace kite
