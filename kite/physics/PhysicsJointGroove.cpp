/*
 * Joins a groove on one body to an anchor on the other through a single constraint. The construct
 * call and both end setters pass through usableGroove, so the two ends are judged as a pair before
 * either is stored.
 */
#include "kite/physics/PhysicsJointGroove.h"

#include "kite/physics/PhysicsBody.h"
#include "kite/physics/PhysicsValueCheck.h"
#include "kite/runtime/Log.h"

namespace kite {

namespace {
constexpr const char* kJointGrooveWho = "PhysicsJointGroove";
}

bool PhysicsJointGroove::usableGroove(const Vec2& grooveA, const Vec2& grooveB)
{
    if (!PhysicsValueCheck::anchor(grooveA, kJointGrooveWho, "groove end A")
        || !PhysicsValueCheck::anchor(grooveB, kJointGrooveWho, "groove end B"))
        return false;
    // Two ends within reach can still coincide, which the anchor checks cannot see as they take
    // one point at a time.
    if (grooveA != grooveB)
        return true;
    log("%s: refused a groove of no length, both ends at (%g, %g)", kJointGrooveWho, grooveA.x,
        grooveA.y);
    return false;
}

PhysicsJointGroove* PhysicsJointGroove::construct(PhysicsBody* bodyA, PhysicsBody* bodyB,
                                                  const Vec2& grooveA, const Vec2& grooveB,
                                                  const Vec2& anchor2)
{
    if (!usableGroove(grooveA, grooveB)
        || !PhysicsValueCheck::anchor(anchor2, kJointGrooveWho, "anchor 2"))
        return nullptr;
    auto* joint = constructWith<PhysicsJointGroove>(bodyA, bodyB, kJointGrooveWho);
    if (joint)
    {
        joint->_grooveA = grooveA;
        joint->_grooveB = grooveB;
        joint->_anchor2 = anchor2;
    }
    return joint;
}

void PhysicsJointGroove::setGrooveA(const Vec2& groove)
{
    // The new end is judged against the other end as it is now, so the order of two calls matters.
    // To shift a groove from (0, 0)-(10, 0) to (10, 0)-(20, 0), set end B first: end A moved first
    // would meet B at (10, 0) and be refused.
    if (usableGroove(groove, getGrooveB()))
        writePoint(Point::GROOVE_A, _grooveA, groove, "groove end A");
}

void PhysicsJointGroove::setGrooveB(const Vec2& groove)
{
    if (usableGroove(getGrooveA(), groove))
        writePoint(Point::GROOVE_B, _grooveB, groove, "groove end B");
}

bool PhysicsJointGroove::createConstraints()
{
    return adopt(
        ChipmunkAdapter::newGroove(libraryBodyA(), libraryBodyB(), _grooveA, _grooveB, _anchor2));
}

} // namespace kite
