#pragma once

#include "kite/physics/PhysicsBody.h"
#include "kite/physics/PhysicsWorldHost.h"
#include "kite/runtime/Vector.h"

namespace kite {

// The physics world a scene may carry; the Director steps it once per frame before drawing. Until
// the physics engine lands it keeps its bodies and moves them to their nodes before each step.
class PhysicsWorld
{
public:
    // The world of a scene, owned by the scene; null on failure.
    static PhysicsWorld* construct(PhysicsWorldHost& scene);
    virtual ~PhysicsWorld();

    bool isAutoStep() const { return _autoStep; }
    void setAutoStep(bool autoStep) { _autoStep = autoStep; }

    // Adopts the body, taking it from its previous world first.
    virtual void addBody(PhysicsBody* body);
    virtual void removeBody(PhysicsBody* body);
    const Vector<PhysicsBody*>& getAllBodies() const { return _bodies; }

    // Set when a node with a body in this world moved, turned or scaled.
    void setUpdateBodyTransform(bool update) { _updateBodyTransform = update; }
    bool isUpdateBodyTransform() const { return _updateBodyTransform; }

    virtual void update(float delta, bool userCall = false);

protected:
    explicit PhysicsWorld(PhysicsWorldHost& scene)
        : _scene(scene)
    {
    }

    PhysicsWorldHost& _scene;
    Vector<PhysicsBody*> _bodies;
    bool _autoStep = true;
    bool _updateBodyTransform = false;
};

} // namespace kite
