/*
 * Attaches components to one node by name, passes the frame update on to them and tells them when
 * they enter or leave. The map is null until the first add, so the public operations check for
 * that before using it. An entry owns one reference, taken in add and given back by detach,
 * removeAll or the destructor.
 */
#include "kite/events/ComponentContainer.h"

#include "kite/events/Component.h"
#include "kite/runtime/NodeHooks.h"

namespace kite {

ComponentContainer::~ComponentContainer()
{
    if (!_components)
        return;
    for (auto& entry : *_components)
        entry.second->release();
    delete _components;
}

Component* ComponentContainer::get(const std::string& name) const
{
    if (!_components)
        return nullptr;
    auto found = _components->find(name);
    return found == _components->end() ? nullptr : found->second;
}

bool ComponentContainer::add(Component* component)
{
    if (!_components)
        _components = new ComponentMap();
    if (_components->count(component->getName()) != 0)
        return false;
    // Owner, reference and map entry are all in place before onEnter, so the component can already
    // reach its node and be found by name from there.
    component->setOwner(_owner);
    component->retain();
    _components->emplace(component->getName(), component);
    component->onEnter();
    return true;
}

bool ComponentContainer::remove(const std::string& name)
{
    if (!_components)
        return false;
    auto found = _components->find(name);
    if (found == _components->end())
        return false;
    detach(found);
    return true;
}

bool ComponentContainer::remove(Component* component)
{
    if (!_components)
        return false;
    for (auto entry = _components->begin(); entry != _components->end(); ++entry)
    {
        if (entry->second == component)
        {
            detach(entry);
            break;
        }
    }
    return true;
}

// The component may go with the map's reference, so it hears onExit first.
void ComponentContainer::detach(ComponentMap::iterator entry)
{
    Component* component = entry->second;
    component->onExit();
    component->setOwner(nullptr);
    _components->erase(entry);
    component->release();
}

void ComponentContainer::removeAll()
{
    if (!_components)
        return;
    for (auto& entry : *_components)
    {
        entry.second->onExit();
        entry.second->setOwner(nullptr);
    }
    // The map is taken off the container before the releases: if a component's destruction calls
    // back, it finds an empty container, not entries being freed.
    ComponentMap* components = _components;
    _components = nullptr;
    for (auto& entry : *components)
        entry.second->release();
    delete components;
    if (_owner)
        NodeHooks::installed().unscheduleUpdate(_owner);
}

void ComponentContainer::visit(float delta)
{
    if (!_components)
        return;
    // Keeps the owner alive through the loop, since an update may drop the last other reference to
    // it.
    if (_owner)
        NodeHooks::installed().asRef(_owner)->retain();
    for (auto& entry : *_components)
        entry.second->update(delta);
    if (_owner)
        NodeHooks::installed().asRef(_owner)->release();
}

bool ComponentContainer::isEmpty() const
{
    return !_components || _components->empty();
}

} // namespace kite
