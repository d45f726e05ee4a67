/*
 * Manages the node's components through a container that is made when the first component is
 * added.
 */
#include "kite/scene/Node.h"

#include "kite/events/ComponentContainer.h"
#include "kite/runtime/Log.h"

namespace kite {

// ---- components ------------------------------------------------------------------------------

bool Node::addComponent(Component* component)
{
    if (!component)
    {
        log("Node: addComponent: the component is null");
        return false;
    }
    // The container gets this node as its owner. Until it exists, removals return false and
    // lookups return null.
    if (!_componentContainer)
        _componentContainer = new ComponentContainer(this);
    return _componentContainer->add(component);
}

bool Node::removeComponent(const std::string& name)
{
    // The test of the pointer comes first, so a node that never had a component answers false
    // without a call.
    return _componentContainer && _componentContainer->remove(name);
}

bool Node::removeComponent(Component* component)
{
    if (!component)
    {
        log("Node: removeComponent: the component is null");
        return false;
    }
    return _componentContainer && _componentContainer->remove(component);
}

void Node::removeAllComponents()
{
    if (_componentContainer)
        _componentContainer->removeAll();
}

Component* Node::getComponent(const std::string& name)
{
    return _componentContainer ? _componentContainer->get(name) : nullptr;
}

} // namespace kite
