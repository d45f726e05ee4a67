/*
 * Builds an autoreleased light with its position, color and range already set; a caller keeping it
 * must retain it.
 */
#include "kite/scene/PointLight.h"

namespace kite {

PointLight* PointLight::create(const Vec3& position, const Color3B& color, float range)
{
    auto* light = new PointLight();
    light->setPosition3D(position);
    light->setColor(color);
    light->setRange(range);
    light->autorelease();
    return light;
}

} // namespace kite
