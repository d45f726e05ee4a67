#pragma once

#include "kite/physics/ChipmunkAdapter.h"
#include "kite/physics/PhysicsMaterial.h"
#include "kite/physics/PhysicsValueCheck.h"

#include <functional>
#include <new>
#include <vector>

struct cpConstraint;
struct cpSpace;

namespace kite {

class PhysicsBody;
class PhysicsWorld;

// Ties two bodies together through one or more library constraints. A joint is built outside any
// world, already listed by both its bodies; its constraints are made when a world first takes it
// in, since several kinds read where the bodies stand at that moment. Joints are not reference
// counted: a world deletes the joints it removes for good, and a body deletes the joints it still
// lists when it goes.
class PhysicsJoint
{
public:
    virtual ~PhysicsJoint() = 0;
    // Deletes the joint; the script handles that still name it, under its own class, are emptied
    // first. Every owner deletes joints through this.
    static void destroy(PhysicsJoint* joint);

    PhysicsBody* getBodyA() const { return _bodyA; }
    PhysicsBody* getBodyB() const { return _bodyB; }
    // The world whose space holds the joint's constraints; null while the joint waits or rests.
    PhysicsWorld* getWorld() const { return _world; }

    bool isEnabled() const { return _enabled; }
    // Takes the joint out of its world without deleting it, or back in.
    void setEnable(bool enable);
    bool isCollisionEnabled() const { return _collisionEnabled; }
    // Whether the two bodies may collide with each other; read by the world at every new contact.
    void setCollisionEnable(bool enable) { _collisionEnabled = enable; }
    // Leaves the world without being deleted; the bodies keep listing the joint.
    void removeFormWorld();
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    float getMaxForce() const { return _maxForce; }
    void setMaxForce(float force);

    // Builds the kind's constraints and appends them; false when the library makes none.
    virtual bool createConstraints() { return false; }

    // The library constraints, in the order they were made.
    const std::vector<cpConstraint*>& getConstraints() const { return _constraints; }

    // For tests that count deletions; null to stop.
    static void setDeletionObserver(std::function<void(PhysicsJoint*)> observer);

protected:
    PhysicsJoint() = default;
    bool init(PhysicsBody* bodyA, PhysicsBody* bodyB);

    // Allocates a kind and links it to both bodies; null, with a log line, for a missing body or
    // one body given twice. `kind` names the kind in the log lines of its setters.
    template <class Kind>
    static Kind* constructWith(PhysicsBody* bodyA, PhysicsBody* bodyB, const char* kind)
    {
        if (!acceptsBodies(bodyA, bodyB))
            return nullptr;
        Kind* joint = new (std::nothrow) Kind();
        if (joint)
        {
            joint->_kind = kind;
            joint->init(bodyA, bodyB);
        }
        return joint;
    }
    static bool acceptsBodies(PhysicsBody* bodyA, PhysicsBody* bodyB);

    // Appends a constraint the library made; false for the null it gives when it fails.
    bool adopt(cpConstraint* constraint);
    cpBody* libraryBodyA() const;
    cpBody* libraryBodyB() const;
    // The kinds' getters read their first constraint once it exists, their own fields before.
    cpConstraint* firstConstraint() const
    {
        return _constraints.empty() ? nullptr : _constraints.front();
    }
    float readValue(ChipmunkAdapter::ConstraintValue value, float stored) const;
    // One of PhysicsValueCheck's checks of a number.
    using ValueCheck = bool (*)(float value, const char* who, const char* what);
    // Stores the value and, once the constraint exists, writes it there too, when `check` accepts
    // it, as the kind's constructor does: the library ends the process on values it cannot solve.
    // A refused value changes nothing (and gives false); the check logs it under the kind's name.
    bool writeValue(ChipmunkAdapter::ConstraintValue value, float& stored, float amount,
                    ValueCheck check, const char* what);
    Vec2 readPoint(ChipmunkAdapter::ConstraintPoint point, const Vec2& stored) const;
    // The same for an anchor or groove end, checked by PhysicsValueCheck::anchor.
    bool writePoint(ChipmunkAdapter::ConstraintPoint point, Vec2& stored, const Vec2& position,
                    const char* what);
    // The distance between anchor A placed on body A and anchor B on body B, as they stand now.
    float anchorDistance(const Vec2& anchorA, const Vec2& anchorB) const;

private:
    // ---- the world's side ----
    friend class PhysicsWorld;

    // Readies the constraints the first time (limits, error bias); false when they cannot be made.
    // The world puts them into its space when their bodies are there to move them.
    bool initJoint();
    // The constraints the world manages: those made for the first take-in. A set appended later by
    // hand never enters a space.
    int getWorldConstraintCount() const { return _worldConstraintCount; }
    void setWorld(PhysicsWorld* world) { _world = world; }
    // The world that lists the joint: waiting to enter, in its space, or set aside.
    PhysicsWorld* getHomeWorld() const { return _home; }
    void setHomeWorld(PhysicsWorld* world) { _home = world; }
    bool isDestroyMarked() const { return _destroyMark; }
    void setDestroyMark(bool destroy) { _destroyMark = destroy; }
    // Whether the world left the constraints out of its space because the bodies cannot move them.
    bool isBenched() const { return _benched; }
    void setBenched(bool benched) { _benched = benched; }

    std::vector<cpConstraint*> _constraints;
    const char* _kind = "PhysicsJoint";
    PhysicsBody* _bodyA = nullptr;
    PhysicsBody* _bodyB = nullptr;
    PhysicsWorld* _world = nullptr;
    PhysicsWorld* _home = nullptr;
    bool _enabled = false;
    bool _collisionEnabled = true;
    bool _destroyMark = false;
    bool _benched = false;
    int _tag = 0;
    float _maxForce = PHYSICS_INFINITY;
    bool _constraintsPending = true;
    int _worldConstraintCount = 0;
};

} // namespace kite
