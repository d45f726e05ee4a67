#pragma once

#include <memory>

namespace kite {

class EventDispatcher;
class PhysicsDebugCanvas;
class Scene;

// What a physics world needs of the scene that carries it, installed by the scene so that the
// physics folder, below the scene graph, never includes it.
class PhysicsWorldHost
{
public:
    // Moves each body of the world to where its node now stands.
    virtual void syncPhysicsBodiesToNodes() = 0;
    // The scene itself, which the world hands to games without knowing its class.
    virtual Scene* getPhysicsScene() = 0;
    // Where contact events go: the dispatcher the scene's own listeners are registered with.
    virtual EventDispatcher* getPhysicsEventDispatcher() = 0;
    // A fresh canvas in the scene for the world's debug view; null when it cannot be made.
    virtual std::unique_ptr<PhysicsDebugCanvas> createPhysicsDebugCanvas() = 0;

protected:
    ~PhysicsWorldHost() = default;
};

} // namespace kite
