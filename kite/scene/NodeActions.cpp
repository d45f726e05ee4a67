/*
 * Forwards the node's action calls to its action manager, passing the node itself as the target
 * where one is needed.
 */
#include "kite/scene/Node.h"

#include "kite/scene/ActionManager.h"

namespace kite {

// ---- actions ---------------------------------------------------------------------------------

Action* Node::runAction(Action* action)
{
    // The last argument is true while the node is not running; onEnter later calls resume(), which
    // resumes this node in the action manager.
    _actionManager->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions()
{
    _actionManager->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    _actionManager->removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    _actionManager->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag)
{
    _actionManager->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag)
{
    return _actionManager->getActionByTag(tag, this);
}

ssize_t Node::getNumberOfRunningActions() const
{
    return _actionManager->getNumberOfRunningActionsInTarget(this);
}

} // namespace kite
