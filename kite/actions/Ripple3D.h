#pragma once

#include "kite/actions/AmplitudeGridAction.h"
#include "kite/actions/Grid3DAction.h"

namespace kite {

// Rings of waves spreading from a centre, fading out towards the radius.
class Ripple3D : public AmplitudeGridAction<Grid3DAction>
{
public:
    static Ripple3D* create(float duration, const Size& gridSize, const Vec2& position,
                            float radius, unsigned int waves, float amplitude);

    const Vec2& getPosition() const { return _position; }
    void setPosition(const Vec2& position) { _position = position; }
    Ripple3D* clone() const override;
    void update(float time) override;

protected:
    Ripple3D() = default;

    Vec2 _position;
    float _radius = 0.0f;
    unsigned int _waves = 0;
};

} // namespace kite
