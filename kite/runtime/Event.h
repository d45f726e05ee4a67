#pragma once

#include "kite/runtime/Ref.h"

namespace kite {

// Base of the event family handed to the event dispatcher.
class Event : public Ref
{
public:
    enum class Type
    {
        TOUCH = 0,
        KEYBOARD = 1,
        ACCELERATION = 2,
        MOUSE = 3,
        FOCUS = 4,
        GAME_CONTROLLER = 5,
        CUSTOM = 6,
    };

    explicit Event(Type type) : _type(type) {}

    Type getType() const { return _type; }
    void stopPropagation() { _isStopped = true; }
    bool isStopped() const { return _isStopped; }

protected:
    Type _type;
    bool _isStopped = false;
};

} // namespace kite
