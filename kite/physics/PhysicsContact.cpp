#include "kite/physics/PhysicsContact.h"

#include "kite/physics/ChipmunkAdapter.h"

#include <algorithm>
#include <new>
#include <utility>

namespace kite {

const char* const PHYSICSCONTACT_EVENT_NAME = "PhysicsContactEvent";

PhysicsContact* PhysicsContact::construct(PhysicsShape* a, PhysicsShape* b)
{
    if (!a || !b)
        return nullptr;
    return new (std::nothrow) PhysicsContact(a, b);
}

PhysicsContact::PhysicsContact(PhysicsShape* a, PhysicsShape* b)
    : EventCustom(PHYSICSCONTACT_EVENT_NAME)
    , _shapeA(a)
    , _shapeB(b)
{
}

void PhysicsContact::generateContactData()
{
    if (!_arbiter)
        return;
    // The record before the previous one is filled again: a contact heard at every step would
    // otherwise allocate at every step.
    std::swap(_preContactData, _contactData);
    if (!_contactData)
        _contactData.reset(new (std::nothrow) PhysicsContactData());
    if (!_contactData)
        return;
    PhysicsContactData& data = *_contactData;
    data.count = ChipmunkAdapter::contactCount(_arbiter);
    for (int i = 0; i < std::min(data.count, PhysicsContactData::POINT_MAX); ++i)
        data.points[i] = ChipmunkAdapter::contactPoint(_arbiter, i);
    data.normal = data.count > 0 ? ChipmunkAdapter::contactNormal(_arbiter) : Vec2::ZERO;
}

} // namespace kite
