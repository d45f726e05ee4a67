#pragma once

#include "kite/runtime/Frustum.h"
#include "kite/runtime/Mat4.h"
#include "kite/runtime/Size.h"
#include "kite/runtime/Vec2.h"
#include "kite/runtime/Vec3.h"
#include "kite/scene/Node.h"

#include <cstdint>

namespace kite {

class Scene;

// The bits a camera draws: a node is drawn by a camera when its camera mask shares one of them.
enum class CameraFlag : unsigned short
{
    DEFAULT = 1,
    USER1 = 2,
    USER2 = 4,
    USER3 = 8,
};

// A node that supplies the view and projection a scene is drawn with. Its view matrix is the inverse
// of its world matrix, so it is placed and turned like any other node. A scene draws its tree once per
// camera it holds, in ascending depth; a camera belongs to a scene while it is in that scene's running
// tree.
class Camera : public Node
{
public:
    enum class Type : int32_t
    {
        PERSPECTIVE = 1,
        ORTHOGRAPHIC = 2,
    };

    // Matches the Director's projection; depth 0, so it draws after cameras made by the other creators.
    static Camera* create();
    // Field of view in degrees, vertical.
    static Camera* createPerspective(float fieldOfView, float aspectRatio, float nearPlane,
                                     float farPlane);
    // The view volume runs from (0, 0) to (zoomX, zoomY).
    static Camera* createOrthographic(float zoomX, float zoomY, float nearPlane, float farPlane);
    // The running scene's default camera; null when no scene runs.
    static Camera* getDefaultCamera();
    // The camera the running scene is drawing with; null outside a scene's render.
    // The camera of the pass the window's renderer draws in; null outside the scene's camera
    // passes. Draw code reads its renderer's FrameState instead.
    static Camera* getVisitingCamera();

    // Sets the projection and placement the Director's projection asks for (perspective for 3D,
    // orthographic for 2D; a custom projection changes nothing).
    bool initDefault();

    const Mat4& getProjectionMatrix() const { return _projection; }
    // Follows the world matrix: recomputed when it changed since the last call.
    const Mat4& getViewMatrix() const;
    const Mat4& getViewProjectionMatrix() const;
    // Turns the camera, without moving it, so it looks at the target with the given up direction.
    virtual void lookAt(const Vec3& target, const Vec3& up = Vec3(0, 1, 0));

    // The window point (y downward) a world point shows at.
    Vec2 project(const Vec3& worldPoint) const;
    // The world point under a window point; its z is the depth from 0 (near plane) to 1 (far plane).
    Vec3 unproject(const Vec3& screenPoint) const;
    void unproject(const Size& viewport, const Vec3* screenPoint, Vec3* worldPoint) const;
    bool isVisibleInFrustum(const AABB* aabb) const;
    // How far in front of the camera the transform's origin lies; sorts transparent 3D commands.
    float getDepthInView(const Mat4& transform) const;

    unsigned short getCameraFlag() const { return _cameraFlag; }
    void setCameraFlag(unsigned short flag) { _cameraFlag = flag; }
    void setCameraFlag(CameraFlag flag) { _cameraFlag = static_cast<unsigned short>(flag); }
    int32_t getDepth() const { return _depth; }
    // A new depth makes the camera's scene sort its cameras again before it draws.
    void setDepth(int32_t depth);
    Type getType() const { return _type; }

    void onEnter() override;
    void onExit() override;
    // Leaves the current scene's camera list and joins the new scene's (null: joins none).
    void setScene(Scene* scene);

protected:
    Camera() = default;

private:
    // Each stores its parameters and builds the projection from them.
    void setPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane);
    void setOrthographic(float zoomX, float zoomY, float nearPlane, float farPlane);
    void projectionChanged(Type type);

    // Set by a scene's render around each camera's pass.
    friend class Scene;

    Scene* _scene = nullptr;
    Mat4 _projection;
    // Caches the const getters rebuild from the world matrix.
    mutable Mat4 _view;
    mutable Mat4 _viewInv;
    mutable Mat4 _viewProjection;
    Type _type = Type::PERSPECTIVE;
    float _fieldOfView = 0.0f;
    float _zoomX = 0.0f;
    float _zoomY = 0.0f;
    float _aspectRatio = 0.0f;
    float _nearPlane = 0.0f;
    float _farPlane = 0.0f;
    mutable bool _viewProjectionDirty = true;
    unsigned short _cameraFlag = static_cast<unsigned short>(CameraFlag::DEFAULT);
    mutable Frustum _frustum;
    mutable bool _frustumDirty = true;
    int32_t _depth = -1;
};

} // namespace kite
