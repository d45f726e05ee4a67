#pragma once

#include "kite/actions/Grid3DAction.h"

namespace kite {

// A lens over a circle of the picture, bulging it out (or in, when concave). The lens is computed
// on the first update and again only after it moves.
class Lens3D : public Grid3DAction
{
public:
    static Lens3D* create(float duration, const Size& gridSize, const Vec2& position, float radius);

    // A move closer than the float epsilon in both axes is ignored.
    void setPosition(const Vec2& position);
    const Vec2& getPosition() const { return _position; }
    float getLensEffect() const { return _lensEffect; }
    void setLensEffect(float lensEffect) { _lensEffect = lensEffect; }
    bool isConcave() const { return _concave; }
    void setConcave(bool concave) { _concave = concave; }

    Lens3D* clone() const override;
    void update(float time) override;

protected:
    Lens3D() = default;

    Vec2 _position;
    float _radius = 0.0f;
    float _lensEffect = 0.7f;
    bool _concave = false;
    bool _dirty = true;
};

} // namespace kite
