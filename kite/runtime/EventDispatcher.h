#pragma once

#include "kite/runtime/Ref.h"

namespace kite {

class Event;
class Node;

// Delivers events to listeners. Created disabled: nothing is delivered until the Director has
// a GL view.
class EventDispatcher : public Ref
{
public:
    EventDispatcher() = default;

    void setEnabled(bool enabled) { _isEnabled = enabled; }
    bool isEnabled() const { return _isEnabled; }
    void dispatchEvent(Event* event);
    void removeAllEventListeners();

    // What nodes tell the dispatcher about their listeners and drawing order.
    void setDirtyForNode(Node* node);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);

private:
    bool _isEnabled = false;
};

} // namespace kite
