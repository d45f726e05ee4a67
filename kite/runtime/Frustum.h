#pragma once

#include "kite/runtime/AABB.h"
#include "kite/runtime/Plane.h"
#include "kite/runtime/Mat4.h"

namespace kite {

// A camera's view volume as six planes (left, right, bottom, top, near, far) facing out of it:
// a point inside is behind or on every plane. Used to skip boxes the camera cannot see.
class Frustum
{
public:
    Frustum() = default;

    // Builds the planes from the camera's view-projection matrix: the only thing of the camera
    // it reads, which keeps these volumes below the scene graph that holds cameras.
    template <class CameraType>
    bool initFrustum(const CameraType* camera)
    {
        return initFrustum(camera->getViewProjectionMatrix());
    }
    bool initFrustum(const Mat4& viewProjection);
    // True when the box lies wholly outside one plane. An uninitialised frustum culls nothing.
    bool isOutOfFrustum(const AABB& aabb) const;
    // Whether the near and far planes take part in the test.
    void setClipZ(bool clipZ) { _clipZ = clipZ; }
    bool isClipZ() const { return _clipZ; }
    const Plane& getPlane(int index) const { return _planes[index]; }

private:
    void createPlane(const Mat4& viewProjection);

    Plane _planes[6];
    bool _clipZ = true;
    bool _initialized = false;
};

} // namespace kite
