#include "kite/scene/Node.h"

#include "kite/physics/PhysicsBody.h"
#include "kite/physics/PhysicsWorld.h"
#include "kite/runtime/Log.h"
#include "kite/scene/Scene.h"

#include <cstring>

namespace kite {

// ---- physics ---------------------------------------------------------------------------------

namespace {

// A body asks its node where it stands and how it turns before its first push, through these.
void installBodyNodeOperations()
{
    static const bool installed = [] {
        PhysicsBody::NodeOperations operations;
        operations.worldPosition = [](Node* node) {
            Node* parent = node->getParent();
            return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
        };
        operations.setWorldPosition = [](Node* node, const Vec2& position) {
            Node* parent = node->getParent();
            node->setPosition(parent ? parent->convertToNodeSpace(position) : position);
        };
        // As the push sums it: the turns of the node and its ancestors, the root's left out.
        operations.worldRotation = [](Node* node) {
            float rotation = 0.0f;
            for (; node->getParent(); node = node->getParent())
                rotation += node->getRotationSkewX();
            return rotation;
        };
        PhysicsBody::installNodeOperations(operations);
        return true;
    }();
    (void)installed;
}

// The body's scale is the node's over its scale at attachment; a node that pops in from 0 would
// divide by it.
float attachmentScale(float scale, const char* axis)
{
    if (scale != 0.0f)
        return scale;
    log("Node: a body attached at scale %s 0 takes its scale from 1", axis);
    return 1.0f;
}

// Bodies' nodes are mostly siblings, which share their parent's transform: its inverse, which takes
// a body's place in the scene back into the parent, is made once for all of them. Main thread only,
// as visits are.
const Mat4& inverseOf(const Mat4& transform)
{
    static Mat4 last = Mat4::IDENTITY;
    static Mat4 inverse = Mat4::IDENTITY;
    if (std::memcmp(last.m, transform.m, sizeof(last.m)) != 0)
    {
        last = transform;
        inverse = transform.getInversed();
    }
    return inverse;
}

} // namespace

void Node::setPhysicsBody(PhysicsBody* body)
{
    if (body == _physicsBody)
        return;
    if (_physicsBody)
    {
        _physicsBody->removeFromWorld();
        _physicsBody->setNode(nullptr);
        _physicsBody->release();
        _physicsBody = nullptr;
    }
    if (!body)
        return;

    // Taken before the previous owner lets go: its reference may be the only one.
    body->retain();
    if (Node* previousOwner = body->getNode())
        previousOwner->setPhysicsBody(nullptr);
    body->setNode(this);
    if (!_anchorPoint.equals(BODY_ANCHOR))
        setAnchorPoint(BODY_ANCHOR);
    _physicsBody = body;
    installBodyNodeOperations();
    _physicsScaleStartX = attachmentScale(_scaleX, "x");
    _physicsScaleStartY = attachmentScale(_scaleY, "y");

    Scene* scene = getScene();
    if (scene && scene->getPhysicsWorld())
    {
        _physicsTransformDirty = true;
        scene->getPhysicsWorld()->addBody(body);
    }
}

void Node::removeFromPhysicsWorld()
{
    if (_physicsBody)
        _physicsBody->removeFromWorld();
    for (ssize_t i = 0; i < _children.size(); ++i)
        _children.at(i)->removeFromPhysicsWorld();
}

void Node::updatePhysicsBodyTransform(const Mat4& parentTransform, uint32_t parentFlags,
                                      float parentScaleX, float parentScaleY)
{
    // Refresh the world matrix without pulling from the body or consuming the visit's flags.
    _updateTransformFromPhysics = false;
    uint32_t flags = processParentFlags(parentTransform, parentFlags);
    _updateTransformFromPhysics = true;

    float scaleX = parentScaleX * _scaleX;
    float scaleY = parentScaleY * _scaleY;
    if (_parent)
        _physicsRotation = _parent->_physicsRotation + _rotationSkewX;

    if (_physicsBody
        && ((flags & (TRANSFORM_DIRTY_BIT | CONTENT_SIZE_DIRTY_BIT)) || _physicsTransformDirty))
    {
        _physicsTransformDirty = false;
        Vec3 position(_position.x, _position.y, 0.0f);
        parentTransform.transformPoint(&position);
        _physicsBody->setPosition(Vec2(position.x, position.y));
        _physicsBody->setScale(scaleX / _physicsScaleStartX, scaleY / _physicsScaleStartY);
        _physicsBody->setRotation(_physicsRotation);
    }

    for (ssize_t i = 0; i < _children.size(); ++i)
        _children.at(i)->updatePhysicsBodyTransform(_modelViewTransform, flags, scaleX, scaleY);
}

void Node::pullPhysicsPose(const Mat4& parentTransform, uint32_t parentFlags)
{
    // A node its body moved need not push its place back into the body before the next step: the
    // world is asked to push only when the game itself moved a node.
    PhysicsWorld* world = _physicsBody->getWorld();
    const bool pushAsked = world && world->isUpdateBodyTransform();
    Vec2 bodyPosition = _physicsBody->getPosition();
    if (parentFlags != 0 || bodyPosition != _physicsBody->getRecordedPosition())
    {
        _physicsBody->setRecordedPosition(bodyPosition);
        Vec3 position(bodyPosition.x, bodyPosition.y, 0.0f);
        inverseOf(parentTransform).transformPoint(&position);
        setPosition(position.x, position.y);
    }
    // The body's rotation is in world space; a node without a parent has nothing to measure it
    // against. A body given no rotation yet, before the world's first push, has none to give: the
    // node's own turn stands until the push hands it over.
    if (_parent && _physicsBody->isRotationSet())
    {
        _physicsRotation = _physicsBody->getRotation();
        setRotation(_physicsRotation - _parent->_physicsRotation);
    }
    if (world)
        world->setUpdateBodyTransform(pushAsked);
}

} // namespace kite
