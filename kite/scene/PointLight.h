#pragma once

#include "kite/runtime/Color3B.h"
#include "kite/scene/BaseLight.h"

namespace kite {

// Light spreading from the node's position in every direction, reaching as far as its range.
class PointLight : public BaseLight
{
public:
    static PointLight* create(const Vec3& position, const Color3B& color, float range);

    LightType getLightType() const override { return LightType::POINT; }

    float getRange() const { return _range; }
    void setRange(float range) { _range = range; }

protected:
    PointLight() = default;

private:
    float _range = 0.0f;
};

} // namespace kite
