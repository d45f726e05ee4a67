#pragma once

#include "kite/scene/Node.h"

namespace kite {

class Mat4;

// STAND-IN until the scene graph's cameras land: no camera ever visits, so nothing is culled by
// camera and 3D commands keep their depth.
class Camera : public Node
{
public:
    static Camera* getVisitingCamera() { return nullptr; }
    static Camera* getDefaultCamera() { return nullptr; }
    float getDepthInView(const Mat4&) const { return 0.0f; }
};

} // namespace kite
