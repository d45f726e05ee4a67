#pragma once

#include "kite/runtime/Vector.h"

namespace kite {

class Node;
class Ref;
class Scene;

// What the event dispatcher and the component container need of scene nodes. Nodes belong to a
// higher layer, which installs its answers once (see Node.cpp); nothing here can hold a node before
// then, so every caller finds them installed.
class NodeHooks
{
public:
    virtual ~NodeHooks() = default;

    virtual Node* asNode(Scene* scene) const = 0;
    virtual Ref* asRef(Node* node) const = 0;
    virtual const Vector<Node*>& children(Node* node) const = 0;
    // The children in drawing order, sorting them first if they need it.
    virtual const Vector<Node*>& sortedChildren(Node* node) const = 0;
    virtual int localZOrder(const Node* node) const = 0;
    virtual float globalZOrder(const Node* node) const = 0;
    virtual bool isRunning(const Node* node) const = 0;
    virtual void unscheduleUpdate(Node* node) const = 0;

    static void install(const NodeHooks* hooks);
    static const NodeHooks& installed();
};

} // namespace kite
