#include "kite/physics/PhysicsWorld.h"

#include "kite/physics/PhysicsBody.h"

namespace kite {

PhysicsWorld* PhysicsWorld::construct(PhysicsWorldHost& scene)
{
    return new PhysicsWorld(scene);
}

PhysicsWorld::~PhysicsWorld()
{
    for (PhysicsBody* body : _bodies)
        body->setWorld(nullptr);
}

void PhysicsWorld::addBody(PhysicsBody* body)
{
    if (body->getWorld() == this)
        return;
    body->removeFromWorld();
    body->setWorld(this);
    _bodies.pushBack(body);
}

void PhysicsWorld::removeBody(PhysicsBody* body)
{
    if (body->getWorld() != this)
        return;
    body->setWorld(nullptr);
    _bodies.eraseObject(body);
}

void PhysicsWorld::update(float, bool)
{
    if (!_updateBodyTransform)
        return;
    _scene.syncPhysicsBodiesToNodes();
    _updateBodyTransform = false;
}

} // namespace kite
