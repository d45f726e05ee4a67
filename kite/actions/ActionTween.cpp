#include "kite/actions/ActionTween.h"

#include "kite/actions/ActionTweenDelegate.h"
#include "kite/scene/Node.h"

namespace kite {

ActionTween* ActionTween::create(float duration, const std::string& key, float from, float to)
{
    auto* action = new ActionTween();
    action->initWithDuration(duration);
    action->_key = key;
    action->_from = from;
    action->_to = to;
    action->autorelease();
    return action;
}

void ActionTween::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _delta = _to - _from;
}

void ActionTween::update(float time)
{
    auto* delegate = dynamic_cast<ActionTweenDelegate*>(_target);
    if (!delegate)
        return;
    // Counted back from `to`, so that the end is exact; the receiver gets its own copy of the key.
    const std::string key = _key;
    delegate->updateTweenAction(_to - _delta * (1.0f - time), key);
}

} // namespace kite
