#pragma once

#include "kite/events/EventListenerCustom.h"

#include <functional>

namespace kite {

class PhysicsContact;
class PhysicsContactPostSolve;
class PhysicsContactPreSolve;
class PhysicsShape;

// Hears the contacts of the physics world of the scene whose dispatcher it is added to. The game
// sets the callbacks it wants. Begin and pre-solve answer whether the contact takes effect; when
// several listeners hear a contact, the last one called decides, and one without the callback (or
// that does not accept the pair) answers true.
class EventListenerPhysicsContact : public EventListenerCustom
{
public:
    static EventListenerPhysicsContact* create();

    // Registrable once one callback is set.
    bool checkAvailable() override;
    EventListenerPhysicsContact* clone() override;
    // Whether the listener wants to hear about the pair; this one hears every pair.
    virtual bool hitTest(PhysicsShape* shapeA, PhysicsShape* shapeB);
    ~EventListenerPhysicsContact() override;

    // Whether some registered, enabled listener anywhere has a pre-solve (or post-solve) callback.
    // Without one, a world need not send those events: every answer would be true.
    static bool anyHearsPreSolve();
    static bool anyHearsPostSolve();

    std::function<bool(PhysicsContact& contact)> onContactBegin;
    std::function<bool(PhysicsContact& contact, PhysicsContactPreSolve& solve)> onContactPreSolve;
    std::function<void(PhysicsContact& contact, const PhysicsContactPostSolve& solve)>
        onContactPostSolve;
    std::function<void(PhysicsContact& contact)> onContactSeparate;

protected:
    friend class EventListener;
    EventListenerPhysicsContact() = default;
    bool init();
    void onEvent(EventCustom* event);
    // Gives a copy the same four callbacks; returns it.
    template <class Listener>
    Listener* withCallbacksOf(Listener* copy) const
    {
        if (copy)
        {
            copy->onContactBegin = onContactBegin;
            copy->onContactPreSolve = onContactPreSolve;
            copy->onContactPostSolve = onContactPostSolve;
            copy->onContactSeparate = onContactSeparate;
        }
        return copy;
    }
};

} // namespace kite
