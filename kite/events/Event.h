#pragma once

#include "kite/runtime/Ref.h"

#include <cstdint>

namespace kite {

class EventDispatcher;
class Node;

// Base of the events the dispatcher hands to listeners. The dispatcher never keeps or retains one.
class Event : public Ref
{
public:
    enum class Type : std::int32_t
    {
        TOUCH = 0,
        KEYBOARD = 1,
        ACCELERATION = 2,
        MOUSE = 3,
        FOCUS = 4,
        GAME_CONTROLLER = 5,
        CUSTOM = 6,
    };

    Type getType() const { return _type; }

    // Offers the event to no further listener of the dispatch under way. The flag stays readable
    // after the dispatch; the next dispatch of the same event clears it.
    void stopPropagation() { _isStopped = true; }
    bool isStopped() const { return _isStopped; }

    // The node of the listener being called; null while a fixed-priority listener is called.
    Node* getCurrentTarget() const { return _currentTarget; }
    void setCurrentTarget(Node* target) { _currentTarget = target; }

protected:
    explicit Event(Type type)
        : _type(type)
    {
    }

private:
    friend class EventDispatcher;

    Type _type;
    bool _isStopped = false;
    Node* _currentTarget = nullptr;
};

} // namespace kite
