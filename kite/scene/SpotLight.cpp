/*
 * Builds a spot light through its own setters; each angle setter stores the cosine together with
 * the angle, so the two cannot drift apart.
 */
#include "kite/scene/SpotLight.h"

#include <cmath>

namespace kite {

SpotLight* SpotLight::create(const Vec3& direction, const Vec3& position, const Color3B& color,
                             float innerAngle, float outerAngle, float range)
{
    auto* light = new SpotLight();
    light->setDirection(direction);
    light->setPosition3D(position);
    light->setColor(color);
    light->setInnerAngle(innerAngle);
    light->setOuterAngle(outerAngle);
    light->setRange(range);
    light->autorelease();
    return light;
}

void SpotLight::setInnerAngle(float angle)
{
    _innerAngle = angle;
    // An angle of 0 gives 1, the value the field starts with.
    _cosInnerAngle = std::cos(angle);
}

void SpotLight::setOuterAngle(float angle)
{
    _outerAngle = angle;
    _cosOuterAngle = std::cos(angle);
}

} // namespace kite
