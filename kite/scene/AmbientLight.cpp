/*
 * Builds autoreleased ambient lights whose colour is set before callers get them.
 */
#include "kite/scene/AmbientLight.h"

namespace kite {

AmbientLight* AmbientLight::create(const Color3B& color)
{
    auto* light = new AmbientLight();
    light->setColor(color);
    light->autorelease();
    return light;
}

} // namespace kite
