/*
 * Keeps a camera's projection, view and frustum and refreshes the derived ones on demand. Changing
 * the projection only marks them stale; a move of the node is noticed when getViewMatrix compares
 * the world transform with the one it used last. Code that reads a cached result must therefore
 * call getViewMatrix first, as getViewProjectionMatrix and isVisibleInFrustum do. On entering the
 * tree the camera joins its scene's camera list, on exit it leaves it, and it tells the scene when
 * the camera order needs renewing.
 */
#include "kite/scene/Camera.h"

#include "kite/runtime/AABB.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/Vec4.h"
#include "kite/scene/Scene.h"
#include "kite/scene/SceneMembers.h"

#include <algorithm>
#include <cmath>
#include "kite/platform/WindowMetrics.h"
#include "kite/render/Renderer.h"
#include "kite/scene/NodeServices.h"
#include <cstring>

namespace kite {

namespace {
// 180 / pi: the angles in lookAt come out in radians, while setRotation3D is given degrees.
constexpr float kDegreesPerRadian = 57.29578f;
}

Camera* Camera::create()
{
    auto* camera = new Camera();
    camera->initDefault();
    camera->autorelease();
    camera->setDepth(0);
    return camera;
}

Camera* Camera::createPerspective(float fieldOfView, float aspectRatio, float nearPlane,
                                  float farPlane)
{
    auto* camera = new Camera();
    camera->setPerspective(fieldOfView, aspectRatio, nearPlane, farPlane);
    camera->autorelease();
    return camera;
}

Camera* Camera::createOrthographic(float zoomX, float zoomY, float nearPlane, float farPlane)
{
    auto* camera = new Camera();
    camera->setOrthographic(zoomX, zoomY, nearPlane, farPlane);
    camera->autorelease();
    return camera;
}

Camera* Camera::getDefaultCamera()
{
    // Asking never brings a Director into being.
    Scene* scene = NodeServices::peekRunningScene();
    return scene ? scene->getDefaultCamera() : nullptr;
}

Camera* Camera::getVisitingCamera()
{
    const Renderer* renderer = Renderer::getWindowRenderer();
    return renderer ? renderer->getFrameState().camera : nullptr;
}

void Camera::setPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane)
{
    _fieldOfView = fieldOfView;
    _aspectRatio = aspectRatio;
    _nearPlane = nearPlane;
    _farPlane = farPlane;
    // Built apart: a field of view with no usable projection leaves the matrix untouched, and the
    // camera then projects with the identity rather than a stale projection.
    Mat4 projection;
    Mat4::createPerspective(fieldOfView, aspectRatio, nearPlane, farPlane, &projection);
    _projection = projection;
    projectionChanged(Type::PERSPECTIVE);
}

void Camera::setOrthographic(float zoomX, float zoomY, float nearPlane, float farPlane)
{
    _zoomX = zoomX;
    _zoomY = zoomY;
    _nearPlane = nearPlane;
    _farPlane = farPlane;
    // The volume starts at 0 on both axes, so the camera's position is the lower left corner of
    // what it shows, not the centre.
    Mat4::createOrthographicOffCenter(0, zoomX, 0, zoomY, nearPlane, farPlane, &_projection);
    projectionChanged(Type::ORTHOGRAPHIC);
}

void Camera::projectionChanged(Type type)
{
    _type = type;
    // There are two flags because the combined matrix and the frustum are rebuilt by different
    // calls; refreshing one must not hide the change from the other.
    _viewProjectionDirty = true;
    _frustumDirty = true;
}

// The same view the Director's own projection gives, so a scene drawn through its default camera
// looks as it would without cameras.
bool Camera::initDefault()
{
    // Where no frame loop runs, the window's 2D projection.
    const WindowMetrics& window = WindowMetrics::ofWindow();
    const Size& size = window.sizeInPoints;
    switch (window.projection)
    {
    case ProjectionMode::THREE_D:
    {
        const float zEye = window.zEye();
        // The eye stands zEye in front of the z = 0 plane, so the far plane lies half a window
        // height behind it: at a height of 640, at z = -320.
        setPerspective(WindowMetrics::kFieldOfView, size.width / size.height, 10,
                       zEye + size.height / 2);
        // The position must be set before lookAt, which takes its direction from it.
        setPosition3D(Vec3(size.width / 2, size.height / 2, zEye));
        lookAt(Vec3(size.width / 2, size.height / 2, 0), Vec3(0, 1, 0));
        break;
    }
    case ProjectionMode::TWO_D:
    {
        // A near plane of -1024 keeps nodes on both sides of z = 0 in view with the camera itself
        // at 0.
        setOrthographic(size.width, size.height, -1024, 1024);
        setPosition3D(Vec3(0, 0, 0));
        setRotation3D(Vec3(0, 0, 0));
        break;
    }
    // The camera keeps the projection and placement it already has.
    case ProjectionMode::CUSTOM:
        break;
    }
    return true;
}

// ---- matrices --------------------------------------------------------------------------------

const Mat4& Camera::getViewMatrix() const
{
    // Compared byte for byte: any change of the world matrix, however small, refreshes the view.
    Mat4 world = getNodeToWorldTransform();
    if (std::memcmp(world.m, _viewInv.m, sizeof(world.m)) != 0)
    {
        _viewProjectionDirty = true;
        _frustumDirty = true;
        // The world matrix is the inverse of the view, so it serves both as _viewInv and as the
        // key for the next comparison.
        _viewInv = world;
        _view = world.getInversed();
    }
    return _view;
}

const Mat4& Camera::getViewProjectionMatrix() const
{
    // This must run before the flag is tested, because it is what raises the flag after a move.
    getViewMatrix();
    if (_viewProjectionDirty)
    {
        _viewProjectionDirty = false;
        _viewProjection = _projection * _view;
    }
    return _viewProjection;
}

// Turns the camera once towards the target and does not follow it later. The target is in the
// parent's space, like getPosition3D, and up must not be parallel to the line of sight, or the
// cross product has no direction to give.
void Camera::lookAt(const Vec3& target, const Vec3& up)
{
    Vec3 upAxis = up;
    upAxis.normalize();
    // A camera looks along its negative Z axis, so Z points from the target back to the eye. With
    // the eye at (0, 0, 10), the target at the origin and up (0, 1, 0), the axes come out as the
    // unit axes and the rotation is zero.
    Vec3 zAxis = getPosition3D() - target;
    zAxis.normalize();
    Vec3 xAxis, yAxis;
    Vec3::cross(upAxis, zAxis, &xAxis);
    xAxis.normalize();
    Vec3::cross(zAxis, xAxis, &yAxis);
    yAxis.normalize();

    Mat4 rotation;
    rotation.m[0] = xAxis.x;
    rotation.m[1] = xAxis.y;
    rotation.m[2] = xAxis.z;
    rotation.m[4] = yAxis.x;
    rotation.m[5] = yAxis.y;
    rotation.m[6] = yAxis.z;
    rotation.m[8] = zAxis.x;
    rotation.m[9] = zAxis.y;
    rotation.m[10] = zAxis.z;
    Quaternion q;
    Quaternion::createFromRotationMatrix(rotation, &q);

    const float rotationX =
        std::atan2(2 * (q.w * q.x + q.y * q.z), 1 - 2 * (q.x * q.x + q.y * q.y));
    // Rounding can carry the value just past 1, where asin would give NaN.
    const float rotationY = std::asin(std::clamp(2 * (q.w * q.y - q.z * q.x), -1.0f, 1.0f));
    // Nodes turn clockwise for a positive Z angle: the negated angle is already the node's, and
    // negating it once more would roll the camera the wrong way.
    const float rotationZ =
        -std::atan2(2 * (q.w * q.z + q.x * q.y), 1 - 2 * (q.y * q.y + q.z * q.z));
    setRotation3D(Vec3(rotationX, rotationY, rotationZ) * kDegreesPerRadian);
}

Vec2 Camera::project(const Vec3& worldPoint) const
{
    const Size& size = WindowMetrics::ofWindow().sizeInPoints;
    Vec4 clip = getViewProjectionMatrix() * Vec4(worldPoint.x, worldPoint.y, worldPoint.z, 1);
    if (clip.w == 0)
    {
        log("Camera::project: the point lies in the camera's eye plane and shows nowhere");
        return Vec2::ZERO;
    }
    const float ndcX = clip.x / clip.w;
    const float ndcY = clip.y / clip.w;
    // Maps -1..1 to the window with y counted down from the top: in a window of 960 x 640 the
    // centre (0, 0) becomes (480, 320), and an ndcY of 1 becomes y = 0.
    return Vec2((ndcX + 1) * 0.5f * size.width, (1 - (ndcY + 1) * 0.5f) * size.height);
}

Vec3 Camera::unproject(const Vec3& screenPoint) const
{
    Vec3 worldPoint;
    unproject(WindowMetrics::ofWindow().sizeInPoints, &screenPoint, &worldPoint);
    return worldPoint;
}

void Camera::unproject(const Size& viewport, const Vec3* screenPoint, Vec3* worldPoint) const
{
    // Undoes project: y is flipped back, then 0..1 is stretched to -1..1. In a viewport of 800 x
    // 600 the point (400, 300) becomes (0, 0), and a screen z of 0 or 1 becomes -1 or 1, the near
    // or far plane.
    Vec4 screen(screenPoint->x / viewport.width,
                (viewport.height - screenPoint->y) / viewport.height, screenPoint->z, 1);
    screen.x = 2 * screen.x - 1;
    screen.y = 2 * screen.y - 1;
    screen.z = 2 * screen.z - 1;
    Vec4 world = getViewProjectionMatrix().getInversed() * screen;
    // With w at zero the coordinates are passed on undivided.
    if (world.w != 0)
    {
        world.x /= world.w;
        world.y /= world.w;
        world.z /= world.w;
    }
    worldPoint->set(world.x, world.y, world.z);
}

bool Camera::isVisibleInFrustum(const AABB* aabb) const
{
    // Scripts pass nil as a null box.
    if (!aabb)
    {
        log("Camera::isVisibleInFrustum: no box given");
        return false;
    }
    // Only a look at the world matrix tells whether the camera moved since the frustum was built.
    getViewMatrix();
    if (_frustumDirty)
    {
        _frustum.initFrustum(this);
        _frustumDirty = false;
    }
    return !_frustum.isOutOfFrustum(*aabb);
}

float Camera::getDepthInView(const Mat4& transform) const
{
    const Mat4& view = getViewMatrix();
    // The view matrix's third row applied to the transform's translation alone, negated so that
    // points in front are positive. For an unrotated camera at z = 10 and an object at the origin,
    // m[14] is -10 and the depth is 10.
    return -(view.m[2] * transform.m[12] + view.m[6] * transform.m[13]
             + view.m[10] * transform.m[14] + view.m[14]);
}

// ---- flags, order and scene membership -------------------------------------------------------

void Camera::setDepth(int32_t depth)
{
    if (_depth == depth)
        return;
    _depth = depth;
    // Without a scene there is nothing to tell; joining one later marks its order dirty anyway.
    if (_scene)
        _scene->setCameraOrderDirty();
}

void Camera::onEnter()
{
    // A camera that already belongs to a scene stays in that one's list until it exits.
    if (!_scene)
    {
        if (Scene* scene = getScene())
            setScene(scene);
    }
    Node::onEnter();
}

void Camera::onExit()
{
    setScene(nullptr);
    Node::onExit();
}

void Camera::setScene(Scene* scene)
{
    if (_scene == scene)
        return;
    // The old list must be left while _scene still points to its owner.
    if (_scene)
        removeSceneMember(_scene->_cameras, this);
    _scene = scene;
    // The order is marked only when addSceneMember returns true.
    if (scene && addSceneMember(scene->_cameras, this))
        scene->setCameraOrderDirty();
}

} // namespace kite
