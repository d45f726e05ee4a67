#pragma once

namespace kite {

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

protected:
    ~PhysicsWorldHost() = default;
};

} // namespace kite
