#pragma once

#include "kite/runtime/Ref.h"

#include <string>

namespace kite {

class Node;

// A named piece of behaviour attached to a node, updated every frame with it. The base does nothing
// by itself; engines that keep a script object per engine object hear its enter, exit and update.
class Component : public Ref
{
public:
    static Component* create();

    virtual bool init() { return true; }
    virtual void onEnter();
    virtual void onExit();
    virtual void update(float delta);
    virtual bool serialize(void*) { return true; }
    virtual bool isEnabled() const { return _enabled; }
    virtual void setEnabled(bool enabled) { _enabled = enabled; }

    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    Node* getOwner() const { return _owner; }
    void setOwner(Node* owner) { _owner = owner; }

protected:
    Component();

    Node* _owner = nullptr;
    std::string _name;
    bool _enabled = true;
    int _scriptType;

private:
    void sendScriptEvent(int action);
};

} // namespace kite
