#pragma once

#include <string>
#include <unordered_map>

namespace kite {

class Component;
class Node;

// The components of one node by name. Holds one reference to each attached component.
class ComponentContainer
{
public:
    explicit ComponentContainer(Node* owner)
        : _owner(owner)
    {
    }
    // Releases the components without telling them they leave.
    virtual ~ComponentContainer();

    virtual Component* get(const std::string& name) const;
    // False, with nothing changed, when a component of that name is attached already.
    virtual bool add(Component* component);
    virtual bool remove(const std::string& name);
    // True once the container holds components at all, whether or not this one was among them.
    virtual bool remove(Component* component);
    // Detaches every component and stops the owner's per-frame update.
    virtual void removeAll();
    // Updates every component, enabled or not.
    virtual void visit(float delta);
    bool isEmpty() const;

private:
    using ComponentMap = std::unordered_map<std::string, Component*>;

    void detach(ComponentMap::iterator entry);

    ComponentMap* _components = nullptr;
    Node* _owner;
};

} // namespace kite
