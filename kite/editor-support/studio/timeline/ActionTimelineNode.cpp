/*
 * Builds a node that adopts the root as its child and retains the action until another replaces it
 * or the node is destroyed, while its own pointer to the root stays weak.
 */
#include "kite/editor-support/studio/timeline/ActionTimelineNode.h"

#include "kite/editor-support/studio/timeline/ActionTimeline.h"
#include "kite/runtime/RefGuard.h"

#include <new>

namespace studio::timeline {

ActionTimelineNode* ActionTimelineNode::create(kite::Node* root, ActionTimeline* action)
{
    auto* node = new (std::nothrow) ActionTimelineNode();
    if (!node)
        return nullptr;
    if (!node->init(root, action))
    {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

ActionTimelineNode::~ActionTimelineNode()
{
    if (_action)
        _action->release();
}

bool ActionTimelineNode::init(kite::Node* root, ActionTimeline* action)
{
    if (!init())
        return false;
    setRoot(root);
    setActionTimeline(action);
    if (root)
    {
        // The root keeps its running actions: it only changes parent.
        kite::RefGuard keepRoot(root);
        // The old parent may hold the last reference, so the guard has to last until addChild has
        // run.
        root->removeFromParentAndCleanup(false);
        addChild(root);
    }
    return true;
}

void ActionTimelineNode::setActionTimeline(ActionTimeline* action)
{
    // Retaining first matters when the same action is set again: releasing first could destroy it.
    if (action)
        action->retain();
    if (_action)
        _action->release();
    _action = action;
}

} // namespace studio::timeline
