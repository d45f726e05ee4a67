#pragma once

#include "kite/physics/ChipmunkAdapter.h"
#include "kite/physics/PhysicsBody.h"
#include "kite/physics/PhysicsContact.h"
#include "kite/physics/PhysicsDebugDraw.h"
#include "kite/physics/PhysicsRayCastInfo.h"
#include "kite/physics/PhysicsWorldHost.h"
#include "kite/runtime/Rect.h"
#include "kite/runtime/Vector.h"

#include <functional>
#include <memory>
#include <vector>

struct cpArbiter;
struct cpShape;
struct cpSpace;

namespace kite {

class PhysicsJoint;
class PhysicsShape;

// The simulation of one scene, stepped once a frame by the Director (or by the game through `step`).
// Beside the library's space it keeps the engine's view of it: the member bodies and the additions
// and removals that wait until the space may change, since the library refuses changes while it
// steps or answers a query; the joints; the collision filter, which decides which shapes collide and
// which contacts the scene's contact listeners hear; and the optional debug view.
class PhysicsWorld
{
public:
    // What the debug view shows, as bits of the debug-draw mask.
    static constexpr int DEBUGDRAW_NONE = 0;
    static constexpr int DEBUGDRAW_SHAPE = 1;
    static constexpr int DEBUGDRAW_JOINT = 2;
    // Contacts are not drawn; the view itself is made.
    static constexpr int DEBUGDRAW_CONTACT = 4;
    static constexpr int DEBUGDRAW_ALL = DEBUGDRAW_SHAPE | DEBUGDRAW_JOINT | DEBUGDRAW_CONTACT;

    using RayCastCallback = std::function<bool(PhysicsWorld&, const PhysicsRayCastInfo&, void*)>;
    using QueryCallback = std::function<bool(PhysicsWorld&, PhysicsShape&, void*)>;

    // The world of a scene, owned by the scene; null on failure.
    static PhysicsWorld* construct(PhysicsWorldHost& scene);
    virtual ~PhysicsWorld();

    const Vec2& getGravity() const { return _gravity; }
    void setGravity(const Vec2& gravity);
    float getSpeed() const { return _speed; }
    // 0 freezes automatic steps; a negative speed is ignored.
    void setSpeed(float speed);
    int getUpdateRate() const { return _updateRate; }
    void setUpdateRate(int rate);
    int getSubsteps() const { return _substeps; }
    // More than one substep sets the update rate back to 1.
    void setSubsteps(int substeps);
    // The scene that owns the world.
    Scene* getScene() const { return _scene.getPhysicsScene(); }
    bool isAutoStep() const { return _autoStep; }
    void setAutoStep(bool autoStep) { _autoStep = autoStep; }
    int getDebugDrawMask() const { return _debugDrawMask; }
    // 0 takes the debug view out of the scene at once.
    void setDebugDrawMask(int mask);
    PhysicsDebugDraw* getDebugDraw() const { return _debugDraw.get(); }

    // Adopts the body, taking it from its previous world first; it enters the space at the next
    // update or query. A world that holds its limit of bodies already refuses it, and leaves it
    // where it was.
    virtual void addBody(PhysicsBody* body);
    // How many bodies the world holds at most, so that a script adding bodies in a loop cannot grow
    // a world's memory and step time without bound (100,000 boxes take most of a second a step).
    // The first refusal at each limit is logged. A limit below the bodies held keeps them.
    static constexpr int kDefaultBodyLimit = 20000;
    void setBodyLimit(int limit);
    int getBodyLimit() const { return _bodyLimit; }
    virtual void removeBody(PhysicsBody* body);
    virtual void removeBody(int tag);
    virtual void removeAllBodies();
    const Vector<PhysicsBody*>& getAllBodies() const { return _bodies; }
    PhysicsBody* getBody(int tag) const;

    // The joint enters the space at the next update; a joint already here or on its way is left
    // as it is.
    virtual void addJoint(PhysicsJoint* joint);
    // Deletes the joint once it is out of the space, unless `destroy` is false: the joint then
    // stays with its bodies and may come back. A joint still waiting to enter is only stopped from
    // entering, and only without `destroy`.
    virtual void removeJoint(PhysicsJoint* joint, bool destroy = true);
    virtual void removeAllJoints(bool destroy = true);
    // The joints whose constraints are in the space, in the order they entered.
    const std::vector<PhysicsJoint*>& getAllJoints() const { return _joints; }

    // Set when a node with a body in this world moved, turned or scaled.
    void setUpdateBodyTransform(bool update) { _updateBodyTransform = update; }
    bool isUpdateBodyTransform() const { return _updateBodyTransform; }

    // The Director's call, once a frame; `userCall` steps once by exactly `delta`.
    virtual void update(float delta, bool userCall = false);
    // For games that step by hand: nothing while auto-step is on.
    void step(float delta);

    // Each callback returns false to stop its query; a query run inside another's callback leaves
    // the outer one going.
    void rayCast(const RayCastCallback& callback, const Vec2& start, const Vec2& end, void* data);
    void queryRect(const QueryCallback& callback, const Rect& rect, void* data);
    void queryPoint(const QueryCallback& callback, const Vec2& point, void* data);
    Vector<PhysicsShape*> getShapes(const Vec2& point) const;
    PhysicsShape* getShape(const Vec2& point) const;

    // ---- for the bodies ----
    virtual void addShape(PhysicsShape* shape);
    virtual void removeShape(PhysicsShape* shape);
    virtual void addBodyOrDelay(PhysicsBody* body);
    virtual void removeBodyOrDelay(PhysicsBody* body);
    // Runs the change now, or right after the step or query that holds the space.
    void whenUnlocked(std::function<void()> change);
    // Whether the body's library body is in this world's space.
    bool isInSpace(const PhysicsBody* body) const;

    // ---- for the joints ----
    // Drops every mention of a joint that is going away, and its constraints from the space.
    void forgetJoint(PhysicsJoint* joint);

protected:
    explicit PhysicsWorld(PhysicsWorldHost& scene)
        : _scene(scene)
    {
    }
    bool init();

    virtual void doAddBody(PhysicsBody* body);
    virtual void doRemoveBody(PhysicsBody* body);
    virtual void updateBodies();
    virtual void doRemoveJoint(PhysicsJoint* joint);
    virtual void updateJoints();
    virtual void debugDraw();
    // Takes out the joints of a body that leaves: those in the space or waiting for it are deleted,
    // those set aside stay with their bodies in no world.
    void removeJointsOf(PhysicsBody* body);
    // Keeps a joint removed without being deleted, so that it can be enabled back into this world.
    void setAside(PhysicsJoint* joint);
    // Puts into the space the constraints of the joints taken in whose bodies the solver can move,
    // and leaves out (or takes out) the others, which the library would stop on: those with a body
    // outside this space, and those whose bodies are neither free to move nor to turn as the
    // constraint needs. Run after every take-in and before every step.
    void settleJointConstraints();

    // The filter and the contact events; each returns whether the pair takes effect. A new pair
    // gets its contact only when it is heard.
    virtual bool collisionBeginCallback(cpArbiter* arbiter, PhysicsShape& shapeA,
                                        PhysicsShape& shapeB);
    virtual bool collisionPreSolveCallback(PhysicsContact& contact);
    virtual void collisionPostSolveCallback(PhysicsContact& contact);
    virtual void collisionSeparateCallback(PhysicsContact& contact);
    void dispatchContact(PhysicsContact& contact, PhysicsContact::EventCode eventCode);
    static bool onContactBegin(cpArbiter* arbiter, void* world);
    static bool onContactPreSolve(cpArbiter* arbiter, void* world);
    static void onContactPostSolve(cpArbiter* arbiter, void* world);
    static void onContactSeparate(cpArbiter* arbiter, void* world);
    static PhysicsShape* engineShape(cpShape* shape);
    // Brings nodes' transforms into their bodies and applies the waiting additions and removals.
    void applyPendingBodies();
    void stepSpace(float delta);
    static void runDeferred(void* world);

    PhysicsWorldHost& _scene;
    Vec2 _gravity = Vec2(0.0f, -98.0f);
    float _speed = 1.0f;
    int _updateRate = 1;
    int _updateCount = 0;
    float _accumulatedTime = 0.0f;
    int _substeps = 1;
    cpSpace* _space = nullptr;
    bool _updateBodyTransform = false;
    Vector<PhysicsBody*> _bodies;
    int _bodyLimit = kDefaultBodyLimit;
    bool _bodyLimitTold = false;
    bool _autoStep = true;
    Vector<PhysicsBody*> _delayAddBodies;
    Vector<PhysicsBody*> _delayRemoveBodies;
    std::vector<std::function<void()>> _deferred;
    std::vector<PhysicsJoint*> _joints;
    std::vector<PhysicsJoint*> _delayAddJoints;
    std::vector<PhysicsJoint*> _delayRemoveJoints;
    // Joints removed without being deleted; they live on with their bodies.
    std::vector<PhysicsJoint*> _setAsideJoints;
    int _debugDrawMask = DEBUGDRAW_NONE;
    std::unique_ptr<PhysicsDebugDraw> _debugDraw;
    ChipmunkAdapter::ContactHandler _contactHandler;
    // Set while the world is deleted: its listeners hear nothing of the contacts that end then.
    bool _destroying = false;
    // Whether any listener hears pre-solve and post-solve events, asked before every step: the
    // space calls the world at those stages only while one does.
    bool _hearPreSolve = false;
    bool _hearPostSolve = false;
};

} // namespace kite
