#pragma once

#include "kite/scene/Node.h"

namespace kite {

class PhysicsWorld;

// The root of a node tree the Director runs. It may own a physics world that the bodies of its nodes
// join as they are added below it.
class Scene : public Node
{
public:
    // The size of the window.
    static Scene* create();
    static Scene* createWithSize(const Size& size);
    // Null when the physics world cannot be made.
    static Scene* createWithPhysics();
    ~Scene() override;

    std::string getDescription() const override;
    bool init() override;

    using Node::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    // Puts every body of the subtree into this scene's world, when it has one.
    void addChildToPhysicsWorld(Node* child);

    // Draws the whole tree once; called by the Director every frame.
    virtual void render(Renderer* renderer);
    PhysicsWorld* getPhysicsWorld() const { return _physicsWorld; }

protected:
    Scene();

    PhysicsWorld* _physicsWorld = nullptr;
};

} // namespace kite
