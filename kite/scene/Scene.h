#pragma once

#include "kite/scene/Node.h"

namespace kite {

class PhysicsWorld;

// The root of a drawn node tree.
class Scene : public Node
{
public:
    static Scene* create();

    // Visits the scene and lets the renderer draw what it queued.
    virtual void render(Renderer* renderer);
    PhysicsWorld* getPhysicsWorld() const { return _physicsWorld; }

protected:
    Scene() = default;

    PhysicsWorld* _physicsWorld = nullptr;
};

} // namespace kite
