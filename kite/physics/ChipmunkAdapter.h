#pragma once

#include "kite/physics/PhysicsMaterial.h"
#include "kite/runtime/Vec2.h"

#include <cstdint>
#include <functional>
#include <vector>

struct cpArbiter;
struct cpBody;
struct cpConstraint;
struct cpShape;
struct cpSpace;

namespace kite {

// Every call into the Chipmunk library goes through here, so the physics classes speak the engine's
// single-precision types and the library's version differences stay in one file. Functions that
// take points convert them field by field to the library's doubles.
class ChipmunkAdapter
{
public:
    // The static body every library shape rests on while its engine shape belongs to no body.
    static cpBody* sharedStaticBody();

    static cpShape* newCircle(cpBody* body, float radius, const Vec2& offset);
    // The points are clockwise, as the engine keeps them; the library receives them reversed.
    static cpShape* newPolygon(cpBody* body, const std::vector<Vec2>& clockwise);
    static cpShape* newSegment(cpBody* body, const Vec2& a, const Vec2& b, float border);
    static void freeShape(cpShape* shape);

    static float circleRadius(const cpShape* shape);
    static Vec2 circleOffset(const cpShape* shape);
    static void setCircle(cpShape* shape, float radius, const Vec2& offset);
    static void setPolygon(cpShape* shape, const std::vector<Vec2>& clockwise);
    static Vec2 segmentLocalA(const cpShape* shape);
    static Vec2 segmentLocalB(const cpShape* shape);
    // The end points in world space where the library placed them for the shape's body.
    static Vec2 segmentWorldA(cpShape* shape);
    static Vec2 segmentWorldB(cpShape* shape);
    static void setSegment(cpShape* shape, const Vec2& a, const Vec2& b);

    // A negative group keeps the library from colliding two shapes of the same group.
    static void setGroup(cpShape* shape, int group);
    static int group(const cpShape* shape);
    static void setElasticity(cpShape* shape, float elasticity);
    static void setFriction(cpShape* shape, float friction);
    // Wakes the body the shape is attached to, when it is a body that can sleep.
    static void wakeBody(cpShape* shape);
    static void attach(cpShape* shape, cpBody* body);
    // Whether the point in world space lies inside the shape.
    static bool contains(cpShape* shape, const Vec2& point);

    static float areaForCircle(float radius);
    static float momentForCircle(float mass, float radius, const Vec2& offset);
    // Positive for clockwise points.
    static float areaForPolygon(const Vec2* points, int count);
    static float momentForPolygon(float mass, const Vec2* points, int count, const Vec2& offset);
    static Vec2 centroidForPolygon(const Vec2* points, int count);

    // ---- bodies ----
    enum class BodyKind
    {
        DYNAMIC,
        // Moves with its velocity but is not pushed by collisions: a dynamic body of infinite mass.
        KINEMATIC,
        STATIC,
    };
    // What the engine adds to the library's integration, read at every step.
    struct VelocityRule
    {
        bool gravity = true;
        float velocityLimit = PHYSICS_INFINITY;
        float angularVelocityLimit = PHYSICS_INFINITY;
        // Set the first time the body was stopped for running away, so that it is told once.
        bool ranAway = false;
    };

    // The body's integration also stops it where the library would end the process (see
    // `stopIfRunaway`).
    static cpBody* newBody(float mass, float moment);
    // The library ends the process on a body whose motion is no longer finite, and a body moving
    // beyond the range of the engine's single-precision positions is lost to it anyway: a spring
    // far too stiff for its bodies, an impulse far too big for its mass. Such a body is stopped
    // where it stands, with one log line the first time. Run before each integration of its
    // position and after each step, for the readers of its velocity.
    static void stopIfRunaway(cpBody* body, float delta);
    static void freeBody(cpBody* body);
    // The rule must outlive the body; the body integrates its velocity through it from now on.
    static void setVelocityRule(cpBody* body, VelocityRule* rule);
    static BodyKind kind(const cpBody* body);
    // A dynamic body made kinematic keeps its velocity and spin: it stands for a dynamic body of
    // infinite mass, which moves on. A static body stops. Only while the body's space is unlocked.
    static void setKind(cpBody* body, BodyKind kind);
    static void setMass(cpBody* body, float mass);
    static void setMoment(cpBody* body, float moment);
    static float moment(const cpBody* body);
    static Vec2 position(const cpBody* body);
    static void setPosition(cpBody* body, const Vec2& position);
    static double angle(const cpBody* body);
    static void setAngle(cpBody* body, double angle);
    static Vec2 velocity(const cpBody* body);
    static void setVelocity(cpBody* body, const Vec2& velocity);
    static float angularVelocity(const cpBody* body);
    static void setAngularVelocity(cpBody* body, float velocity);
    static Vec2 force(const cpBody* body);
    static void setForce(cpBody* body, const Vec2& force);
    static float torque(const cpBody* body);
    static void setTorque(cpBody* body, float torque);
    static void applyForceAtWorldPoint(cpBody* body, const Vec2& force, const Vec2& point);
    static void applyImpulseAtWorldPoint(cpBody* body, const Vec2& impulse, const Vec2& point);
    static Vec2 velocityAtLocalPoint(const cpBody* body, const Vec2& point);
    static Vec2 velocityAtWorldPoint(const cpBody* body, const Vec2& point);
    static bool isSleeping(const cpBody* body);
    static void sleep(cpBody* body);
    static void activate(cpBody* body);
    static cpSpace* spaceOf(const cpBody* body);

    // ---- spaces ----
    // A space where nothing falls asleep by itself. Sleeping, and the library's work on it at every
    // step, starts with the first body put to sleep.
    static cpSpace* newSpace(const Vec2& gravity);
    static void freeSpace(cpSpace* space);
    // Takes every shape and body out of the space, ending every contact (its separation heard) in
    // one pass over them, where removing shapes one by one looks through every contact per shape:
    // linear in the contacts, where that is quadratic. The bodies and shapes are as new, to be
    // added to a space again. Only outside a step.
    static void emptySpace(cpSpace* space);
    static void setGravity(cpSpace* space, const Vec2& gravity);
    static void step(cpSpace* space, float delta);
    static bool isLocked(cpSpace* space);
    static void addBody(cpSpace* space, cpBody* body);
    static void removeBody(cpSpace* space, cpBody* body);
    static bool containsBody(cpSpace* space, cpBody* body);
    static void addShape(cpSpace* space, cpShape* shape);
    static void removeShape(cpSpace* space, cpShape* shape);
    static bool containsShape(cpSpace* space, cpShape* shape);
    // A static body's shapes keep their old place in the space's index until told it moved.
    static void reindexBody(cpSpace* space, cpBody* body);
    // Runs `callback(data)` once the current step or query ends; one call per key and step.
    static void afterStep(cpSpace* space, void (*callback)(void* data), void* key, void* data);

    // Queries over every shape of the space, in the library's order.
    static void
    segmentQuery(cpSpace* space, const Vec2& start, const Vec2& end,
                 const std::function<void(cpShape*, const Vec2& normal, float fraction)>& report);
    static void boxQuery(cpSpace* space, float left, float bottom, float right, float top,
                         const std::function<void(cpShape*)>& report);
    static void pointQuery(cpSpace* space, const Vec2& point,
                           const std::function<void(cpShape*)>& report);
    static cpShape* nearestShape(cpSpace* space, const Vec2& point);

    // ---- contacts ----
    // The space's answer to every pair of touching shapes; each function gets `data`.
    struct ContactHandler
    {
        void* data = nullptr;
        bool (*begin)(cpArbiter* arbiter, void* data) = nullptr;
        bool (*preSolve)(cpArbiter* arbiter, void* data) = nullptr;
        void (*postSolve)(cpArbiter* arbiter, void* data) = nullptr;
        void (*separate)(cpArbiter* arbiter, void* data) = nullptr;
    };
    // The handler must outlive the space. Its pre-solve and post-solve functions, which the library
    // calls for every touching pair at every step, are called only while `setSolveStages` wants
    // them (neither at first); the space answers true without them.
    static void installContactHandler(cpSpace* space, const ContactHandler* handler);
    static void setSolveStages(cpSpace* space, bool preSolve, bool postSolve);
    // The two shapes in the arbiter's own order, which its normal follows.
    static void arbiterShapes(cpArbiter* arbiter, cpShape*& a, cpShape*& b);
    static void* arbiterUserData(cpArbiter* arbiter);
    static void setArbiterUserData(cpArbiter* arbiter, void* data);
    static int contactCount(cpArbiter* arbiter);
    // Midway between the points the library keeps on each shape.
    static Vec2 contactPoint(cpArbiter* arbiter, int index);
    // From the first shape towards the second.
    static Vec2 contactNormal(cpArbiter* arbiter);
    static float arbiterRestitution(cpArbiter* arbiter);
    static void setArbiterRestitution(cpArbiter* arbiter, float restitution);
    static float arbiterFriction(cpArbiter* arbiter);
    static void setArbiterFriction(cpArbiter* arbiter, float friction);
    static Vec2 arbiterSurfaceVelocity(cpArbiter* arbiter);
    static void setArbiterSurfaceVelocity(cpArbiter* arbiter, const Vec2& velocity);
    // The pair is left alone until its shapes separate.
    static void ignore(cpArbiter* arbiter);

    // ---- shapes as the debug view sees them, in world space ----
    enum class ShapeKind
    {
        CIRCLE,
        SEGMENT,
        POLYGON,
    };
    static ShapeKind shapeKind(const cpShape* shape);
    static Vec2 circleWorldCenter(const cpShape* shape);
    static float segmentRadius(const cpShape* shape);
    static std::vector<Vec2> polygonWorldPoints(const cpShape* shape);
    static Vec2 localToWorld(const cpBody* body, const Vec2& point);

    // ---- constraints ----
    enum class ConstraintKind
    {
        PIN,
        SLIDE,
        PIVOT,
        GROOVE,
        DAMPED_SPRING,
        DAMPED_ROTARY_SPRING,
        ROTARY_LIMIT,
        RATCHET,
        GEAR,
        SIMPLE_MOTOR,
        OTHER,
    };
    // The numbers a constraint of some kind carries; each kind answers for its own.
    enum class ConstraintValue
    {
        MIN,
        MAX,
        DISTANCE,
        REST_LENGTH,
        REST_ANGLE,
        STIFFNESS,
        DAMPING,
        ANGLE,
        PHASE,
        RATCHET,
        RATIO,
        RATE,
    };
    // Points local to a body: the anchors on A and B, and the groove's ends on A.
    enum class ConstraintPoint
    {
        ANCHOR_A,
        ANCHOR_B,
        GROOVE_A,
        GROOVE_B,
    };

    static cpConstraint* newPivot(cpBody* a, cpBody* b, const Vec2& worldPivot);
    static cpConstraint* newPivot(cpBody* a, cpBody* b, const Vec2& anchorA, const Vec2& anchorB);
    static cpConstraint* newSlide(cpBody* a, cpBody* b, const Vec2& anchorA, const Vec2& anchorB,
                                  float min, float max);
    static cpConstraint* newPin(cpBody* a, cpBody* b, const Vec2& anchorA, const Vec2& anchorB);
    static cpConstraint* newDampedSpring(cpBody* a, cpBody* b, const Vec2& anchorA,
                                         const Vec2& anchorB, float restLength, float stiffness,
                                         float damping);
    static cpConstraint* newGroove(cpBody* a, cpBody* b, const Vec2& grooveA, const Vec2& grooveB,
                                   const Vec2& anchorB);
    static cpConstraint* newDampedRotarySpring(cpBody* a, cpBody* b, double restAngle,
                                               float stiffness, float damping);
    static cpConstraint* newRotaryLimit(cpBody* a, cpBody* b, float min, float max);
    static cpConstraint* newRatchet(cpBody* a, cpBody* b, float phase, float ratchet);
    static cpConstraint* newGear(cpBody* a, cpBody* b, float phase, float ratio);
    static cpConstraint* newSimpleMotor(cpBody* a, cpBody* b, float rate);
    static void freeConstraint(cpConstraint* constraint);

    static ConstraintKind constraintKind(const cpConstraint* constraint);
    // Whether the constraint works on angles alone, so that only the bodies' moments matter to it.
    static bool isAngular(const cpConstraint* constraint);
    static cpBody* constraintBodyA(const cpConstraint* constraint);
    static cpBody* constraintBodyB(const cpConstraint* constraint);
    static float maxForce(const cpConstraint* constraint);
    static void setMaxForce(cpConstraint* constraint, float force);
    static double errorBias(const cpConstraint* constraint);
    static void setErrorBias(cpConstraint* constraint, double bias);
    // Setters wake both bodies. A value the kind does not carry reads 0 and writes nothing.
    static float constraintValue(const cpConstraint* constraint, ConstraintValue value);
    static void setConstraintValue(cpConstraint* constraint, ConstraintValue value, float amount);
    static Vec2 constraintPoint(const cpConstraint* constraint, ConstraintPoint point);
    static void setConstraintPoint(cpConstraint* constraint, ConstraintPoint point,
                                   const Vec2& position);

    static void addConstraint(cpSpace* space, cpConstraint* constraint);
    static void removeConstraint(cpSpace* space, cpConstraint* constraint);
    static bool containsConstraint(cpSpace* space, cpConstraint* constraint);
    // Whether the solver can move the body along (mass) or around (moment).
    static bool canTranslate(const cpBody* body);
    static bool canRotate(const cpBody* body);
};

} // namespace kite
