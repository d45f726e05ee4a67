#pragma once

#include "kite/physics/PhysicsDebugCanvas.h"

#include <memory>

namespace kite {

class PhysicsJoint;
class PhysicsShape;
class PhysicsWorld;

// Draws a world's shapes and joints as outlines over its scene, for a developer tuning the
// simulation; nothing in the simulation depends on it. The world makes one while its debug-draw
// mask is set and redraws through it after every update.
class PhysicsDebugDraw
{
public:
    PhysicsDebugDraw(PhysicsWorld& world, std::unique_ptr<PhysicsDebugCanvas> canvas);
    // The drawing leaves the scene at once.
    virtual ~PhysicsDebugDraw();

    // Starts a new picture; false when there is nothing to draw on.
    virtual bool begin();
    virtual void end() {}
    virtual void drawShape(PhysicsShape& shape);
    virtual void drawJoint(PhysicsJoint& joint);
    // Contacts are not drawn.
    virtual void drawContact() {}

    PhysicsWorld& getWorld() const { return _world; }

private:
    std::unique_ptr<PhysicsDebugCanvas> _canvas;
    PhysicsWorld& _world;
};

} // namespace kite
