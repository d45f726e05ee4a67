/*
 * Re-orients a sprite on each visit to suit the camera in the renderer's frame state. The visit
 * takes the world matrix, faceCamera swaps its axes for ones derived from the camera, and draw
 * queues the quad with the result. Drawing relies on the matrix stored by the visit and ignores
 * the transform passed to it.
 */
#include "kite/3d/BillBoard.h"

#include "kite/render/RenderCommand.h"
#include "kite/render/Renderer.h"
#include "kite/render/Texture2D.h"
#include "kite/scene/Camera.h"
#include "kite/scene/VisitModelView.h"

namespace kite {
namespace {

// Below this a direction has no usable length.
constexpr float kTinyLength = 2e-37f;

// Matrices are stored column by column: columns 0 to 2 are the axes, and column 3, elements 12 to
// 14, is the position.
Vec3 column(const Mat4& m, int index)
{
    return Vec3(m.m[4 * index], m.m[4 * index + 1], m.m[4 * index + 2]);
}

void setColumn(Mat4& m, int index, const Vec3& value)
{
    m.m[4 * index] = value.x;
    m.m[4 * index + 1] = value.y;
    m.m[4 * index + 2] = value.z;
}

} // namespace

BillBoard::BillBoard()
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

BillBoard* BillBoard::finish(BillBoard* billboard, bool initialised, Mode mode)
{
    if (!initialised)
    {
        delete billboard;
        return nullptr;
    }
    billboard->_mode = mode;
    billboard->autorelease();
    return billboard;
}

BillBoard* BillBoard::create(Mode mode)
{
    auto* billboard = new BillBoard();
    return finish(billboard, billboard->init(), mode);
}

BillBoard* BillBoard::create(const std::string& filename, Mode mode)
{
    auto* billboard = new BillBoard();
    return finish(billboard, billboard->initWithFile(filename), mode);
}

BillBoard* BillBoard::create(const std::string& filename, const Rect& rect, Mode mode)
{
    auto* billboard = new BillBoard();
    return finish(billboard, billboard->initWithFile(filename, rect), mode);
}

BillBoard* BillBoard::createWithTexture(Texture2D* texture, Mode mode)
{
    auto* billboard = new BillBoard();
    return finish(billboard, billboard->initWithTexture(texture), mode);
}

void BillBoard::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible)
        return;
    // A billboard this camera does not take must still pass the visit on to its children, so only
    // a childless one stops here.
    const bool seen = isVisitableByVisitingCamera(renderer);
    if (!seen && _children.empty())
        return;
    const uint32_t flags = processParentFlags(parentTransform, parentFlags)
                           | RenderCommand::FLAGS_RENDER_AS_3D | TRANSFORM_DIRTY_BIT;
    // The model-view transform holds last visit's orientation, so the world matrix is taken afresh.
    const Mat4 world = parentTransform * getNodeToParentTransform();
    const Camera* camera = renderer ? renderer->getFrameState().camera : nullptr;
    _modelViewTransform = camera ? faceCamera(world, camera->getNodeToWorldTransform()) : world;

    const VisitModelView modelView(renderer, _modelViewTransform);
    visitChildrenAndSelf(renderer, flags);
}

Mat4 BillBoard::faceCamera(const Mat4& world, const Mat4& camera) const
{
    const Vec3 anchor(_anchorPointInPoints.x, _anchorPointInPoints.y, 0.0f);
    // Working from the anchor makes it the pivot of the turn; the opposite translation at the end,
    // made in the new axes, keeps the anchor where it was in the world.
    Mat4 atAnchor = world;
    atAnchor.translate(anchor);

    Vec3 direction;
    if (_mode == Mode::VIEW_POINT_ORIENTED)
        direction = column(atAnchor, 3) - column(camera, 3);
    else if (_mode == Mode::VIEW_PLANE_ORIENTED)
        camera.transformVector(0, 0, -1, 0, &direction);
    // With the anchor exactly at the camera's position the difference is zero and gives no
    // direction, so the camera's own z axis stands in.
    if (direction.length() < kTinyLength)
        direction = column(camera, 2);
    direction.normalize();

    Vec3 up;
    camera.transformVector(0, 1, 0, 0, &up);
    Vec3 x;
    // For an unturned camera, direction (0, 0, -1) and up (0, 1, 0) give x = (1, 0, 0) and then y
    // = (0, 1, 0), so the quad stays upright.
    Vec3::cross(direction, up, &x);
    x.normalize();
    Vec3 y;
    Vec3::cross(x, direction, &y);
    y.normalize();

    Mat4 facing;
    // The old columns' lengths carry the scale: an axis of length 2 becomes a unit axis times 2.
    // The third is negated because direction runs away from the camera.
    setColumn(facing, 0, x * column(atAnchor, 0).length());
    setColumn(facing, 1, y * column(atAnchor, 1).length());
    setColumn(facing, 2, -direction * column(atAnchor, 2).length());
    setColumn(facing, 3, column(atAnchor, 3));
    facing.translate(-anchor);
    return facing;
}

void BillBoard::draw(Renderer* renderer, const Mat4&, uint32_t flags)
{
    const GLuint textureName = _texture ? _texture->getName() : 0;
    _quadCommand.init(0.0f, textureName, getGLProgramState(), _blendFunc, &_quad, 1,
                      _modelViewTransform, flags | RenderCommand::FLAGS_RENDER_AS_3D);
    _quadCommand.setTransparent(true);
    _quadCommand.set3D(true);
    renderer->addCommand(&_quadCommand);
}

} // namespace kite
