#include "kite/physics/PhysicsBody.h"

#include "kite/physics/PhysicsWorld.h"

namespace kite {

PhysicsBody* PhysicsBody::create()
{
    auto* body = new PhysicsBody();
    body->autorelease();
    return body;
}

void PhysicsBody::setScale(float scaleX, float scaleY)
{
    _scaleX = scaleX;
    _scaleY = scaleY;
}

void PhysicsBody::removeFromWorld()
{
    if (_world)
        _world->removeBody(this);
}

} // namespace kite
