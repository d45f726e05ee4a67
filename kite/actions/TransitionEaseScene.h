#pragma once

namespace kite {

class ActionInterval;

// What a transition that eases its motion offers: its easing wrapped around an action. A null
// action gives null.
class TransitionEaseScene
{
public:
    virtual ~TransitionEaseScene() = default;
    virtual ActionInterval* easeActionWithAction(ActionInterval* action) = 0;
};

} // namespace kite
