#include "kite/actions/TransitionProxy.h"

#include "kite/scene/NodeGrid.h"
#include "kite/scene/Scene.h"

namespace kite {

TransitionProxy::TransitionProxy()
    : _node(NodeGrid::create())
{
    _node->retain();
}

TransitionProxy::~TransitionProxy()
{
    _node->release();
}

void TransitionProxy::setTarget(Scene* scene)
{
    _node->setTarget(scene);
}

void TransitionProxy::enter()
{
    _node->onEnter();
}

void TransitionProxy::exit()
{
    _node->setTarget(nullptr);
    _node->onExit();
    _node->stopAllActions();
}

void TransitionProxy::runAction(Action* action)
{
    _node->runAction(action);
}

} // namespace kite
