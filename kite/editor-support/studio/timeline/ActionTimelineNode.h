#pragma once

#include "kite/runtime/WeakRef.h"
#include "kite/scene/Node.h"

namespace studio::timeline {

class ActionTimeline;

// Pairs the root of a node file's tree, made its child, with the file's timeline action, so that
// scripts can carry both as one node. It holds the action, which may not be running yet; nothing
// here runs it.
class ActionTimelineNode : public kite::Node
{
public:
    // Autoreleased, or null.
    static ActionTimelineNode* create(kite::Node* root, ActionTimeline* action);
    ~ActionTimelineNode() override;

    bool init() override { return kite::Node::init(); }
    // Moves root from its parent to this node.
    virtual bool init(kite::Node* root, ActionTimeline* action);

    virtual void setRoot(kite::Node* root) { _root.reset(root); }
    virtual kite::Node* getRoot() const { return _root.get(); }
    // Retains the action and releases the one it replaces.
    virtual void setActionTimeline(ActionTimeline* action);
    virtual ActionTimeline* getActionTimeline() const { return _action; }

protected:
    ActionTimelineNode() = default;

private:
    kite::WeakRef<kite::Node> _root;
    ActionTimeline* _action = nullptr;
};

} // namespace studio::timeline
