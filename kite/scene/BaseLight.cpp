#include "kite/scene/BaseLight.h"

#include "kite/scene/Scene.h"
#include "kite/scene/SceneMembers.h"

#include <cmath>

namespace kite {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
}

BaseLight::~BaseLight()
{
    setScene(nullptr);
}

void BaseLight::onEnter()
{
    // Entering again without an exit keeps the one entry.
    if (Scene* scene = getScene())
        setScene(scene);
    Node::onEnter();
}

void BaseLight::onExit()
{
    setScene(nullptr);
    Node::onExit();
}

void BaseLight::setScene(Scene* scene)
{
    if (_scene == scene)
        return;
    if (_scene)
        removeSceneMember(_scene->_lights, this);
    _scene = scene;
    if (scene)
        addSceneMember(scene->_lights, this);
}

void BaseLight::pointAlong(const Vec3& direction)
{
    const float horizontal = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    // Straight down gives atan2(-0, -0), a yaw of -180: the light's turn about y is then arbitrary.
    setRotation3D(
        Vec3(-std::atan2(-direction.y, horizontal), std::atan2(-direction.x, -direction.z), 0)
        * kDegreesPerRadian);
}

Vec3 BaseLight::minusZAxis(const Mat4& transform)
{
    return Vec3(-transform.m[8], -transform.m[9], -transform.m[10]);
}

} // namespace kite
