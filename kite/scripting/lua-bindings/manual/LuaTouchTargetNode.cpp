/*
 * Ties a script node to the touch it follows, holding a reference so the node outlives the target.
 */
#include "kite/scripting/lua-bindings/manual/LuaTouchTargetNode.h"

#include "kite/events/Touch.h"
#include "kite/scripting/lua-bindings/manual/LuaEventNode.h"

namespace kite {

LuaTouchTargetNode* LuaTouchTargetNode::create(LuaEventNode* eventNode)
{
    auto* target = new LuaTouchTargetNode(eventNode);
    // The caller owns no reference and must retain the target to keep it.
    target->autorelease();
    return target;
}

LuaTouchTargetNode::LuaTouchTargetNode(LuaEventNode* eventNode)
    : _eventNode(eventNode)
    , _touchMode(eventNode->getTouchMode())
{
    // The mode was read once above, so later changes on the node don't reach this target.
    _eventNode->retain();
}

LuaTouchTargetNode::~LuaTouchTargetNode()
{
    _eventNode->release();
}

Touch* LuaTouchTargetNode::findTouch(const std::vector<Touch*>& touches) const
{
    for (Touch* touch : touches)
    {
        if (touch->getID() == _touchId)
            return touch;
    }
    return nullptr;
}

} // namespace kite
