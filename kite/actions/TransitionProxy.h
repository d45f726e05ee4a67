#pragma once

namespace kite {

class Action;
class NodeGrid;
class Scene;

// The NodeGrid through which a transition draws one of its scenes with a grid effect. The scene
// is the grid's target, not its child, so it stays where the Director holds it. Owned by the
// transition: made and retained with it, released with it.
class TransitionProxy
{
public:
    TransitionProxy();
    ~TransitionProxy();
    TransitionProxy(const TransitionProxy&) = delete;
    TransitionProxy& operator=(const TransitionProxy&) = delete;

    NodeGrid* node() const { return _node; }
    void setTarget(Scene* scene);
    // Entered, so that the scheduler and the action manager run its actions.
    void enter();
    // Lets go of its scene and stops what the transition ran on it: the actions call back into
    // the transition, which may be gone before the proxy is.
    void exit();
    void runAction(Action* action);

private:
    NodeGrid* _node;
};

} // namespace kite
