#pragma once

#include "kite/events/Acceleration.h"
#include "kite/events/Event.h"

namespace kite {

// Carries its own copy of one accelerometer sample; listeners get a pointer to that copy.
class EventAcceleration : public Event
{
public:
    explicit EventAcceleration(const Acceleration& acc)
        : Event(Type::ACCELERATION)
        , _acc(acc)
    {
    }

    Acceleration* getAcceleration() { return &_acc; }

private:
    Acceleration _acc;
};

} // namespace kite
