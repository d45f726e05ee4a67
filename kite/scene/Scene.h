#pragma once

#include "kite/physics/PhysicsWorldHost.h"
#include "kite/render/FrameLight.h"
#include "kite/scene/Node.h"

#include <vector>

namespace kite {

class BaseLight;
class Camera;
class EventCustom;
class EventListenerCustom;
class PhysicsWorld;

// The root of a node tree the Director runs. It draws its tree once for every visible camera of the
// tree, and always owns a default camera that follows the Director's projection. It may own a
// physics world that the bodies of its nodes join as they are added below it.
class Scene : public Node, public PhysicsWorldHost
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
    // Every child goes but the default camera, which is added back.
    void removeAllChildren() override;

    // Draws the whole tree once per visible camera, in ascending depth; called by the Director every
    // frame.
    virtual void render(Renderer* renderer);
    PhysicsWorld* getPhysicsWorld() const { return _physicsWorld; }
    void syncPhysicsBodiesToNodes() override;
    Scene* getPhysicsScene() override { return this; }
    EventDispatcher* getPhysicsEventDispatcher() override { return getEventDispatcher(); }
    std::unique_ptr<PhysicsDebugCanvas> createPhysicsDebugCanvas() override;
    // The cameras of the running tree, not retained.
    const std::vector<Camera*>& getCameras() const { return _cameras; }
    Camera* getDefaultCamera() const { return _defaultCamera; }
    // The lights of the running tree, not retained, in the order they entered.
    const std::vector<BaseLight*>& getLights() const { return _lights; }

protected:
    Scene();

    void onProjectionChanged(EventCustom* event);
    void gatherFrameLights();

    // Cameras join and leave the list themselves as they enter and exit the tree.
    friend class Camera;
    void setCameraOrderDirty() { _cameraOrderDirty = true; }
    // Lights do the same with their list.
    friend class BaseLight;

    std::vector<Camera*> _cameras;
    Camera* _defaultCamera = nullptr;
    bool _cameraOrderDirty = true;
    std::vector<BaseLight*> _lights;
    // The lights as plain records for the passes' draws; rebuilt each frame, its storage kept.
    std::vector<FrameLight> _frameLights;
    EventListenerCustom* _projectionListener = nullptr;
    PhysicsWorld* _physicsWorld = nullptr;
};

} // namespace kite
