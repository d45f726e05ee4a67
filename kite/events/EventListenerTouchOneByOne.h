#pragma once

#include "kite/events/EventListener.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace kite {

class Touch;

// Offered each beginning touch on its own; the touches it claims (onTouchBegan returns true) are the
// only ones whose moves, end and cancel it receives. A swallowing listener withholds its claimed touches
// from the touch listeners after it.
class EventListenerTouchOneByOne : public EventListener
{
public:
    static const ListenerID LISTENER_ID;

    // A claim remembers the touch's serial as well as its address, so a new touch made where a freed
    // one lived never matches a claim the listener kept on the old one.
    struct ClaimedTouch
    {
        Touch* touch;
        std::uint64_t serial;
    };

    static EventListenerTouchOneByOne* create();

    // Registrable only with onTouchBegan set.
    bool checkAvailable() override;
    // Copies the callbacks, the claimed touches and the swallow flag.
    EventListenerTouchOneByOne* clone() override;

    void setSwallowTouches(bool needSwallow) { _needSwallow = needSwallow; }
    bool isSwallowTouches() const { return _needSwallow; }

    // The dispatcher keeps the claims while it runs the touch phases.
    void claimTouch(Touch* touch);
    bool hasClaimed(const Touch* touch) const;
    void releaseClaim(const Touch* touch);
    const std::vector<ClaimedTouch>& getClaimedTouches() const { return _claimedTouches; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

protected:
    friend class EventListener;
    EventListenerTouchOneByOne() = default;
    bool init();

private:
    std::vector<ClaimedTouch>::const_iterator findClaim(const Touch* touch) const;

    std::vector<ClaimedTouch> _claimedTouches;
    bool _needSwallow = false;
};

} // namespace kite
