/*
 * Creates the library's constraints, and reads and writes their numbers and points through two
 * tables instead of one function per kind and property. A read or write first asks constraintKind
 * what the constraint is, then looks for the row with that kind and property, and calls the
 * library accessor found there. A missing row means the kind does not carry the property. A
 * constraint is created for two bodies, added to a space, and has to be removed from it before it
 * is freed.
 */
#include "kite/physics/ChipmunkAdapter.h"
#include "kite/physics/ChipmunkVectors.h"

#include <chipmunk/chipmunk.h>

#include <cmath>

namespace kite {

namespace {

using Kind = ChipmunkAdapter::ConstraintKind;
using Value = ChipmunkAdapter::ConstraintValue;
using Point = ChipmunkAdapter::ConstraintPoint;

using chipmunk_vectors::toEngine;
using chipmunk_vectors::toLibrary;

// Which library accessors answer for each value of each kind.
struct ValueAccess
{
    Kind kind;
    Value value;
    cpFloat (*get)(const cpConstraint*);
    void (*set)(cpConstraint*, cpFloat);
};

// The library's accessors end the process when given a constraint of another kind, so a row's kind
// must match its functions. Pivots and grooves have no row, as they carry none of these numbers.
// To support a new value, add a row here; the lookup needs no change.
const ValueAccess kValueAccess[] = {
    {Kind::SLIDE, Value::MIN, cpSlideJointGetMin, cpSlideJointSetMin},
    {Kind::SLIDE, Value::MAX, cpSlideJointGetMax, cpSlideJointSetMax},
    {Kind::PIN, Value::DISTANCE, cpPinJointGetDist, cpPinJointSetDist},
    {Kind::DAMPED_SPRING, Value::REST_LENGTH, cpDampedSpringGetRestLength,
     cpDampedSpringSetRestLength},
    {Kind::DAMPED_SPRING, Value::STIFFNESS, cpDampedSpringGetStiffness, cpDampedSpringSetStiffness},
    {Kind::DAMPED_SPRING, Value::DAMPING, cpDampedSpringGetDamping, cpDampedSpringSetDamping},
    {Kind::DAMPED_ROTARY_SPRING, Value::REST_ANGLE, cpDampedRotarySpringGetRestAngle,
     cpDampedRotarySpringSetRestAngle},
    {Kind::DAMPED_ROTARY_SPRING, Value::STIFFNESS, cpDampedRotarySpringGetStiffness,
     cpDampedRotarySpringSetStiffness},
    {Kind::DAMPED_ROTARY_SPRING, Value::DAMPING, cpDampedRotarySpringGetDamping,
     cpDampedRotarySpringSetDamping},
    {Kind::ROTARY_LIMIT, Value::MIN, cpRotaryLimitJointGetMin, cpRotaryLimitJointSetMin},
    {Kind::ROTARY_LIMIT, Value::MAX, cpRotaryLimitJointGetMax, cpRotaryLimitJointSetMax},
    {Kind::RATCHET, Value::ANGLE, cpRatchetJointGetAngle, cpRatchetJointSetAngle},
    {Kind::RATCHET, Value::PHASE, cpRatchetJointGetPhase, cpRatchetJointSetPhase},
    {Kind::RATCHET, Value::RATCHET, cpRatchetJointGetRatchet, cpRatchetJointSetRatchet},
    {Kind::GEAR, Value::PHASE, cpGearJointGetPhase, cpGearJointSetPhase},
    {Kind::GEAR, Value::RATIO, cpGearJointGetRatio, cpGearJointSetRatio},
    {Kind::SIMPLE_MOTOR, Value::RATE, cpSimpleMotorGetRate, cpSimpleMotorSetRate},
};

struct PointAccess
{
    Kind kind;
    Point point;
    cpVect (*get)(const cpConstraint*);
    void (*set)(cpConstraint*, cpVect);
};

// A groove has no ANCHOR_A row: on body A it has the two ends of the groove instead. Angular kinds
// have no points at all.
const PointAccess kPointAccess[] = {
    {Kind::PIN, Point::ANCHOR_A, cpPinJointGetAnchorA, cpPinJointSetAnchorA},
    {Kind::PIN, Point::ANCHOR_B, cpPinJointGetAnchorB, cpPinJointSetAnchorB},
    {Kind::SLIDE, Point::ANCHOR_A, cpSlideJointGetAnchorA, cpSlideJointSetAnchorA},
    {Kind::SLIDE, Point::ANCHOR_B, cpSlideJointGetAnchorB, cpSlideJointSetAnchorB},
    {Kind::PIVOT, Point::ANCHOR_A, cpPivotJointGetAnchorA, cpPivotJointSetAnchorA},
    {Kind::PIVOT, Point::ANCHOR_B, cpPivotJointGetAnchorB, cpPivotJointSetAnchorB},
    {Kind::DAMPED_SPRING, Point::ANCHOR_A, cpDampedSpringGetAnchorA, cpDampedSpringSetAnchorA},
    {Kind::DAMPED_SPRING, Point::ANCHOR_B, cpDampedSpringGetAnchorB, cpDampedSpringSetAnchorB},
    {Kind::GROOVE, Point::ANCHOR_B, cpGrooveJointGetAnchorB, cpGrooveJointSetAnchorB},
    {Kind::GROOVE, Point::GROOVE_A, cpGrooveJointGetGrooveA, cpGrooveJointSetGrooveA},
    {Kind::GROOVE, Point::GROOVE_B, cpGrooveJointGetGrooveB, cpGrooveJointSetGrooveB},
};

// Null when the kind does not carry the value, which the callers turn into a read of 0 or a write
// that does nothing. For a gear, RATIO finds its row, while STIFFNESS runs through the table and
// gives null.
const ValueAccess* findValue(const cpConstraint* constraint, Value value)
{
    const Kind kind = ChipmunkAdapter::constraintKind(constraint);
    for (const ValueAccess& access : kValueAccess)
    {
        if (access.kind == kind && access.value == value)
            return &access;
    }
    return nullptr;
}

const PointAccess* findPoint(const cpConstraint* constraint, Point point)
{
    const Kind kind = ChipmunkAdapter::constraintKind(constraint);
    for (const PointAccess& access : kPointAccess)
    {
        if (access.kind == kind && access.point == point)
            return &access;
    }
    return nullptr;
}

} // namespace

// The library turns the world point into an anchor on each body from where the bodies are now, so
// place them first. With unrotated bodies at (100, 0) and (200, 0), a pivot at (150, 0) gives the
// anchors (50, 0) and (-50, 0).
cpConstraint* ChipmunkAdapter::newPivot(cpBody* a, cpBody* b, const Vec2& worldPivot)
{
    return cpPivotJointNew(a, b, toLibrary(worldPivot));
}

// Here the anchors are local and need not coincide yet; the solver pulls them together once the
// space steps.
cpConstraint* ChipmunkAdapter::newPivot(cpBody* a, cpBody* b, const Vec2& anchorA,
                                        const Vec2& anchorB)
{
    return cpPivotJointNew2(a, b, toLibrary(anchorA), toLibrary(anchorB));
}

cpConstraint* ChipmunkAdapter::newSlide(cpBody* a, cpBody* b, const Vec2& anchorA,
                                        const Vec2& anchorB, float min, float max)
{
    return cpSlideJointNew(a, b, toLibrary(anchorA), toLibrary(anchorB), min, max);
}

// The length to keep is not a parameter: the library measures it between the anchors at this
// moment. Anchors that lie at (0, 0) and (3, 4) in the world give a distance of 5. Moving a body
// between this call and the first step leaves an error the solver then corrects; DISTANCE changes
// the length later.
cpConstraint* ChipmunkAdapter::newPin(cpBody* a, cpBody* b, const Vec2& anchorA,
                                      const Vec2& anchorB)
{
    return cpPinJointNew(a, b, toLibrary(anchorA), toLibrary(anchorB));
}

cpConstraint* ChipmunkAdapter::newDampedSpring(cpBody* a, cpBody* b, const Vec2& anchorA,
                                               const Vec2& anchorB, float restLength,
                                               float stiffness, float damping)
{
    return cpDampedSpringNew(a, b, toLibrary(anchorA), toLibrary(anchorB), restLength, stiffness,
                             damping);
}

// The groove's ends are local to A and the anchor is local to B, so the anchor slides along a line
// that moves with A.
cpConstraint* ChipmunkAdapter::newGroove(cpBody* a, cpBody* b, const Vec2& grooveA,
                                         const Vec2& grooveB, const Vec2& anchorB)
{
    return cpGrooveJointNew(a, b, toLibrary(grooveA), toLibrary(grooveB), toLibrary(anchorB));
}

// The rest angle is A's angle minus B's, the opposite sense to the rotary limit.
cpConstraint* ChipmunkAdapter::newDampedRotarySpring(cpBody* a, cpBody* b, double restAngle,
                                                     float stiffness, float damping)
{
    return cpDampedRotarySpringNew(a, b, restAngle, stiffness, damping);
}

// The limits apply to B's angle minus A's, in radians. With A at 0.5 and B at 2, the relative
// angle is 1.5, so a maximum of 1 makes the solver turn them back by 0.5.
cpConstraint* ChipmunkAdapter::newRotaryLimit(cpBody* a, cpBody* b, float min, float max)
{
    return cpRotaryLimitJointNew(a, b, min, max);
}

// The ratchet starts from the angle between the bodies at this moment, so set their angles before
// creating it.
cpConstraint* ChipmunkAdapter::newRatchet(cpBody* a, cpBody* b, float phase, float ratchet)
{
    return cpRatchetJointNew(a, b, phase, ratchet);
}

// Keeps B's angle times the ratio, minus A's angle, equal to the phase. With ratio 2 and phase 0,
// B at 1 radian holds A at 2.
cpConstraint* ChipmunkAdapter::newGear(cpBody* a, cpBody* b, float phase, float ratio)
{
    return cpGearJointNew(a, b, phase, ratio);
}

// The rate is the spin of A relative to B: with B at rest, a rate of 3 drives A towards 3 radians
// per second.
cpConstraint* ChipmunkAdapter::newSimpleMotor(cpBody* a, cpBody* b, float rate)
{
    return cpSimpleMotorNew(a, b, rate);
}

// Freeing does not take the constraint out of its space, which would go on using it at the next
// step. Call removeConstraint first.
void ChipmunkAdapter::freeConstraint(cpConstraint* constraint)
{
    cpConstraintFree(constraint);
}

// The library offers one test per class and no type number. At most one of them holds, so their
// order does not affect the result.
ChipmunkAdapter::ConstraintKind ChipmunkAdapter::constraintKind(const cpConstraint* constraint)
{
    if (cpConstraintIsPinJoint(constraint))
        return Kind::PIN;
    if (cpConstraintIsSlideJoint(constraint))
        return Kind::SLIDE;
    if (cpConstraintIsPivotJoint(constraint))
        return Kind::PIVOT;
    if (cpConstraintIsGrooveJoint(constraint))
        return Kind::GROOVE;
    if (cpConstraintIsDampedSpring(constraint))
        return Kind::DAMPED_SPRING;
    if (cpConstraintIsDampedRotarySpring(constraint))
        return Kind::DAMPED_ROTARY_SPRING;
    if (cpConstraintIsRotaryLimitJoint(constraint))
        return Kind::ROTARY_LIMIT;
    if (cpConstraintIsRatchetJoint(constraint))
        return Kind::RATCHET;
    if (cpConstraintIsGearJoint(constraint))
        return Kind::GEAR;
    if (cpConstraintIsSimpleMotor(constraint))
        return Kind::SIMPLE_MOTOR;
    // A kind unknown here matches no table row, so its values read 0 and its points read zero.
    return Kind::OTHER;
}

bool ChipmunkAdapter::isAngular(const cpConstraint* constraint)
{
    switch (constraintKind(constraint))
    {
    case Kind::DAMPED_ROTARY_SPRING:
    case Kind::ROTARY_LIMIT:
    case Kind::RATCHET:
    case Kind::GEAR:
    case Kind::SIMPLE_MOTOR:
        return true;
    // Also takes OTHER, so an unknown kind counts as one that depends on mass.
    default:
        return false;
    }
}

cpBody* ChipmunkAdapter::constraintBodyA(const cpConstraint* constraint)
{
    return cpConstraintGetBodyA(constraint);
}

cpBody* ChipmunkAdapter::constraintBodyB(const cpConstraint* constraint)
{
    return cpConstraintGetBodyB(constraint);
}

// The library's default is infinity, which survives the conversion to float.
float ChipmunkAdapter::maxForce(const cpConstraint* constraint)
{
    return static_cast<float>(cpConstraintGetMaxForce(constraint));
}

void ChipmunkAdapter::setMaxForce(cpConstraint* constraint, float force)
{
    cpConstraintSetMaxForce(constraint, force);
}

// Stays in double both ways, so a bias that was read can be set again unchanged.
double ChipmunkAdapter::errorBias(const cpConstraint* constraint)
{
    return cpConstraintGetErrorBias(constraint);
}

void ChipmunkAdapter::setErrorBias(cpConstraint* constraint, double bias)
{
    cpConstraintSetErrorBias(constraint, bias);
}

float ChipmunkAdapter::constraintValue(const cpConstraint* constraint, ConstraintValue value)
{
    const ValueAccess* access = findValue(constraint, value);
    // A 0 may be a real value or a kind without this one; check constraintKind where the
    // difference matters.
    return access ? static_cast<float>(access->get(constraint)) : 0.0f;
}

void ChipmunkAdapter::setConstraintValue(cpConstraint* constraint, ConstraintValue value,
                                         float amount)
{
    if (const ValueAccess* access = findValue(constraint, value))
        access->set(constraint, amount);
}

Vec2 ChipmunkAdapter::constraintPoint(const cpConstraint* constraint, ConstraintPoint point)
{
    const PointAccess* access = findPoint(constraint, point);
    return access ? toEngine(access->get(constraint)) : Vec2::ZERO;
}

void ChipmunkAdapter::setConstraintPoint(cpConstraint* constraint, ConstraintPoint point,
                                         const Vec2& position)
{
    if (const PointAccess* access = findPoint(constraint, point))
        access->set(constraint, toLibrary(position));
}

// Only outside a step: the library ends the process when a locked space is changed, and also when
// the constraint already belongs to a space. Removal has the same lock rule and needs the
// constraint to be in this space.
void ChipmunkAdapter::addConstraint(cpSpace* space, cpConstraint* constraint)
{
    cpSpaceAddConstraint(space, constraint);
}

void ChipmunkAdapter::removeConstraint(cpSpace* space, cpConstraint* constraint)
{
    cpSpaceRemoveConstraint(space, constraint);
}

bool ChipmunkAdapter::containsConstraint(cpSpace* space, cpConstraint* constraint)
{
    return cpSpaceContainsConstraint(space, constraint);
}

// The type alone is not enough, since a dynamic body may have infinite mass. A body of mass 2 with
// an infinite moment can translate but not rotate. The cast is there because the library's type
// getter takes a non-const body.
bool ChipmunkAdapter::canTranslate(const cpBody* body)
{
    return cpBodyGetType(const_cast<cpBody*>(body)) == CP_BODY_TYPE_DYNAMIC
           && std::isfinite(cpBodyGetMass(body));
}

bool ChipmunkAdapter::canRotate(const cpBody* body)
{
    return cpBodyGetType(const_cast<cpBody*>(body)) == CP_BODY_TYPE_DYNAMIC
           && std::isfinite(cpBodyGetMoment(body));
}

} // namespace kite
