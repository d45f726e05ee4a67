#pragma once

#include "kite/runtime/Mat4.h"
#include "kite/runtime/Vec3.h"
#include "kite/scene/Node.h"

#include <cstdint>

namespace kite {

class Scene;

// A node that describes part of a scene's lighting for 3D drawing; it draws nothing itself. Its
// colour is the node colour. While it is in a running scene's tree it is in that scene's light list,
// which the 3D renderers read.
class BaseLight : public Node
{
public:
    enum class LightType : int
    {
        DIRECTIONAL = 0,
        POINT = 1,
        SPOT = 2,
        AMBIENT = 3,
    };

    ~BaseLight() override;

    virtual LightType getLightType() const = 0;

    float getIntensity() const { return _intensity; }
    void setIntensity(float intensity) { _intensity = intensity; }
    // The bits of the meshes the light affects.
    int32_t getLightFlag() const { return _lightFlag; }
    void setLightFlag(int32_t flag) { _lightFlag = flag; }
    bool isEnabled() const { return _enabled; }
    void setEnabled(bool enabled) { _enabled = enabled; }

    void onEnter() override;
    void onExit() override;

protected:
    BaseLight() = default;

    // Turns the node so that its local -Z axis points along the direction.
    void pointAlong(const Vec3& direction);
    // The local -Z axis in the space the transform maps into.
    static Vec3 minusZAxis(const Mat4& transform);

private:
    // Leaves the list of the scene it joined, which is not always the scene at its root by then
    // (a running scene can be added under another one), and joins the new scene's (null: none).
    void setScene(Scene* scene);

    // A scene going away while the light is still listed clears this.
    friend class Scene;
    Scene* _scene = nullptr;
    float _intensity = 1.0f;
    int32_t _lightFlag = 1;
    bool _enabled = true;
};

} // namespace kite
