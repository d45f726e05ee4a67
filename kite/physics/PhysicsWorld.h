#pragma once

#include "kite/physics/PhysicsBody.h"
#include "kite/physics/PhysicsRayCastInfo.h"
#include "kite/physics/PhysicsWorldHost.h"
#include "kite/runtime/Rect.h"
#include "kite/runtime/Vector.h"

#include <functional>
#include <vector>

struct cpSpace;

namespace kite {

class PhysicsShape;

// The simulation of one scene, stepped once a frame by the Director (or by the game through `step`).
// Beside the library's space it keeps the engine's view of it: the member bodies and the additions
// and removals that wait until the space may change, since the library refuses changes while it
// steps or answers a query.
class PhysicsWorld
{
public:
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

    // Adopts the body, taking it from its previous world first; it enters the space at the next
    // update or query.
    virtual void addBody(PhysicsBody* body);
    virtual void removeBody(PhysicsBody* body);
    virtual void removeBody(int tag);
    virtual void removeAllBodies();
    const Vector<PhysicsBody*>& getAllBodies() const { return _bodies; }
    PhysicsBody* getBody(int tag) const;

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

    // Time spent inside the library's steps, for benchmarks to set against the rest of a frame.
    struct StepStats
    {
        double librarySeconds = 0.0;
        int steps = 0;
    };
    const StepStats& getStepStats() const { return _stepStats; }
    void resetStepStats() { _stepStats = StepStats(); }

    // ---- for the bodies ----
    virtual void addShape(PhysicsShape* shape);
    virtual void removeShape(PhysicsShape* shape);
    virtual void addBodyOrDelay(PhysicsBody* body);
    virtual void removeBodyOrDelay(PhysicsBody* body);
    // Runs the change now, or right after the step or query that holds the space.
    void whenUnlocked(std::function<void()> change);
    // Whether the body's library body is in this world's space.
    bool isInSpace(const PhysicsBody* body) const;

protected:
    explicit PhysicsWorld(PhysicsWorldHost& scene)
        : _scene(scene)
    {
    }
    bool init();

    virtual void doAddBody(PhysicsBody* body);
    virtual void doRemoveBody(PhysicsBody* body);
    virtual void updateBodies();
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
    bool _autoStep = true;
    Vector<PhysicsBody*> _delayAddBodies;
    Vector<PhysicsBody*> _delayRemoveBodies;
    std::vector<std::function<void()>> _deferred;
    StepStats _stepStats;
};

} // namespace kite
