#pragma once

#include "kite/runtime/AffineTransform.h"
#include "kite/runtime/Color3B.h"
#include "kite/runtime/Mat4.h"
#include "kite/runtime/Quaternion.h"
#include "kite/runtime/Rect.h"
#include "kite/runtime/Ref.h"
#include "kite/runtime/Size.h"
#include "kite/events/TimerTargetSelector.h"
#include "kite/runtime/Vec2.h"
#include "kite/runtime/Vec3.h"
#include "kite/runtime/Vector.h"

#include <cstdint>
#include <functional>
#include <string>

namespace kite {

class Action;
class ActionManager;
class Component;
class ComponentContainer;
struct NodeServices;
class EventDispatcher;
class GLProgram;
class GLProgramState;
class GLViewHolder;
class PhysicsBody;
class Renderer;
class Scene;
class SceneSwitch;
class Scheduler;
class Touch;

// The scene-graph node: a transform in its parent's space, an ordered list of children, and a place
// in the running scene's life cycle (timers, actions and listeners run only while it is running).
// Every visible object derives from it.
class Node : public Ref
{
public:
    // Visit flags a parent hands its children: a transform or a content size on the path changed.
    static constexpr uint32_t TRANSFORM_DIRTY_BIT = 1;
    static constexpr uint32_t CONTENT_SIZE_DIRTY_BIT = 2;
    // The deepest a tree may grow, in levels from its root: entering, visiting, cleaning up and
    // destroying a tree walk it recursively, and a deeper one would overflow the stack.
    static constexpr int MAX_TREE_DEPTH = 1024;

    static Node* create();
    ~Node() override;

    virtual std::string getDescription() const;

    // ---- orders ----
    virtual void setLocalZOrder(int localZOrder);
    virtual void setZOrder(int localZOrder) { setLocalZOrder(localZOrder); }
    // Stores the order only: no re-sort of the parent, no notice to the dispatcher.
    virtual void storeLocalZOrder(int localZOrder) { _localZOrder = localZOrder; }
    virtual int getLocalZOrder() const { return _localZOrder; }
    virtual int getZOrder() const { return getLocalZOrder(); }
    virtual void setGlobalZOrder(float globalZOrder);
    virtual float getGlobalZOrder() const { return _globalZOrder; }
    void setOrderOfArrival(int orderOfArrival) { _orderOfArrival = orderOfArrival; }
    int getOrderOfArrival() const { return _orderOfArrival; }

    // ---- transform values (angles in degrees; a positive Z angle turns clockwise) ----
    virtual void setScaleX(float scaleX);
    virtual float getScaleX() const { return _scaleX; }
    virtual void setScaleY(float scaleY);
    virtual float getScaleY() const { return _scaleY; }
    virtual void setScaleZ(float scaleZ);
    virtual float getScaleZ() const { return _scaleZ; }
    virtual void setScale(float scale);
    virtual float getScale() const { return _scaleX; }
    virtual void setScale(float scaleX, float scaleY);

    virtual void setPosition(const Vec2& position) { setPosition(position.x, position.y); }
    // Fractions of the parent's content size; the position follows at the next visit.
    virtual void setNormalizedPosition(const Vec2& position);
    virtual const Vec2& getPosition() const { return _position; }
    virtual const Vec2& getNormalizedPosition() const { return _normalizedPosition; }
    virtual void setPosition(float x, float y);
    virtual void getPosition(float* x, float* y) const;
    virtual void setPositionX(float x) { setPosition(x, _position.y); }
    virtual float getPositionX() const { return _position.x; }
    virtual void setPositionY(float y) { setPosition(_position.x, y); }
    virtual float getPositionY() const { return _position.y; }
    virtual void setPosition3D(const Vec3& position);
    virtual Vec3 getPosition3D() const { return Vec3(_position.x, _position.y, _positionZ); }
    virtual void setPositionZ(float positionZ);
    virtual void setVertexZ(float vertexZ) { setPositionZ(vertexZ); }
    virtual float getPositionZ() const { return _positionZ; }
    virtual float getVertexZ() const { return getPositionZ(); }

    virtual void setSkewX(float skewX);
    virtual float getSkewX() const { return _skewX; }
    virtual void setSkewY(float skewY);
    virtual float getSkewY() const { return _skewY; }

    virtual void setAnchorPoint(const Vec2& anchorPoint);
    virtual const Vec2& getAnchorPoint() const { return _anchorPoint; }
    virtual const Vec2& getAnchorPointInPoints() const { return _anchorPointInPoints; }
    virtual void setContentSize(const Size& contentSize);
    virtual const Size& getContentSize() const { return _contentSize; }

    virtual void setVisible(bool visible);
    virtual bool isVisible() const { return _visible; }

    virtual void setRotation(float rotation);
    virtual float getRotation() const { return _rotationSkewX; }
    virtual void setRotation3D(const Vec3& rotation);
    virtual Vec3 getRotation3D() const { return Vec3(_rotationX, _rotationY, _rotationSkewX); }
    virtual void setRotationQuat(const Quaternion& quat);
    virtual Quaternion getRotationQuat() const { return _rotationQuat; }
    virtual void setRotationSkewX(float rotationX);
    virtual void setRotationX(float rotationX) { setRotationSkewX(rotationX); }
    virtual float getRotationSkewX() const { return _rotationSkewX; }
    virtual float getRotationX() const { return getRotationSkewX(); }
    virtual void setRotationSkewY(float rotationY);
    virtual void setRotationY(float rotationY) { setRotationSkewY(rotationY); }
    virtual float getRotationSkewY() const { return _rotationSkewY; }
    virtual float getRotationY() const { return getRotationSkewY(); }

    virtual void ignoreAnchorPointForPosition(bool ignore);
    virtual bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

    // ---- children ----
    // A child that already has a parent is refused with a log line.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual Node* getChildByTag(int tag) const;
    virtual Node* getChildByName(const std::string& name) const;
    // Calls back every node the pattern names ("a/b", "//b" for any depth, "b/.." one level up; each
    // level an ECMAScript regular expression matched in full) until the callback answers true. An
    // empty callback or a pattern that is not a valid expression is refused with a log line.
    virtual void enumerateChildren(const std::string& name,
                                   const std::function<bool(Node*)>& callback) const;
    virtual Vector<Node*>& getChildren() { return _children; }
    virtual const Vector<Node*>& getChildren() const { return _children; }
    virtual ssize_t getChildrenCount() const { return _children.size(); }
    virtual void setParent(Node* parent);
    virtual Node* getParent() { return _parent; }
    virtual const Node* getParent() const { return _parent; }
    virtual void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // Restamps and re-sorts without checking that `child` is one of the children; null is refused
    // with a log line.
    virtual void reorderChild(Node* child, int localZOrder);
    virtual void sortAllChildren();

    // ---- identification and user data ----
    virtual int getTag() const { return _tag; }
    virtual void setTag(int tag) { _tag = tag; }
    virtual std::string getName() const { return _name; }
    virtual void setName(const std::string& name);
    virtual void* getUserData() { return _userData; }
    virtual const void* getUserData() const { return _userData; }
    virtual void setUserData(void* userData) { _userData = userData; }
    virtual Ref* getUserObject() { return _userObject; }
    virtual const Ref* getUserObject() const { return _userObject; }
    virtual void setUserObject(Ref* userObject);

    // ---- shader program ----
    // Takes the program's shared state, unless the current state already uses that program.
    virtual void setGLProgram(GLProgram* glProgram);
    GLProgram* getGLProgram() const;
    virtual void setGLProgramState(GLProgramState* glProgramState);
    GLProgramState* getGLProgramState() const { return _glProgramState; }

    // ---- life cycle ----
    virtual bool isRunning() const { return _running; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    virtual void onExitTransitionDidStart();
    // Stops the node's actions, timers and update for good, then cleans up the children.
    virtual void cleanup();
    void setOnEnterCallback(const std::function<void()>& callback) { _onEnterCallback = callback; }
    void setOnExitCallback(const std::function<void()>& callback) { _onExitCallback = callback; }
    void setonEnterTransitionDidFinishCallback(const std::function<void()>& callback)
    {
        _onEnterTransitionDidFinishCallback = callback;
    }
    void setonExitTransitionDidStartCallback(const std::function<void()>& callback)
    {
        _onExitTransitionDidStartCallback = callback;
    }

    // ---- visit and draw ----
    // Queues render commands; nothing in a plain node.
    virtual void draw(Renderer* renderer, const Mat4& transform, uint32_t flags);
    virtual void draw();
    // Refreshes the world matrix when needed, then visits the children behind, draws, and visits the rest.
    virtual void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);
    virtual void visit();
    // The scene at the root of this node's tree; null for a detached node or a scene itself.
    virtual Scene* getScene() const;
    virtual Rect getBoundingBox() const;
    virtual Rect boundingBox() const { return getBoundingBox(); }
    // Whether the camera of the pass the renderer draws for (if any) sees this node.
    bool isVisitableByVisitingCamera(const Renderer* renderer) const;
    virtual void setCameraMask(unsigned short mask, bool applyChildren = true);
    unsigned short getCameraMask() const { return _cameraMask; }

    // ---- services ----
    virtual void setEventDispatcher(EventDispatcher* dispatcher);
    virtual EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
    virtual void setActionManager(ActionManager* actionManager);
    virtual ActionManager* getActionManager() { return _actionManager; }
    virtual const ActionManager* getActionManager() const { return _actionManager; }
    // Starts the action on this node; paused until the node runs.
    virtual Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag);
    ssize_t getNumberOfRunningActions() const;
    virtual void setScheduler(Scheduler* scheduler);
    virtual Scheduler* getScheduler() { return _scheduler; }
    virtual const Scheduler* getScheduler() const { return _scheduler; }
    bool isScheduled(SchedulerSelector selector) const;
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void scheduleUpdateWithPriorityLua(int handler, int priority);
    void unscheduleUpdate();
    void schedule(SchedulerSelector selector);
    void schedule(SchedulerSelector selector, float interval);
    void schedule(SchedulerSelector selector, float interval, uint32_t repeat, float delay);
    void unschedule(SchedulerSelector selector);
    void unscheduleAllCallbacks();
    virtual void resume();
    virtual void pause();
    // Per-frame hook: the script's update handler, then the components.
    virtual void update(float delta);
    virtual void updateTransform();

    // ---- matrices and spaces ----
    virtual const Mat4& getNodeToParentTransform() const;
    virtual AffineTransform getNodeToParentAffineTransform() const;
    // Keeps the given matrix until a transform setter marks the node again.
    virtual void setNodeToParentTransform(const Mat4& transform);
    virtual AffineTransform nodeToParentTransform() const
    {
        return getNodeToParentAffineTransform();
    }
    virtual const Mat4& getParentToNodeTransform() const;
    virtual AffineTransform getParentToNodeAffineTransform() const;
    virtual AffineTransform parentToNodeTransform() const
    {
        return getParentToNodeAffineTransform();
    }
    virtual Mat4 getNodeToWorldTransform() const;
    virtual AffineTransform getNodeToWorldAffineTransform() const;
    virtual AffineTransform nodeToWorldTransform() const { return getNodeToWorldAffineTransform(); }
    virtual Mat4 getWorldToNodeTransform() const;
    virtual AffineTransform getWorldToNodeAffineTransform() const;
    virtual AffineTransform worldToNodeTransform() const { return getWorldToNodeAffineTransform(); }
    // With null, stops using the additional matrix.
    void setAdditionalTransform(const Mat4* additionalTransform);
    void setAdditionalTransform(const AffineTransform& additionalTransform);
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // The touch's location in this node's space; a null touch is refused with a log line and (0, 0).
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;

    // ---- components ----
    virtual bool addComponent(Component* component);
    virtual bool removeComponent(const std::string& name);
    virtual bool removeComponent(Component* component);
    virtual void removeAllComponents();
    Component* getComponent(const std::string& name);

    // ---- physics ----
    void setPhysicsBody(PhysicsBody* body);
    PhysicsBody* getPhysicsBody() const { return _physicsBody; }
    void removeFromPhysicsWorld();
    // Pushes node poses into their bodies over the subtree, before the world steps.
    virtual void updatePhysicsBodyTransform(const Mat4& parentTransform, uint32_t parentFlags,
                                            float parentScaleX, float parentScaleY);

    // ---- colour and opacity ----
    virtual uint8_t getOpacity() const { return _realOpacity; }
    virtual uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void setOpacity(uint8_t opacity);
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual bool isCascadeOpacityEnabled() const { return _cascadeOpacityEnabled; }
    virtual void setCascadeOpacityEnabled(bool enabled);
    virtual const Color3B& getColor() const { return _realColor; }
    virtual const Color3B& getDisplayedColor() const { return _displayedColor; }
    virtual void setColor(const Color3B& color);
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual bool isCascadeColorEnabled() const { return _cascadeColorEnabled; }
    virtual void setCascadeColorEnabled(bool enabled);
    virtual void setOpacityModifyRGB(bool) {}
    virtual bool isOpacityModifyRGB() const { return false; }

    virtual bool init() { return true; }

protected:
    // A body turns about the node's centre, so a node carrying one keeps this anchor.
    static constexpr Vec2 BODY_ANCHOR{0.5f, 0.5f};

    Node();
    // Made with the given services rather than the installed ones (see NodeServices).
    explicit Node(const NodeServices& services);

    virtual void updateCascadeOpacity();
    virtual void disableCascadeOpacity();
    virtual void updateCascadeColor();
    virtual void disableCascadeColor();
    // Subclasses refresh their vertex colours here.
    virtual void updateColor() {}
    // The displayed opacity or colour: the node's own scaled by what its parent displays, then
    // updateColor. What is handed on below is up to the caller.
    void applyParentOpacity(uint8_t parentOpacity);
    void applyParentColor(const Color3B& parentColor);
    // What the parent passes down: its displayed value when it cascades, else full.
    uint8_t opacityFromParent() const;
    Color3B colorFromParent() const;
    // The cascade of a child just added: the same values a full cascade from this node gives,
    // without walking the children that have them already.
    void cascadeOpacityIntoAdded(Node* child);
    void cascadeColorIntoAdded(Node* child);
    // Whether this node's updateDisplayedOpacity and updateDisplayedColor, while it cascades,
    // hand their values to that child: every child, unless a subclass passes them to a few only.
    virtual bool handsDisplayedValuesTo(const Node*) const { return true; }

    // Start of every visit: applies the body's and the normalized position, refreshes the world
    // matrix when the flags ask, and returns the flags for the children.
    uint32_t processParentFlags(const Mat4& parentTransform, uint32_t parentFlags);
    // The world matrix: the parent's times the local one.
    void updateModelViewTransform(const Mat4& parentTransform);
    // The middle of a visit: the children behind the node, its own draw when the visiting camera
    // sees it, then the other children, all under this node's model-view transform.
    void visitChildrenAndSelf(Renderer* renderer, uint32_t flags);
    // Asks for the lines a visit of this node will read, a few children ahead of it: the first
    // (the virtual table and the visit flags) and those from the per-frame members at the end on,
    // into the first members of a drawing subclass (a sprite's command and quad).
    void prefetchForVisit() const;
    // Prefetches for the visit of the child a few places after `index`, when there is one.
    void prefetchChildAfter(ssize_t index) const;

    // Marks the local matrix, its inverse and the next visit dirty.
    void markTransformDirty();
    // The same, and tells the physics world its bodies must follow the node.
    void markTransformAndBodyDirty();
    // Called at the end of each setter of position (X and Y, Z), scale (X, Y, both), skew, rotation
    // (Z, skew X and Y), anchor point and visibility, also when the value stayed the same, while
    // _transformSetHookArmed: a sprite marks its quad for re-placing here, and arms the hook only
    // while it is not marked already, so that most setters cost one test of a flag.
    virtual void onTransformSet() {}
    void notifyTransformSet()
    {
        if (_transformSetHookArmed)
            onTransformSet();
    }

    // Exit, leave the physics world, optional cleanup, forget the parent; the caller erases the child.
    void detachChild(Node* child, bool cleanup);
    void addChildHelper(Node* child, int localZOrder, int tag, const std::string& name,
                        bool setTag);
    // Why addChild would refuse the child, or null when it may take it: a child must be in no
    // children list, not this node or one of its ancestors, and leave the tree within
    // MAX_TREE_DEPTH levels.
    const char* adoptionRefusal(const Node* child) const;
    // adoptionRefusal, with the refusal logged after `operation`.
    bool canAdopt(const Node* child, const char* operation) const;
    // Levels of the subtree below and including the node.
    static int subtreeHeight(const Node* node);
    // For a child just given this node as parent: joins the scene's physics world, enters when
    // this node runs, and takes the cascaded colour and opacity.
    void finishAddingChild(Node* child);
    // The order of siblings: local Z order, then arrival.
    static bool isBefore(const Node* a, const Node* b);
    void updateRotationQuat();
    void updateRotation3D();
    void pullPhysicsPose(const Mat4& parentTransform, uint32_t parentFlags);
    void sendScriptNodeEvent(int action);

    // What a position change reads and writes, near the object's start, which the virtual call
    // reads anyway: a game moving thousands of sprites from script touches little else of each
    // node between frames.
    Vec2 _position;
    mutable bool _transformDirty = true;
    mutable bool _inverseDirty = true;
    bool _transformUpdated = true;
    bool _usingNormalizedPosition = false;
    bool _transformSetHookArmed = false;
    PhysicsBody* _physicsBody = nullptr;
    // What every visit asks first, on the same line.
    bool _running = false;
    bool _visible = true;
    bool _ignoreAnchorPointForPosition = false;
    bool _reorderChildDirty = false;
    bool _updateTransformFromPhysics = true;
    unsigned short _cameraMask = 1;

    // What a visit seldom reads.
    float _rotationX = 0.0f;
    float _rotationY = 0.0f;
    Vec2 _normalizedPosition;
    bool _normalizedPositionDirty = false;
    Vec2 _anchorPoint;
    mutable Mat4 _inverse;
    Mat4 _additionalTransform;
    Node* _parent = nullptr;
    // Whether a parent's children list holds this node. It follows the list, not `_parent`, which
    // setParent may change alone, so a node stays in one list whatever its parent field says.
    bool _inChildrenList = false;
    // Set while the parent detaches this node, so that an exit handler removing it again does not
    // start over.
    bool _detaching = false;
    // The narrow ways up to the frame loop this node was made with; null where none runs.
    SceneSwitch* _sceneSwitch;
    GLViewHolder* _glViewHolder;
    int _tag = -1;
    std::string _name;
    size_t _hashOfName = 0;
    void* _userData = nullptr;
    Ref* _userObject = nullptr;
    int _orderOfArrival = 0;
    Scheduler* _scheduler;
    ActionManager* _actionManager;
    EventDispatcher* _eventDispatcher;
    bool _isTransitionFinished = false;
    int _updateScriptHandler = 0;
    int _scriptType = 0;
    ComponentContainer* _componentContainer = nullptr;
    float _physicsScaleStartX = 1.0f;
    float _physicsScaleStartY = 1.0f;
    float _physicsRotation = 0.0f;
    bool _physicsTransformDirty = true;
    uint8_t _displayedOpacity = 255;
    uint8_t _realOpacity = 255;
    Color3B _displayedColor = Color3B::WHITE;
    Color3B _realColor = Color3B::WHITE;
    bool _cascadeColorEnabled = false;
    bool _cascadeOpacityEnabled = false;
    std::function<void()> _onEnterCallback;
    std::function<void()> _onExitCallback;
    std::function<void()> _onEnterTransitionDidFinishCallback;
    std::function<void()> _onExitTransitionDidStartCallback;

    // What every visit of a moved node reads and writes, together at the object's end, where a
    // drawing subclass starts its own per-frame members (see prefetchForVisit): a frame walks
    // thousands of nodes that no cache holds from the frame before, and a few neighbouring lines
    // arrive sooner than as many scattered ones.
    Quaternion _rotationQuat;
    float _rotationSkewX = 0.0f;
    float _rotationSkewY = 0.0f;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    float _scaleZ = 1.0f;
    float _positionZ = 0.0f;
    float _skewX = 0.0f;
    float _skewY = 0.0f;
    Vec2 _anchorPointInPoints;
    Size _contentSize;
    bool _contentSizeDirty = true;
    // Whether _transform, once clean, only moves: no turn, scale, skew or added matrix.
    mutable bool _transformIsTranslation = false;
    bool _useAdditionalTransform = false;
    int _localZOrder = 0;
    float _globalZOrder = 0.0f;
    Vector<Node*> _children;
    GLProgramState* _glProgramState = nullptr;
    // Caches rebuilt on demand by the const getters.
    mutable Mat4 _transform;
    // Last, next to where a drawing subclass's command reads it from.
    Mat4 _modelViewTransform;

    // Stamps children as they are added or reordered; starts at 1.
    static int s_globalOrderOfArrival;
};

} // namespace kite
