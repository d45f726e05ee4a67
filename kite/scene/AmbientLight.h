#pragma once

#include "kite/runtime/Color3B.h"
#include "kite/scene/BaseLight.h"

namespace kite {

// Light that reaches every surface evenly, from no place and no direction.
class AmbientLight : public BaseLight
{
public:
    static AmbientLight* create(const Color3B& color);

    LightType getLightType() const override { return LightType::AMBIENT; }

protected:
    AmbientLight() = default;
};

} // namespace kite
