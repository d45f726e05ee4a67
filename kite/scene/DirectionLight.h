#pragma once

#include "kite/runtime/Color3B.h"
#include "kite/scene/BaseLight.h"

namespace kite {

// Light arriving from one direction everywhere, as from the sun: the node's rotation is the
// direction, its position plays no part.
class DirectionLight : public BaseLight
{
public:
    static DirectionLight* create(const Vec3& direction, const Color3B& color);

    LightType getLightType() const override { return LightType::DIRECTIONAL; }

    void setDirection(const Vec3& direction) { pointAlong(direction); }
    // In the parent's space.
    Vec3 getDirection() const { return minusZAxis(getNodeToParentTransform()); }
    Vec3 getDirectionInWorld() const { return minusZAxis(getNodeToWorldTransform()); }

protected:
    DirectionLight() = default;
};

} // namespace kite
