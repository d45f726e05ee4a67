#pragma once

#include "kite/runtime/Ref.h"

#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <utility>

namespace kite {

class Event;
class Node;

// What the event dispatcher holds, orders and calls. The base carries the dispatcher's bookkeeping and
// one generic on-event callback; each concrete listener routes that call to typed callbacks.
class EventListener : public Ref
{
public:
    enum class Type : std::int32_t
    {
        UNKNOWN = 0,
        TOUCH_ONE_BY_ONE = 1,
        TOUCH_ALL_AT_ONCE = 2,
        KEYBOARD = 3,
        MOUSE = 4,
        ACCELERATION = 5,
        FOCUS = 6,
        GAME_CONTROLLER = 7,
        CUSTOM = 8,
    };

    using ListenerID = std::string;

    // Whether the listener is complete enough to be registered. The base's own answer (the on-event
    // callback is set) is there for subclasses to call.
    virtual bool checkAvailable() = 0;
    // A fresh, unregistered copy with the same callbacks, autoreleased; null when it cannot be made.
    virtual EventListener* clone() = 0;

    // Only the listener's owner changes this; the dispatcher skips a disabled listener.
    void setEnabled(bool enabled) { _isEnabled = enabled; }
    bool isEnabled() const { return _isEnabled; }

    // The dispatcher's bookkeeping.
    void setPaused(bool paused) { _paused = paused; }
    bool isPaused() const { return _paused; }
    void setRegistered(bool registered) { _isRegistered = registered; }
    bool isRegistered() const { return _isRegistered; }
    void setFixedPriority(int fixedPriority) { _fixedPriority = fixedPriority; }
    int getFixedPriority() const { return _fixedPriority; }
    void setAssociatedNode(Node* node) { _node = node; }
    Node* getAssociatedNode() const { return _node; }
    const ListenerID& getListenerID() const { return _listenerID; }
    Type getType() const { return _type; }
    const std::function<void(Event*)>& getOnEvent() const { return _onEvent; }

protected:
    EventListener() = default;

    // Stores the three; the listener becomes unregistered, paused and enabled. Registration gives the
    // node and the fixed priority.
    bool init(Type type, const ListenerID& listenerID, const std::function<void(Event*)>& callback);

    // Allocates a T without throwing, runs its init with `args` and autoreleases it; null on failure.
    template <class T, class... Args>
    static T* createAutoreleased(Args&&... args)
    {
        T* listener = new (std::nothrow) T();
        if (listener != nullptr && listener->init(std::forward<Args>(args)...))
        {
            listener->autorelease();
            return listener;
        }
        delete listener;
        return nullptr;
    }

private:
    std::function<void(Event*)> _onEvent;
    Type _type = Type::UNKNOWN;
    ListenerID _listenerID;
    bool _isRegistered = false;
    int _fixedPriority = 0;
    Node* _node = nullptr;
    bool _paused = true;
    bool _isEnabled = true;
};

} // namespace kite
