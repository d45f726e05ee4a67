#pragma once

#include "kite/particle3d/pu/PUEventHandler.h"

#include <cstdint>

namespace kite {

// Shrinks the particle's remaining life, or speeds it up, by a fraction per second of the update.
class PUDoScaleEventHandler : public PUEventHandler
{
public:
    enum ScaleType : uint32_t
    {
        ST_TIME_TO_LIVE = 0,
        ST_VELOCITY = 1,
    };

    static PUDoScaleEventHandler* create() { return createAutoreleased<PUDoScaleEventHandler>(); }

    void handle(PUParticleSystem3D* system, PUParticle3D* particle, float deltaTime) override;
    void copyAttributesTo(PUEventHandler* eventHandler) override;

    float getScaleFraction() const { return _scaleFraction; }
    void setScaleFraction(float fraction) { _scaleFraction = fraction; }
    ScaleType getScaleType() const { return _scaleType; }
    void setScaleType(ScaleType type) { _scaleType = type; }

private:
    float _scaleFraction = 0.2f;
    ScaleType _scaleType = ST_TIME_TO_LIVE;
};

} // namespace kite
