/*
 * Makes an autoreleased directional light whose direction and color are set before the caller
 * receives it.
 */
#include "kite/scene/DirectionLight.h"

namespace kite {

DirectionLight* DirectionLight::create(const Vec3& direction, const Color3B& color)
{
    auto* light = new DirectionLight();
    light->setDirection(direction);
    light->setColor(color);
    light->autorelease();
    return light;
}

} // namespace kite
