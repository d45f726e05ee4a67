#include "kite/scripting/lua-bindings/manual/LuaEventNode.h"

#include "kite/frame/Director.h"
#include "kite/events/Touch.h"
#include "kite/scene/Node.h"
#include "kite/scripting/lua-bindings/manual/LuaEngine.h"
#include "kite/scripting/lua-bindings/manual/LuaNodeManager.h"
#include "kite/scripting/lua-bindings/manual/LuaStack.h"
#include "kite/scripting/lua-bindings/manual/LuaTouchEventManager.h"
#include "kite/scripting/lua-bindings/manual/LuaValue.h"
#include "kite/scripting/lua-bindings/manual/tolua_fix.h"

#include <string>

namespace kite {

namespace {

// The kinds the script's dispatcher receives as its second argument.
constexpr int kCapturingKind = 3;
constexpr int kTargetingKind = 2;

const char* const kEventNames[] = {"began", "moved", "ended", "cancelled", "added", "removed"};

const char* phaseName(int phase)
{
    switch (phase)
    {
    case LuaEventNode::CAPTURING:
        return "capturing";
    case LuaEventNode::TARGETING:
        return "targeting";
    default:
        return "unknown";
    }
}

// Locations in GL coordinates, as the script sees the scene.
void putLocations(LuaValueDict& table, const Touch* touch)
{
    Director* director = Director::getInstance();
    const Vec2 location = director->convertToGL(touch->getLocationInView());
    const Vec2 previous = director->convertToGL(touch->getPreviousLocationInView());
    table["x"] = LuaValue::floatValue(location.x);
    table["y"] = LuaValue::floatValue(location.y);
    table["prevX"] = LuaValue::floatValue(previous.x);
    table["prevY"] = LuaValue::floatValue(previous.y);
}

// Leaves the dispatcher function, the node's user data and the event kind on the emptied stack;
// false (stack emptied) when the node never reached Lua or the engine has no Lua stack.
LuaStack* pushNodeEventDispatcher(Node* node, int phase)
{
    if (node == nullptr || node->getLuaId() <= 0)
        return nullptr;
    LuaStack* stack = LuaEngine::getInstance()->getLuaStack();
    lua_State* L = stack->getLuaState();
    stack->clean();
    luaL_getmetatable(L, "kt.Node");
    if (!lua_istable(L, -1))
    {
        stack->clean();
        return nullptr;
    }
    lua_pushstring(L, "EventDispatcher");
    lua_rawget(L, -2);
    lua_remove(L, -2);
    toluafix_push_ubox(L, "kt.Node");
    lua_pushlightuserdata(L, node);
    lua_rawget(L, -2);
    if (lua_isnil(L, -1))
    {
        stack->clean();
        return nullptr;
    }
    lua_remove(L, -2);
    lua_pushinteger(L, phase == LuaEventNode::CAPTURING ? kCapturingKind : kTargetingKind);
    return stack;
}

bool callNodeEventDispatcher(LuaStack* stack, const LuaValueDict& event)
{
    stack->pushLuaValueDict(event);
    const int answer = stack->executeFunction(3);
    stack->clean();
    return answer == 1;
}

bool validCode(int eventCode, int lastCode)
{
    return eventCode >= LuaEventNode::BEGAN && eventCode <= lastCode;
}

} // namespace

LuaEventNode* LuaEventNode::create(Node* node)
{
    auto* eventNode = new LuaEventNode(node);
    eventNode->autorelease();
    return eventNode;
}

LuaEventNode::LuaEventNode(Node* node)
    : _node(node)
    , _nodeId(node != nullptr ? node->getObjectId() : 0)
{
}

LuaEventNode::~LuaEventNode() = default;

LuaEventNode* LuaEventNode::getParent()
{
    if (_node == nullptr)
        return nullptr;
    LuaNodeManager* registry = LuaNodeManager::getInstance();
    for (Node* ancestor = _node->getParent(); ancestor != nullptr; ancestor = ancestor->getParent())
    {
        if (LuaEventNode* eventNode = registry->getLuaNodeByNode(ancestor, false))
            return eventNode;
    }
    return nullptr;
}

bool LuaEventNode::isVisible() const
{
    if (_node == nullptr)
        return false;
    for (const Node* node = _node; node != nullptr; node = node->getParent())
    {
        if (!node->isVisible())
            return false;
    }
    return true;
}

bool LuaEventNode::isRunning() const
{
    return _node != nullptr && _node->isRunning();
}

void LuaEventNode::addToTouchManager()
{
    if (LuaTouchEventManager* manager = LuaTouchEventManager::getInstance())
        manager->addTouchableNode(this);
}

void LuaEventNode::removeFromTouchManager()
{
    if (LuaTouchEventManager* manager = LuaTouchEventManager::getInstanceIfExists())
        manager->removeTouchableNode(this);
}

bool LuaEventNode::isTouchEnabled() const
{
    return _node != nullptr && _touchEnabled;
}

void LuaEventNode::setTouchEnabled(bool enabled)
{
    if (_touchEnabled == enabled)
        return;
    _touchEnabled = enabled;
    if (enabled)
        addToTouchManager();
    else
        removeFromTouchManager();
}

void LuaEventNode::setTouchMode(int mode)
{
    if (_touchMode == mode)
        return;
    _touchMode = mode;
    if (_touchEnabled)
    {
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

bool LuaEventNode::onTouchCaptureBegan(Touch* touch, LuaEventNode*)
{
    return executeScriptTouchHandler(BEGAN, touch, CAPTURING);
}

bool LuaEventNode::onTouchCaptureMoved(Touch* touch, LuaEventNode*)
{
    return executeScriptTouchHandler(MOVED, touch, CAPTURING);
}

void LuaEventNode::onTouchCaptureEnded(Touch* touch, LuaEventNode*)
{
    executeScriptTouchHandler(ENDED, touch, CAPTURING);
}

void LuaEventNode::onTouchCaptureCancelled(Touch* touch, LuaEventNode*)
{
    executeScriptTouchHandler(CANCELLED, touch, CAPTURING);
}

void LuaEventNode::onTouchesCaptureBegan(const std::vector<Touch*>& touches, LuaEventNode*)
{
    executeScriptTouchesHandler(BEGAN, touches, CAPTURING);
}

void LuaEventNode::onTouchesCaptureMoved(const std::vector<Touch*>& touches, LuaEventNode*)
{
    executeScriptTouchesHandler(MOVED, touches, CAPTURING);
}

void LuaEventNode::onTouchesCaptureEnded(const std::vector<Touch*>& touches, LuaEventNode*)
{
    executeScriptTouchesHandler(ENDED, touches, CAPTURING);
}

void LuaEventNode::onTouchesCaptureCancelled(const std::vector<Touch*>& touches, LuaEventNode*)
{
    executeScriptTouchesHandler(CANCELLED, touches, CAPTURING);
}

void LuaEventNode::onTouchesCaptureAdded(const std::vector<Touch*>& touches, LuaEventNode*)
{
    executeScriptTouchesHandler(ADDED, touches, CAPTURING);
}

void LuaEventNode::onTouchesCaptureRemoved(const std::vector<Touch*>& touches, LuaEventNode*)
{
    executeScriptTouchesHandler(REMOVED, touches, CAPTURING);
}

bool LuaEventNode::onTouchBegan(Touch* touch, LuaEventNode*)
{
    executeScriptTouchHandler(BEGAN, touch, TARGETING);
    return true;
}

void LuaEventNode::onTouchMoved(Touch* touch, LuaEventNode*)
{
    executeScriptTouchHandler(MOVED, touch, TARGETING);
}

void LuaEventNode::onTouchEnded(Touch* touch, LuaEventNode*)
{
    executeScriptTouchHandler(ENDED, touch, TARGETING);
}

void LuaEventNode::onTouchCancelled(Touch* touch, LuaEventNode*)
{
    executeScriptTouchHandler(CANCELLED, touch, TARGETING);
}

void LuaEventNode::onTouchesBegan(const std::vector<Touch*>& touches, LuaEventNode*)
{
    executeScriptTouchesHandler(BEGAN, touches, TARGETING);
}

void LuaEventNode::onTouchesMoved(const std::vector<Touch*>& touches, LuaEventNode*)
{
    executeScriptTouchesHandler(MOVED, touches, TARGETING);
}

void LuaEventNode::onTouchesEnded(const std::vector<Touch*>& touches, LuaEventNode*)
{
    executeScriptTouchesHandler(ENDED, touches, TARGETING);
}

void LuaEventNode::onTouchesCancelled(const std::vector<Touch*>& touches, LuaEventNode*)
{
    executeScriptTouchesHandler(CANCELLED, touches, TARGETING);
}

void LuaEventNode::onTouchesAdded(const std::vector<Touch*>& touches, LuaEventNode*)
{
    executeScriptTouchesHandler(ADDED, touches, TARGETING);
}

void LuaEventNode::onTouchesRemoved(const std::vector<Touch*>& touches, LuaEventNode*)
{
    executeScriptTouchesHandler(REMOVED, touches, TARGETING);
}

bool LuaEventNode::executeScriptTouchHandler(int eventCode, Touch* touch, int phase)
{
    LuaStack* stack = pushNodeEventDispatcher(_node, phase);
    if (stack == nullptr)
        return false;
    if (!validCode(eventCode, CANCELLED) || touch == nullptr)
    {
        stack->clean();
        return false;
    }
    LuaValueDict event;
    event["name"] = LuaValue::stringValue(kEventNames[eventCode]);
    event["mode"] = LuaValue::intValue(1);
    event["phase"] = LuaValue::stringValue(phaseName(phase));
    putLocations(event, touch);
    return callNodeEventDispatcher(stack, event);
}

bool LuaEventNode::executeScriptTouchesHandler(int eventCode, const std::vector<Touch*>& touches,
                                               int phase)
{
    LuaStack* stack = pushNodeEventDispatcher(_node, phase);
    if (stack == nullptr)
        return false;
    if (!validCode(eventCode, REMOVED))
    {
        stack->clean();
        return false;
    }
    LuaValueDict event;
    event["name"] = LuaValue::stringValue(kEventNames[eventCode]);
    event["mode"] = LuaValue::intValue(0);
    event["phase"] = LuaValue::stringValue(phaseName(phase));
    LuaValueDict points;
    for (const Touch* touch : touches)
    {
        const std::string id = std::to_string(touch->getID());
        LuaValueDict point;
        point["id"] = LuaValue::stringValue(id);
        putLocations(point, touch);
        points[id] = LuaValue::dictValue(point);
    }
    event["points"] = LuaValue::dictValue(points);
    return callNodeEventDispatcher(stack, event);
}

} // namespace kite
