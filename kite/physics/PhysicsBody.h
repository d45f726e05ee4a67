#pragma once

#include "kite/runtime/Ref.h"
#include "kite/runtime/Vec2.h"

namespace kite {

class Node;
class PhysicsWorld;

// The body a node may carry. Until the physics engine lands it only holds the pose the node hands it
// and the links to its node and world, which is all the scene graph relies on.
class PhysicsBody : public Ref
{
public:
    static PhysicsBody* create();

    Node* getNode() const { return _node; }
    void setNode(Node* node) { _node = node; }
    PhysicsWorld* getWorld() const { return _world; }
    void setWorld(PhysicsWorld* world) { _world = world; }

    // The pose for the owner node: position in world space, rotation in degrees.
    const Vec2& getPosition() const { return _position; }
    float getRotation() const { return _rotation; }
    virtual void setPosition(const Vec2& position) { _position = position; }
    virtual void setRotation(float rotation) { _rotation = rotation; }
    virtual void setScale(float scaleX, float scaleY);
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    // The position the owner node last pulled from the body.
    const Vec2& getRecordedPosition() const { return _recordedPosition; }
    void setRecordedPosition(const Vec2& position) { _recordedPosition = position; }

    // Leaves the world it is in, if any.
    void removeFromWorld();

protected:
    PhysicsBody() = default;

    Node* _node = nullptr;
    PhysicsWorld* _world = nullptr;
    Vec2 _position;
    float _rotation = 0.0f;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    Vec2 _recordedPosition;
};

} // namespace kite
