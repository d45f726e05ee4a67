#pragma once

#include "kite/runtime/Color3B.h"
#include "kite/scene/BaseLight.h"

namespace kite {

// A cone of light from the node's position along its direction: full inside the inner angle,
// fading out to the outer angle, reaching as far as its range. Angles are in radians; their cosines
// are kept beside them for the shaders.
class SpotLight : public BaseLight
{
public:
    static SpotLight* create(const Vec3& direction, const Vec3& position, const Color3B& color,
                             float innerAngle, float outerAngle, float range);

    LightType getLightType() const override { return LightType::SPOT; }

    void setDirection(const Vec3& direction) { pointAlong(direction); }
    // In the parent's space.
    Vec3 getDirection() const { return minusZAxis(getNodeToParentTransform()); }
    Vec3 getDirectionInWorld() const { return minusZAxis(getNodeToWorldTransform()); }

    float getRange() const { return _range; }
    void setRange(float range) { _range = range; }
    void setInnerAngle(float angle);
    float getInnerAngle() const { return _innerAngle; }
    float getCosInnerAngle() const { return _cosInnerAngle; }
    void setOuterAngle(float angle);
    float getOuterAngle() const { return _outerAngle; }
    float getCosOuterAngle() const { return _cosOuterAngle; }

protected:
    SpotLight() = default;

private:
    float _range = 0.0f;
    float _innerAngle = 0.0f;
    float _cosInnerAngle = 1.0f;
    float _outerAngle = 0.0f;
    float _cosOuterAngle = 1.0f;
};

} // namespace kite
