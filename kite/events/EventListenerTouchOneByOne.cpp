/*
 * Keeps the callbacks for single touches together with a list of the touches the listener has
 * claimed. Adding, testing and releasing a claim all identify a touch by address and serial, the
 * last two through findClaim.
 */
#include "kite/events/EventListenerTouchOneByOne.h"

#include "kite/events/Touch.h"

#include <algorithm>

namespace kite {

const EventListener::ListenerID EventListenerTouchOneByOne::LISTENER_ID = "__kt_touch_one_by_one";

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create()
{
    return createAutoreleased<EventListenerTouchOneByOne>();
}

bool EventListenerTouchOneByOne::init()
{
    // The dispatcher drives this listener through its touch phases, never the on-event callback.
    return EventListener::init(Type::TOUCH_ONE_BY_ONE, LISTENER_ID, nullptr);
}

bool EventListenerTouchOneByOne::checkAvailable()
{
    return onTouchBegan != nullptr;
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone()
{
    EventListenerTouchOneByOne* copy = create();
    if (copy != nullptr)
    {
        copy->onTouchBegan = onTouchBegan;
        copy->onTouchMoved = onTouchMoved;
        copy->onTouchEnded = onTouchEnded;
        copy->onTouchCancelled = onTouchCancelled;
        // A copy made in the middle of a touch still answers hasClaimed for it.
        copy->_claimedTouches = _claimedTouches;
        copy->_needSwallow = _needSwallow;
    }
    return copy;
}

std::vector<EventListenerTouchOneByOne::ClaimedTouch>::const_iterator
EventListenerTouchOneByOne::findClaim(const Touch* touch) const
{
    // Both parts must match: a claim on serial 7 is not found for a touch with serial 8 at the
    // same address. The touch passed in is read for its serial, so it must still be alive.
    return std::find_if(_claimedTouches.begin(), _claimedTouches.end(),
                        [touch](const ClaimedTouch& claim) {
                            return claim.touch == touch && claim.serial == touch->getSerial();
                        });
}

void EventListenerTouchOneByOne::claimTouch(Touch* touch)
{
    // The serial is stored now, so later searches never need to read the claimed touch through the
    // stored pointer.
    _claimedTouches.push_back({touch, touch->getSerial()});
}

bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const
{
    return findClaim(touch) != _claimedTouches.end();
}

void EventListenerTouchOneByOne::releaseClaim(const Touch* touch)
{
    auto claim = findClaim(touch);
    // Releasing a touch that was never claimed changes nothing.
    if (claim != _claimedTouches.end())
    {
        _claimedTouches.erase(claim);
    }
}

} // namespace kite
