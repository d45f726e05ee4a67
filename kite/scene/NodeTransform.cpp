/*
 * Keeps a node's position, scale, rotation, skew and anchor, and turns them into matrices when
 * they are asked for. Setters store a value and mark the cached matrices stale;
 * getNodeToParentTransform rebuilds the local matrix on the next read, and the inverse is taken
 * from it. World matrices and point conversions walk up the parents on each call. During a visit,
 * processParentFlags first settles a position that depends on physics or on the parent's size,
 * then refreshes the model-view matrix if something changed, and returns the flags handed on to
 * the children.
 */
#include "kite/scene/Node.h"

#include "kite/physics/PhysicsBody.h"
#include "kite/physics/PhysicsWorld.h"
#include "kite/runtime/Log.h"
#include "kite/events/Touch.h"
#include "kite/runtime/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace kite {

namespace {
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;
} // namespace

// The three flags are cleared at different times, so they can't be merged. The first two go when
// the local matrix and its inverse are next read, which may happen between visits;
// _transformUpdated stays until processParentFlags has told the children about the change.
void Node::markTransformDirty()
{
    _transformDirty = true;
    _inverseDirty = true;
    _transformUpdated = true;
}

// For changes that a physics body has to follow. A body that is in no world has nothing to tell,
// so only the node is marked.
void Node::markTransformAndBodyDirty()
{
    markTransformDirty();
    if (_physicsBody && _physicsBody->getWorld())
        _physicsBody->getWorld()->setUpdateBodyTransform(true);
}

// ---- position --------------------------------------------------------------------------------

void Node::setPosition(float x, float y)
{
    if (_position.x != x || _position.y != y)
    {
        _position.set(x, y);
        markTransformAndBodyDirty();
        // An explicit position ends the normalized one; otherwise the next change of the parent's
        // size would overwrite it in processParentFlags.
        _usingNormalizedPosition = false;
    }
    // Outside the test, so setting the value the node already has still notifies, though it leaves
    // the matrices cached.
    notifyTransformSet();
}

// Both pointers are written without a test, so neither may be null.
void Node::getPosition(float* x, float* y) const
{
    *x = _position.x;
    *y = _position.y;
}

void Node::setPositionZ(float positionZ)
{
    if (_positionZ != positionZ)
    {
        _positionZ = positionZ;
        markTransformDirty();
    }
    notifyTransformSet();
}

void Node::setPosition3D(const Vec3& position)
{
    setPositionZ(position.z);
    setPosition(position.x, position.y);
}

// Only records the fraction. The position in points is worked out in processParentFlags, so
// getPosition gives the old value until the node is visited under a parent.
void Node::setNormalizedPosition(const Vec2& position)
{
    if (_normalizedPosition.equals(position))
        return;
    _normalizedPosition = position;
    _usingNormalizedPosition = true;
    _normalizedPositionDirty = true;
    markTransformAndBodyDirty();
}

// ---- scale -----------------------------------------------------------------------------------

void Node::setScale(float scale)
{
    if (_scaleX != scale || _scaleY != scale || _scaleZ != scale)
    {
        _scaleX = _scaleY = _scaleZ = scale;
        markTransformAndBodyDirty();
    }
    notifyTransformSet();
}

// Leaves _scaleZ as it is, unlike the one-argument form, which sets all three axes.
void Node::setScale(float scaleX, float scaleY)
{
    if (_scaleX != scaleX || _scaleY != scaleY)
    {
        _scaleX = scaleX;
        _scaleY = scaleY;
        markTransformAndBodyDirty();
    }
    notifyTransformSet();
}

void Node::setScaleX(float scaleX)
{
    if (_scaleX != scaleX)
    {
        _scaleX = scaleX;
        markTransformAndBodyDirty();
    }
    notifyTransformSet();
}

void Node::setScaleY(float scaleY)
{
    if (_scaleY != scaleY)
    {
        _scaleY = scaleY;
        markTransformAndBodyDirty();
    }
    notifyTransformSet();
}

void Node::setScaleZ(float scaleZ)
{
    if (_scaleZ == scaleZ)
        return;
    _scaleZ = scaleZ;
    markTransformDirty();
}

// ---- rotation --------------------------------------------------------------------------------

void Node::setRotation(float rotation)
{
    if (_rotationSkewX != rotation)
    {
        _rotationSkewX = _rotationSkewY = rotation;
        markTransformAndBodyDirty();
        updateRotationQuat();
    }
    notifyTransformSet();
}

// Once the two Z angles differ, updateRotationQuat leaves the Z turn out of the quaternion and
// getNodeToParentTransform applies it from the angles.
void Node::setRotationSkewX(float rotationX)
{
    if (_rotationSkewX != rotationX)
    {
        _rotationSkewX = rotationX;
        markTransformDirty();
        updateRotationQuat();
    }
    notifyTransformSet();
}

void Node::setRotationSkewY(float rotationY)
{
    if (_rotationSkewY != rotationY)
    {
        _rotationSkewY = rotationY;
        markTransformDirty();
        updateRotationQuat();
    }
    notifyTransformSet();
}

void Node::setRotation3D(const Vec3& rotation)
{
    if (_rotationX == rotation.x && _rotationY == rotation.y && _rotationSkewX == rotation.z)
        return;
    markTransformDirty();
    _rotationX = rotation.x;
    _rotationY = rotation.y;
    _rotationSkewX = _rotationSkewY = rotation.z;
    updateRotationQuat();
}

// The quaternion is kept exactly as given and drives the matrix; the angles are derived from it
// for those who read them. Both Z angles come out equal, so the matrix takes no separate Z turn on
// top of the quaternion's.
void Node::setRotationQuat(const Quaternion& quat)
{
    _rotationQuat = quat;
    updateRotation3D();
    markTransformDirty();
}

// The quaternion carries no Z turn while the two Z angles differ; the matrix applies them separately.
void Node::updateRotationQuat()
{
    float halfX = _rotationX * 0.5f * kDegreesToRadians;
    float halfY = _rotationY * 0.5f * kDegreesToRadians;
    // The minus makes positive angles turn clockwise. With no X or Y turn, a rotation of 90 gives
    // halfZ = -45 degrees, so z is about -0.707 and w about 0.707.
    float halfZ =
        _rotationSkewX == _rotationSkewY ? _rotationSkewX * -0.5f * kDegreesToRadians : 0.0f;
    float sx = std::sin(halfX), cx = std::cos(halfX);
    float sy = std::sin(halfY), cy = std::cos(halfY);
    float sz = std::sin(halfZ), cz = std::cos(halfZ);
    _rotationQuat.x = sx * cy * cz - cx * sy * sz;
    _rotationQuat.y = cx * sy * cz + sx * cy * sz;
    _rotationQuat.z = cx * cy * sz - sx * sy * cz;
    _rotationQuat.w = cx * cy * cz + sx * sy * sz;
}

// The Z angle comes back through the one-argument arc tangent, so it folds into [-90, 90].
void Node::updateRotation3D()
{
    float x = _rotationQuat.x, y = _rotationQuat.y, z = _rotationQuat.z, w = _rotationQuat.w;
    _rotationX =
        std::atan2(2.0f * (y * z + x * w), 1.0f - 2.0f * (x * x + y * y)) * kRadiansToDegrees;
    _rotationY = std::asin(2.0f * (y * w - x * z)) * kRadiansToDegrees;
    // For example, a rotation of 120 is stored as z = -0.866, w = 0.5. The quotient is -0.866 /
    // -0.5 = 1.732, its arc tangent 60, and the angle comes back as -60.
    float rotationZ =
        std::atan(2.0f * (x * y + z * w) / (1.0f - 2.0f * (y * y + z * z))) * kRadiansToDegrees;
    _rotationSkewX = _rotationSkewY = -rotationZ;
}

// ---- skew, anchor, size, visibility ----------------------------------------------------------

void Node::setSkewX(float skewX)
{
    if (_skewX != skewX)
    {
        _skewX = skewX;
        markTransformDirty();
    }
    notifyTransformSet();
}

void Node::setSkewY(float skewY)
{
    if (_skewY != skewY)
    {
        _skewY = skewY;
        markTransformDirty();
    }
    notifyTransformSet();
}

void Node::setAnchorPoint(const Vec2& anchorPoint)
{
    // A body turns about the node's centre.
    const bool refusedByBody = _physicsBody && !anchorPoint.equals(BODY_ANCHOR);
    if (!refusedByBody && !anchorPoint.equals(_anchorPoint))
    {
        _anchorPoint = anchorPoint;
        // The anchor in points is a cached product of size and fraction, so setContentSize has to
        // renew it too. A size of 200 x 100 with anchor (0.5, 0.5) gives (100, 50).
        _anchorPointInPoints.set(_contentSize.width * anchorPoint.x,
                                 _contentSize.height * anchorPoint.y);
        markTransformDirty();
    }
    notifyTransformSet();
}

void Node::setContentSize(const Size& contentSize)
{
    if (contentSize.equals(_contentSize))
        return;
    _contentSize = contentSize;
    _anchorPointInPoints.set(_contentSize.width * _anchorPoint.x,
                             _contentSize.height * _anchorPoint.y);
    // Raises CONTENT_SIZE_DIRTY_BIT at the next visit, which makes children with a normalized
    // position measure themselves against the new size.
    _contentSizeDirty = true;
    markTransformDirty();
}

void Node::ignoreAnchorPointForPosition(bool ignore)
{
    if (_ignoreAnchorPointForPosition == ignore)
        return;
    _ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

void Node::setVisible(bool visible)
{
    if (_visible != visible)
    {
        _visible = visible;
        // A hidden node's visit returns before the parent's flags are looked at, so it misses any
        // move of its ancestors. Marking it when it is shown again forces a fresh model-view
        // matrix.
        if (_visible)
            markTransformDirty();
    }
    notifyTransformSet();
}

// ---- matrices --------------------------------------------------------------------------------

const Mat4& Node::getNodeToParentTransform() const
{
    if (!_transformDirty)
        return _transform;

    float x = _position.x;
    float y = _position.y;
    float z = _positionZ;
    if (_ignoreAnchorPointForPosition)
    {
        // Here the position places the node's lower left corner, not its anchor, so the anchor
        // taken off below is added first. At scale 1 with position 100 and anchor 20, x goes to
        // 120 and back to 100.
        x += _anchorPointInPoints.x;
        y += _anchorPointInPoints.y;
    }

    bool needsSkew = _skewX != 0.0f || _skewY != 0.0f;
    bool hasAnchor = !_anchorPointInPoints.equals(Vec2::ZERO);
    Vec2 scaledAnchor(_anchorPointInPoints.x * _scaleX, _anchorPointInPoints.y * _scaleY);
    // With skew the anchor is taken off after the shear instead, below.
    if (!needsSkew && hasAnchor)
    {
        x -= scaledAnchor.x;
        y -= scaledAnchor.y;
    }

    // Most 2D nodes never turn: their rotation is the identity, which needs no arithmetic, and a
    // matrix that only moved already holds it.
    const bool unturned = _rotationQuat.x == 0.0f && _rotationQuat.y == 0.0f
                          && _rotationQuat.z == 0.0f && _rotationSkewX == _rotationSkewY;
    if (unturned)
    {
        // After a pure translation the axis columns still hold the identity, and the position
        // cells are overwritten below in either case.
        if (!_transformIsTranslation)
            _transform = Mat4::IDENTITY;
    }
    else
        Mat4::createRotation(_rotationQuat, &_transform);

    // Two different Z angles: X and Y axes turn separately.
    if (_rotationSkewX != _rotationSkewY)
    {
        float radiansX = -_rotationSkewX * kDegreesToRadians;
        float radiansY = -_rotationSkewY * kDegreesToRadians;
        float cx = std::cos(radiansX), sx = std::sin(radiansX);
        float cy = std::cos(radiansY), sy = std::sin(radiansY);
        float* m = _transform.m;
        // The old cells are copied first because both new rows need both old rows. With X angle 30
        // and Y angle 0, an identity becomes m[4] = 0.5 and m[5] = 0.866 while m[0] and m[1] stay:
        // the upright edge leans right and the base stays level.
        float m0 = m[0], m1 = m[1], m4 = m[4], m5 = m[5], m8 = m[8], m9 = m[9];
        m[0] = cy * m0 - sx * m1;
        m[4] = cy * m4 - sx * m5;
        m[8] = cy * m8 - sx * m9;
        m[1] = sy * m0 + cx * m1;
        m[5] = sy * m4 + cx * m5;
        m[9] = sy * m8 + cx * m9;
    }

    // Moved to the position and back by the scaled anchor, written out: the rotation leaves the
    // last column (0, 0, 0, 1), so the two translations touch only the position, and every frame
    // of a moving node spares two full 4x4 products.
    float* m = _transform.m;
    // Without skew this puts the anchor exactly on the position. Take position (100, 50), anchor
    // (20, 10) in points, scale 2 and a rotation of 90: the scaled anchor is (40, 20), x and y
    // arrive as (60, 30), and the corner lands at (80, 90). Turning the scaled anchor gives (20,
    // -40), which added to the corner is (100, 50) again.
    m[12] = x + scaledAnchor.x - (m[0] * scaledAnchor.x + m[4] * scaledAnchor.y);
    m[13] = y + scaledAnchor.y - (m[1] * scaledAnchor.x + m[5] * scaledAnchor.y);
    m[14] = z - (m[2] * scaledAnchor.x + m[6] * scaledAnchor.y);
    // Scaling whole columns applies the scale before the rotation, along the node's own axes. The
    // position column is left out because it was computed with the anchor already scaled.
    if (_scaleX != 1.0f)
    {
        m[0] *= _scaleX;
        m[1] *= _scaleX;
        m[2] *= _scaleX;
    }
    if (_scaleY != 1.0f)
    {
        m[4] *= _scaleY;
        m[5] *= _scaleY;
        m[6] *= _scaleY;
    }
    if (_scaleZ != 1.0f)
    {
        m[8] *= _scaleZ;
        m[9] *= _scaleZ;
        m[10] *= _scaleZ;
    }

    if (needsSkew)
    {
        Mat4 skew;
        // The shear works on the node's own points, before scale and rotation: with _skewX at 45
        // the tangent is 1, so a point 10 up moves 10 to the right.
        skew.m[1] = std::tan(_skewY * kDegreesToRadians);
        skew.m[4] = std::tan(_skewX * kDegreesToRadians);
        _transform = _transform * skew;
        if (hasAnchor)
        {
            // The m pointer still looks into _transform, so these cells are those of the sheared
            // product. They already contain the scale, which is why the unscaled anchor is used.
            float ax = _anchorPointInPoints.x, ay = _anchorPointInPoints.y;
            m[12] += -(m[0] * ax + m[4] * ay);
            m[13] += -(m[1] * ax + m[5] * ay);
        }
    }

    // Multiplied on the right, so it acts on the node's points before the node's own transform
    // does.
    if (_useAdditionalTransform)
        _transform = _transform * _additionalTransform;

    // Describes the matrix just built. The next rebuild relies on it to keep the identity axes,
    // and updateModelViewTransform to skip the full product, so a new term in the matrix must be
    // added to this condition.
    _transformIsTranslation = unturned && _scaleX == 1.0f && _scaleY == 1.0f && _scaleZ == 1.0f
                              && !needsSkew && !_useAdditionalTransform;
    _transformDirty = false;
    return _transform;
}

AffineTransform Node::getNodeToParentAffineTransform() const
{
    AffineTransform affine;
    mat4ToAffineTransform(getNodeToParentTransform(), affine);
    return affine;
}

// The given matrix stands only until something marks the transform dirty; then it is rebuilt from
// the position, scale and other fields, which are not changed here.
void Node::setNodeToParentTransform(const Mat4& transform)
{
    _transform = transform;
    // The given matrix may turn or scale, so neither shortcut for pure moves may be taken with it.
    _transformIsTranslation = false;
    _transformDirty = false;
    _transformUpdated = true;
    _inverseDirty = true;
}

// Null turns the extra transform off. Otherwise the matrix is copied, so the caller's may go away
// afterwards.
void Node::setAdditionalTransform(const Mat4* additionalTransform)
{
    if (additionalTransform)
    {
        _additionalTransform = *additionalTransform;
        _useAdditionalTransform = true;
    }
    else
    {
        _useAdditionalTransform = false;
    }
    markTransformDirty();
}

void Node::setAdditionalTransform(const AffineTransform& additionalTransform)
{
    affineTransformToMat4(additionalTransform, _additionalTransform);
    _useAdditionalTransform = true;
    markTransformDirty();
}

const Mat4& Node::getParentToNodeTransform() const
{
    if (_inverseDirty)
    {
        // Goes through the getter, so a stale local matrix is rebuilt before it is inverted.
        _inverse = getNodeToParentTransform().getInversed();
        _inverseDirty = false;
    }
    return _inverse;
}

AffineTransform Node::getParentToNodeAffineTransform() const
{
    AffineTransform affine;
    mat4ToAffineTransform(getParentToNodeTransform(), affine);
    return affine;
}

// Reads each ancestor's local matrix through its getter, so the answer includes moves made since
// the last visit, which _modelViewTransform does not.
Mat4 Node::getNodeToWorldTransform() const
{
    Mat4 world = getNodeToParentTransform();
    // Each ancestor multiplies from the left, because its transform acts after those of the nodes
    // below it.
    for (const Node* ancestor = _parent; ancestor; ancestor = ancestor->getParent())
        world = ancestor->getNodeToParentTransform() * world;
    return world;
}

AffineTransform Node::getNodeToWorldAffineTransform() const
{
    AffineTransform world = getNodeToParentAffineTransform();
    // The child's transform is the first argument here, the reverse of the Mat4 product's order.
    for (const Node* ancestor = _parent; ancestor; ancestor = ancestor->getParent())
        world = AffineTransformConcat(world, ancestor->getNodeToParentAffineTransform());
    return world;
}

Mat4 Node::getWorldToNodeTransform() const
{
    // Inverted anew on each call: a moved ancestor marks only itself, so this node could not tell
    // that a cached world inverse had gone stale.
    return getNodeToWorldTransform().getInversed();
}

AffineTransform Node::getWorldToNodeAffineTransform() const
{
    return AffineTransformInvert(getNodeToWorldAffineTransform());
}

// ---- spaces ----------------------------------------------------------------------------------

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    // Solved in double from the node's world transform: through the float inverse, a world point
    // exactly on a whole point of a node under a scale such as 1.25 landed a float step short, and a
    // slider's percent or an edge-inclusive hit test truncated it to the point below. A transform
    // without an inverse keeps the float answer.
    Vec2 local;
    if (PointApplyInverseTransform(worldPoint, getNodeToWorldTransform(), &local))
        return local;
    return PointApplyTransform(worldPoint, getWorldToNodeTransform());
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return PointApplyTransform(nodePoint, getNodeToWorldTransform());
}

// Measured from the anchor, not the corner: in a 200 x 100 node anchored at its centre, the node
// point (150, 50) becomes (50, 0).
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    return convertToNodeSpace(worldPoint) - _anchorPointInPoints;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    return convertToWorldSpace(nodePoint + _anchorPointInPoints);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const
{
    if (!touch)
    {
        log("Node: convertTouchToNodeSpace: the touch is null");
        return Vec2::ZERO;
    }
    return convertToNodeSpace(touch->getLocation());
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const
{
    if (!touch)
    {
        log("Node: convertTouchToNodeSpaceAR: the touch is null");
        return Vec2::ZERO;
    }
    return convertToNodeSpaceAR(touch->getLocation());
}

// In the parent's space and from the node's own content size only; children that reach outside it
// are not counted.
Rect Node::getBoundingBox() const
{
    Rect rect(0.0f, 0.0f, _contentSize.width, _contentSize.height);
    return RectApplyAffineTransform(rect, getNodeToParentAffineTransform());
}

void Node::updateModelViewTransform(const Mat4& parentTransform)
{
    const Mat4& local = getNodeToParentTransform();
    // A node that only moves keeps its parent's axes, and only the position column needs the
    // product: the same sums, in the same order, as the full product gives it. A subclass handing
    // back a matrix of its own takes the full product.
    if (&local == &_transform && _transformIsTranslation)
    {
        // The first twelve floats are the three axis columns, taken over from the parent; the last
        // four are the position column.
        std::copy(parentTransform.m, parentTransform.m + 12, _modelViewTransform.m);
        MathUtil::transformVec4(parentTransform.m, local.m + 12, _modelViewTransform.m + 12);
    }
    else
    {
        Mat4::multiply(parentTransform, local, &_modelViewTransform);
    }
}

// ---- parent flags ----------------------------------------------------------------------------

uint32_t Node::processParentFlags(const Mat4& parentTransform, uint32_t parentFlags)
{
    // The physics pose and the normalized position are settled before the flags are gathered, so a
    // move made here reaches this node's matrix and its children in the same visit.
    if (_physicsBody && _updateTransformFromPhysics)
        pullPhysicsPose(parentTransform, parentFlags);

    // A normalized position needs a parent to measure against; it waits until there is one.
    if (_usingNormalizedPosition && _parent
        && ((parentFlags & CONTENT_SIZE_DIRTY_BIT) || _normalizedPositionDirty))
    {
        const Size& parentSize = _parent->getContentSize();
        // Written directly because setPosition would switch the normalized position off. A
        // fraction of (0.5, 0.25) in an 800 x 600 parent gives (400, 150).
        _position.set(_normalizedPosition.x * parentSize.width,
                      _normalizedPosition.y * parentSize.height);
        markTransformDirty();
        _normalizedPositionDirty = false;
    }

    // The parent's flags are passed on as they came, so a moved node makes its visited descendants
    // renew their matrices although their own transforms are unchanged.
    uint32_t flags = parentFlags;
    if (_transformUpdated)
        flags |= TRANSFORM_DIRTY_BIT;
    if (_contentSizeDirty)
        flags |= CONTENT_SIZE_DIRTY_BIT;

    // With neither flag set, the matrix from the last visit is still right and is kept.
    if (flags & (TRANSFORM_DIRTY_BIT | CONTENT_SIZE_DIRTY_BIT))
        updateModelViewTransform(parentTransform);

    // While bodies are being pushed the flags stay for the visit that follows.
    if (_updateTransformFromPhysics)
    {
        _transformUpdated = false;
        _contentSizeDirty = false;
    }
    return flags;
}

} // namespace kite
