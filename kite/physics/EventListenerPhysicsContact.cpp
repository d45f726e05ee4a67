/*
 * Turns the physics world's contact events into calls of the game's four callbacks. Each listener
 * subscribes to one shared event name and sorts what arrives by event code, asking hitTest before
 * a callback runs. Begin and pre-solve store an answer in the contact, while post-solve and
 * separate only report. A list of live listeners, filled by init and emptied by the destructor,
 * backs the two static queries.
 */
#include "kite/physics/EventListenerPhysicsContact.h"

#include "kite/physics/PhysicsContact.h"
#include "kite/physics/PhysicsContactPostSolve.h"
#include "kite/physics/PhysicsContactPreSolve.h"

#include <algorithm>
#include <vector>

namespace kite {

namespace {

// Every contact listener alive, so that a world can tell before a step whether anyone hears the
// events it sends on every step of every contact.
std::vector<EventListenerPhysicsContact*>& liveListeners()
{
    // Built on first use, so it exists before the first listener is added, whatever the order of
    // static initialisation.
    static std::vector<EventListenerPhysicsContact*> listeners;
    return listeners;
}

template <class Callback>
bool anyHears(Callback EventListenerPhysicsContact::*callback)
{
    const auto& listeners = liveListeners();
    return std::any_of(
        listeners.begin(), listeners.end(), [callback](EventListenerPhysicsContact* listener) {
            // The callback is looked up at each query, so one set or cleared after registration
            // counts at once.
            return listener->isRegistered() && listener->isEnabled() && listener->*callback;
        });
}

} // namespace

EventListenerPhysicsContact::~EventListenerPhysicsContact()
{
    auto& listeners = liveListeners();
    // Also harmless for a listener whose init never ran, since nothing matches then.
    listeners.erase(std::remove(listeners.begin(), listeners.end(), this), listeners.end());
}

bool EventListenerPhysicsContact::anyHearsPreSolve()
{
    return anyHears(&EventListenerPhysicsContact::onContactPreSolve);
}

bool EventListenerPhysicsContact::anyHearsPostSolve()
{
    return anyHears(&EventListenerPhysicsContact::onContactPostSolve);
}

EventListenerPhysicsContact* EventListenerPhysicsContact::create()
{
    return createAutoreleased<EventListenerPhysicsContact>();
}

bool EventListenerPhysicsContact::init()
{
    liveListeners().push_back(this);
    return EventListenerCustom::init(PHYSICSCONTACT_EVENT_NAME,
                                     [this](EventCustom* event) { onEvent(event); });
}

bool EventListenerPhysicsContact::checkAvailable()
{
    return onContactBegin || onContactPreSolve || onContactPostSolve || onContactSeparate;
}

EventListenerPhysicsContact* EventListenerPhysicsContact::clone()
{
    // The copy enters the live list through its own init; only the callbacks are carried over.
    return withCallbacksOf(create());
}

bool EventListenerPhysicsContact::hitTest(PhysicsShape*, PhysicsShape*)
{
    return true;
}

void EventListenerPhysicsContact::onEvent(EventCustom* event)
{
    // An event sent under the same name that is not a contact is ignored.
    auto* contact = dynamic_cast<PhysicsContact*>(event);
    if (!contact)
        return;
    // An unset callback short-circuits the test, so hitTest is not called for events this listener
    // has no use for.
    const auto accepts = [&](const auto& callback) {
        return callback && hitTest(contact->getShapeA(), contact->getShapeB());
    };
    switch (contact->getEventCode())
    {
    case PhysicsContact::EventCode::BEGIN:
    {
        bool result = true;
        if (accepts(onContactBegin))
        {
            // Contact data is generated just before the callback, and only for a listener that
            // accepts the pair.
            contact->generateContactData();
            result = onContactBegin(*contact);
        }
        // Written even when no callback ran, so this replaces the answer of a listener called
        // earlier.
        contact->setResult(result);
        break;
    }
    case PhysicsContact::EventCode::PRESOLVE:
    {
        bool result = true;
        if (accepts(onContactPreSolve))
        {
            // The solve object wraps the contact's arbiter and lives only for this call, so a
            // callback must not keep a reference to it.
            PhysicsContactPreSolve solve(contact->getArbiter());
            contact->generateContactData();
            result = onContactPreSolve(*contact, solve);
        }
        contact->setResult(result);
        break;
    }
    case PhysicsContact::EventCode::POSTSOLVE:
        if (accepts(onContactPostSolve))
            onContactPostSolve(*contact, PhysicsContactPostSolve(contact->getArbiter()));
        break;
    case PhysicsContact::EventCode::SEPARATE:
        if (accepts(onContactSeparate))
            onContactSeparate(*contact);
        break;
    default:
        break;
    }
}

} // namespace kite
