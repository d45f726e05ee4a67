/*
 * Turns engine events into calls of Lua functions over one shared LuaStack. sendEvent and the two
 * handleEvent overloads pick a private handler by event kind or handler type; it casts the untyped
 * data, finds a handler id, pushes the arguments in order and makes the call with their count. An
 * id of 0 means that no handler is set. Checks that can end a dispatch come before its first push,
 * because leaving after a push would strand values on the Lua stack. The casts are unchecked, so a
 * sender must pair each kind or type with the record that its handler expects.
 */
#include "kite/scripting/lua-bindings/manual/LuaEngine.h"

#include "kite/events/Acceleration.h"
#include "kite/frame/Director.h"
#include "kite/events/Event.h"
#include "kite/events/EventCustom.h"
#include "kite/events/EventKeyboard.h"
#include "kite/events/NotificationCenter.h"
#include "kite/events/Touch.h"
#include "kite/scene/Node.h"
#include "kite/scripting/lua-bindings/manual/LuaNodeManager.h"

namespace kite {

namespace {

// Null before the first getInstance and again after the destructor ran; a later getInstance would
// then build a new engine.
LuaEngine* s_sharedEngine = nullptr;

// The registry is fetched on each use and not kept, because the engine's destructor destroys that
// instance and a kept pointer would dangle.
ScriptHandlerMgr* handlers()
{
    return ScriptHandlerMgr::getInstance();
}

// The handler the object holds for the type; 0 when there is no object or no such handler.
int objectHandler(void* object, ScriptHandlerType type)
{
    return object != nullptr ? handlers()->getObjectHandler(object, type) : 0;
}

// Handler events carry the object that holds the handler and a payload: without either there is
// nothing to call, as without a handler (0).
int payloadHandler(const BasicScriptData* basic, ScriptHandlerType type)
{
    // Node, menu, call-func and touch events use objectHandler directly instead, because they
    // carry no payload in value or may do without one.
    return basic->value != nullptr ? objectHandler(basic->nativeObject, type) : 0;
}

// The names scripts know the touch phases by; null for any other action code.
const char* touchPhaseName(int actionType)
{
    // The order is a contract with the senders, since the action code is the index: 2 gives
    // "ended", while -1 and 4 give null. The bound in the next line has to change together with
    // the table.
    static const char* const names[] = {"began", "moved", "ended", "cancelled"};
    return actionType >= 0 && actionType < 4 ? names[actionType] : nullptr;
}

// The node life-cycle action codes as scripts see them; null for any other code.
const char* nodeActionName(int action)
{
    // Indexed like the touch phases: 0 gives "enter", 3 gives "exitTransitionStart", 5 gives null.
    static const char* const names[] = {"enter", "exit", "enterTransitionFinish",
                                        "exitTransitionStart", "cleanup"};
    return action >= 0 && action < 5 ? names[action] : nullptr;
}

// Cast to int once here because KeyCode does not convert by itself and the keypad event compares
// its key code with these.
constexpr int kBackClickedKey = static_cast<int>(EventKeyboard::KeyCode::KEY_BACK);
constexpr int kMenuClickedKey = static_cast<int>(EventKeyboard::KeyCode::KEY_MENU);
// Bits 0 to 8 of a control mask are looked at; each stands for one handler type, counted up from
// CONTROL_TOUCH_DOWN. Those types must keep consecutive values in bit order.
constexpr int kControlEventBits = 9;

} // namespace

LuaEngine* LuaEngine::getInstance()
{
    if (s_sharedEngine == nullptr)
    {
        s_sharedEngine = new LuaEngine();
        s_sharedEngine->_stack = LuaStack::create();
        // Takes the engine's own reference to the stack, which the destructor gives back with
        // release.
        s_sharedEngine->_stack->retain();
    }
    return s_sharedEngine;
}

LuaEngine* LuaEngine::getExistingInstance()
{
    return s_sharedEngine;
}

LuaEngine::~LuaEngine()
{
    // Cleared before the teardown below, so that code asking getExistingInstance while the
    // registry and the stack go away gets null and not a half-destroyed engine.
    if (s_sharedEngine == this)
        s_sharedEngine = nullptr;
    // The handler ids the registry holds live in the state that closes here: they die with it.
    ScriptHandlerMgr::destroyInstance();
    // The constructor leaves _stack null; getInstance fills it in afterwards.
    if (_stack != nullptr)
        _stack->release();
}

// The object must be non-null and still alive, because its id is read in the last step. The touch
// settings are looked up by that id, the script data and the handlers by the pointer.
void LuaEngine::removeScriptObjectByObject(Ref* object)
{
    _stack->removeScriptObjectByObject(object);
    handlers()->removeObjectAllHandlers(object);
    // A node that dies still touchable takes its script touch settings with it.
    LuaNodeManager::forgetNode(object->getObjectId());
}

// Works on the stack alone: unlike removeScriptObjectByObject, it leaves handlers and touch
// settings as they are.
void LuaEngine::removePlainScriptObject(void* object, const char* typeName)
{
    _stack->removePlainObject(object, typeName);
}

void LuaEngine::removeScriptHandler(int handlerId)
{
    _stack->removeScriptHandler(handlerId);
}

int LuaEngine::reallocateScriptHandler(int handlerId)
{
    // The result is kept in a local so that the stack can be cleaned before returning. The execute
    // methods and handleAssert below follow the same pattern.
    const int result = _stack->reallocateScriptHandler(handlerId);
    _stack->clean();
    return result;
}

int LuaEngine::executeString(const char* code)
{
    const int result = _stack->executeString(code);
    _stack->clean();
    return result;
}

int LuaEngine::executeScriptFile(const char* fileName)
{
    // The null status selects the two-argument overload and says that the caller wants no report,
    // so both forms share one path.
    return executeScriptFile(fileName, nullptr);
}

int LuaEngine::executeScriptFile(const char* fileName, ScriptFileStatus* status)
{
    const int result = _stack->executeScriptFile(fileName, status);
    _stack->clean();
    return result;
}

int LuaEngine::executeGlobalFunction(const char* functionName)
{
    const int result = _stack->executeGlobalFunction(functionName);
    _stack->clean();
    return result;
}

bool LuaEngine::handleAssert(const char* message)
{
    // Any non-zero answer from the stack counts as true.
    const bool result = _stack->handleAssert(message) != 0;
    _stack->clean();
    return result;
}

bool LuaEngine::parseConfig(ConfigType type, const std::string& text)
{
    lua_State* L = _stack->getLuaState();
    lua_getglobal(L, "__onParseConfig");
    if (!lua_isfunction(L, -1))
    {
        // lua_getglobal pushes a value even when the global is not defined (nil in that case), so
        // it has to come off again before leaving.
        lua_pop(L, 1);
        return false;
    }
    // The function already lies on the stack, so pushing type and then text puts it right below
    // its two arguments, where the call by count 2 expects it.
    _stack->pushInt(static_cast<int>(type));
    _stack->pushString(text.c_str(), static_cast<int>(text.length()));
    // The caller sees false both when no such function is defined and when the call answers 0.
    return _stack->executeFunction(2) != 0;
}

void LuaEngine::addSearchPath(const char* path)
{
    _stack->addSearchPath(path);
}

void LuaEngine::addLuaLoader(lua_CFunction loader)
{
    _stack->addLuaLoader(loader);
}

int LuaEngine::reload(const char* moduleFileName)
{
    return _stack->reload(moduleFileName);
}

// numArgs must equal the number of values pushed since the last call. A wrong count would make the
// call take the wrong stack slots as its arguments.
int LuaEngine::callHandler(int handlerId, int numArgs)
{
    // The handler call leaves the Lua stack empty.
    return _stack->executeFunctionByHandler(handlerId, numArgs);
}

void LuaEngine::pushObject(void* object, const char* typeName)
{
    // A cast from void* adjusts nothing, so the pointer handed in must be the address of the
    // object's Ref part. For a class with several bases this holds only if Ref lies at its start.
    _stack->pushObject(static_cast<Ref*>(object), typeName);
}

int LuaEngine::executeNotificationEvent(NotificationCenter* center, const char* name)
{
    if (center == nullptr || name == nullptr)
        return 0;
    // This id comes from the notification center's observers, not from ScriptHandlerMgr.
    const int handlerId = center->getObserverHandlerByName(name);
    if (handlerId == 0)
        return 0;
    _stack->pushString(name);
    return callHandler(handlerId, 1);
}

int LuaEngine::executeSchedule(int handlerId, float dt, Node* node)
{
    if (handlerId == 0)
        return 0;
    _stack->pushFloat(dt);
    return callHandler(handlerId, 1);
}

// The handler is called as (name) without a source and as (name, source) with one, so scripts must
// allow for a missing second argument.
int LuaEngine::executeEvent(int handlerId, const char* name, Ref* source, const char* className)
{
    if (handlerId == 0)
        return 0;
    _stack->pushString(name);
    if (source == nullptr)
        return callHandler(handlerId, 1);
    // A null or empty class name falls back to "kt.Ref". The name matters only for an object whose
    // own type has no registered Lua class.
    pushObject(source, className != nullptr && className[0] != '\0' ? className : "kt.Ref");
    return callHandler(handlerId, 2);
}

// ---- script events -------------------------------------------------------------------------

int LuaEngine::sendEvent(ScriptEngineEvent* event)
{
    // The handlers reached from this switch dereference data without testing it again, so they
    // depend on this check.
    if (event == nullptr || event->data == nullptr)
        return 0;
    switch (event->kind)
    {
    case ScriptEventKind::NODE:
        return handleNodeEvent(event->data);
    case ScriptEventKind::MENU_CLICKED:
        return handleMenuClickedEvent(event->data);
    case ScriptEventKind::CALL_FUNC:
        return handleCallFuncActionEvent(event->data);
    case ScriptEventKind::SCHEDULE:
        return handleScheduler(event->data);
    case ScriptEventKind::TOUCH:
        return handleTouchEvent(event->data);
    case ScriptEventKind::TOUCHES:
        return handleTouchesEvent(event->data);
    case ScriptEventKind::KEYPAD:
        return handleKeypadEvent(event->data);
    case ScriptEventKind::ACCELEROMETER:
        return handleAccelerometerEvent(event->data);
    case ScriptEventKind::CONTROL:
        return handleControlEvent(event->data);
    case ScriptEventKind::COMMON:
        return handleCommonEvent(event->data);
    // An unknown kind answers 0, just like a missing handler or a handler that returned 0; the
    // sender cannot tell these apart.
    default:
        return 0;
    }
}

int LuaEngine::handleNodeEvent(void* data)
{
    auto* nodeData = static_cast<NodeEventData*>(data);
    // The action code is held by pointer, so it has to be there before nodeActionName can be given
    // its value.
    if (nodeData->action == nullptr)
        return 0;
    const int handlerId = objectHandler(nodeData->node, ScriptHandlerType::NODE);
    const char* actionName = nodeActionName(*nodeData->action);
    if (handlerId == 0 || actionName == nullptr)
        return 0;
    _stack->pushString(actionName);
    return callHandler(handlerId, 1);
}

int LuaEngine::handleMenuClickedEvent(void* data)
{
    auto* basic = static_cast<BasicScriptData*>(data);
    const int handlerId = objectHandler(basic->nativeObject, ScriptHandlerType::MENU_CLICKED);
    if (handlerId == 0)
        return 0;
    // A non-zero id proves that nativeObject is not null, since objectHandler answers 0 for null.
    // The script receives the tag first, then the item.
    auto* item = static_cast<Node*>(basic->nativeObject);
    _stack->pushInt(item->getTag());
    pushObject(item, "kt.MenuItem");
    return callHandler(handlerId, 2);
}

int LuaEngine::handleCallFuncActionEvent(void* data)
{
    auto* basic = static_cast<BasicScriptData*>(data);
    const int handlerId = objectHandler(basic->nativeObject, ScriptHandlerType::CALLFUNC);
    if (handlerId == 0)
        return 0;
    // A null value is a normal case here and means a call without arguments, which is why
    // payloadHandler, which would refuse it, is not used.
    if (basic->value == nullptr)
        return callHandler(handlerId, 0);
    pushObject(basic->value, "kt.Node");
    return callHandler(handlerId, 1);
}

int LuaEngine::handleScheduler(void* data)
{
    auto* schedule = static_cast<ScheduleEventData*>(data);
    // The record carries the handler id itself, so no registry lookup takes place; executeSchedule
    // turns away an id of 0.
    return executeSchedule(schedule->handlerId, schedule->elapsed, nullptr);
}

int LuaEngine::handleTouchEvent(void* data)
{
    auto* touchData = static_cast<TouchScriptData*>(data);
    if (touchData->touch == nullptr)
        return 0;
    // A single touch uses the same TOUCHES slot as handleTouchesEvent. The function registered
    // there gets (phase, x, y) from here but (phase, table) from there.
    const int handlerId = objectHandler(touchData->nativeObject, ScriptHandlerType::TOUCHES);
    const char* phase = touchPhaseName(touchData->actionType);
    if (handlerId == 0 || phase == nullptr)
        return 0;
    // The view location is converted first, so scripts work in GL coordinates, as they do for the
    // multi-touch event.
    const Vec2 point = Director::getInstance()->convertToGL(touchData->touch->getLocationInView());
    _stack->pushString(phase);
    _stack->pushFloat(point.x);
    _stack->pushFloat(point.y);
    return callHandler(handlerId, 3);
}

int LuaEngine::handleTouchesEvent(void* data)
{
    auto* touchesData = static_cast<TouchesScriptData*>(data);
    if (touchesData->touches.empty())
        return 0;
    const int handlerId = objectHandler(touchesData->nativeObject, ScriptHandlerType::TOUCHES);
    const char* phase = touchPhaseName(touchesData->actionType);
    if (handlerId == 0 || phase == nullptr)
        return 0;
    lua_State* L = _stack->getLuaState();
    Director* director = Director::getInstance();
    _stack->pushString(phase);
    lua_newtable(L);
    // Lua arrays start at 1. The table is flat, with three slots for each touch: two touches fill
    // slots 1 to 6 as x, y, id, x, y, id, so touch n begins at slot 3n - 2.
    int index = 1;
    for (Touch* touch : touchesData->touches)
    {
        const Vec2 point = director->convertToGL(touch->getLocationInView());
        _stack->pushFloat(point.x);
        // The table sits at -2, below the value just pushed, and lua_rawseti pops that value. The
        // table is therefore on top again before the next push.
        lua_rawseti(L, -2, index++);
        _stack->pushFloat(point.y);
        lua_rawseti(L, -2, index++);
        _stack->pushInt(touch->getID());
        lua_rawseti(L, -2, index++);
    }
    // The phase and the finished table are all that is left on the stack, hence two arguments
    // however many touches there were.
    return callHandler(handlerId, 2);
}

int LuaEngine::handleKeypadEvent(void* data)
{
    auto* keypad = static_cast<KeypadScriptData*>(data);
    const int handlerId = objectHandler(keypad->nativeObject, ScriptHandlerType::KEYPAD);
    if (handlerId == 0)
        return 0;
    // Only the two keys scripts have names for reach them.
    if (keypad->keyCode == kBackClickedKey)
        _stack->pushString("backClicked");
    else if (keypad->keyCode == kMenuClickedKey)
        _stack->pushString("menuClicked");
    else
        return 0;
    // One string has been pushed on either path that gets here; any other key left above with
    // nothing pushed.
    return callHandler(handlerId, 1);
}

int LuaEngine::handleAccelerometerEvent(void* data)
{
    auto* basic = static_cast<BasicScriptData*>(data);
    const int handlerId = payloadHandler(basic, ScriptHandlerType::ACCELEROMETER);
    if (handlerId == 0)
        return 0;
    // Reading value is sound here because payloadHandler gives a non-zero id only when value is
    // non-null.
    auto* acceleration = static_cast<Acceleration*>(basic->value);
    _stack->pushFloat(static_cast<float>(acceleration->x));
    _stack->pushFloat(static_cast<float>(acceleration->y));
    _stack->pushFloat(static_cast<float>(acceleration->z));
    _stack->pushFloat(static_cast<float>(acceleration->timestamp));
    return callHandler(handlerId, 4);
}

// One event can call several handlers: each set bit that has a handler gets its own call, from the
// lowest bit up. The result is that of the last handler called, or 0 if none was.
int LuaEngine::handleControlEvent(void* data)
{
    auto* basic = static_cast<BasicScriptData*>(data);
    if (basic->nativeObject == nullptr || basic->value == nullptr)
        return 0;
    const int mask = *static_cast<int32_t*>(basic->value);
    int result = 0;
    for (int bit = 0; bit < kControlEventBits; ++bit)
    {
        if ((mask & (1 << bit)) == 0)
            continue;
        // For mask 5, bits 0 and 2 are set, so the types looked up are CONTROL_TOUCH_DOWN and
        // CONTROL_TOUCH_DOWN + 2.
        const auto type = static_cast<ScriptHandlerType>(
            static_cast<int32_t>(ScriptHandlerType::CONTROL_TOUCH_DOWN) + bit);
        const int handlerId = handlers()->getObjectHandler(basic->nativeObject, type);
        if (handlerId == 0)
            continue;
        // The arguments are pushed anew in each round because callHandler empties the stack. Each
        // handler receives the whole mask, not just its own bit.
        pushObject(basic->nativeObject, "kt.Ref");
        _stack->pushInt(mask);
        result = callHandler(handlerId, 2);
    }
    return result;
}

int LuaEngine::handleCommonEvent(void* data)
{
    auto* common = static_cast<CommonScriptData*>(data);
    // As with schedules, the id comes in the record. executeEvent deals with an id of 0, a null
    // source and a missing class name.
    return executeEvent(common->handler, common->eventName, common->eventSource,
                        common->eventSourceClassName);
}

// ---- handler events ------------------------------------------------------------------------

int LuaEngine::handleEvent(ScriptHandlerType type, void* data)
{
    // The handlers below read fields of data at once, so null must stop here.
    if (data == nullptr)
        return 0;
    // Types that share a record shape share a handler, which is given the type because the
    // registry lookup needs it. Armature, acceleration and custom events have a single type each
    // and name it themselves.
    switch (type)
    {
    case ScriptHandlerType::SCROLLVIEW_SCROLL:
    case ScriptHandlerType::SCROLLVIEW_ZOOM:
    case ScriptHandlerType::TABLECELL_TOUCHED:
    case ScriptHandlerType::TABLECELL_HIGHLIGHT:
    case ScriptHandlerType::TABLECELL_UNHIGHLIGHT:
    case ScriptHandlerType::TABLECELL_WILL_RECYCLE:
        return handleTableViewEvent(type, data);
    case ScriptHandlerType::ASSETSMANAGER_PROGRESS:
    case ScriptHandlerType::ASSETSMANAGER_SUCCESS:
    case ScriptHandlerType::ASSETSMANAGER_ERROR:
        return handleAssetsManagerEvent(type, data);
    case ScriptHandlerType::ARMATURE_EVENT:
        return handleArmatureWrapper(data);
    case ScriptHandlerType::EVENT_ACC:
        return handleEventAcc(data);
    case ScriptHandlerType::EVENT_CUSTOM:
        return handleEventCustom(data);
    case ScriptHandlerType::EVENT_KEYBOARD_PRESSED:
    case ScriptHandlerType::EVENT_KEYBOARD_RELEASED:
        return handleEventKeyboard(type, data);
    case ScriptHandlerType::EVENT_TOUCH_BEGAN:
    case ScriptHandlerType::EVENT_TOUCH_MOVED:
    case ScriptHandlerType::EVENT_TOUCH_ENDED:
    case ScriptHandlerType::EVENT_TOUCH_CANCELLED:
        return handleEventTouch(type, data);
    case ScriptHandlerType::EVENT_TOUCHES_BEGAN:
    case ScriptHandlerType::EVENT_TOUCHES_MOVED:
    case ScriptHandlerType::EVENT_TOUCHES_ENDED:
    case ScriptHandlerType::EVENT_TOUCHES_CANCELLED:
        return handleEventTouches(type, data);
    case ScriptHandlerType::EVENT_MOUSE_DOWN:
    case ScriptHandlerType::EVENT_MOUSE_UP:
    case ScriptHandlerType::EVENT_MOUSE_MOVE:
    case ScriptHandlerType::EVENT_MOUSE_SCROLL:
        return handleEventMouse(type, data);
    // The table view's data-source types also end here with 0; they need the overload that takes a
    // result callback.
    default:
        return 0;
    }
}

int LuaEngine::handleTableViewEvent(ScriptHandlerType type, void* data)
{
    auto* basic = static_cast<BasicScriptData*>(data);
    const int handlerId = payloadHandler(basic, type);
    if (handlerId == 0)
        return 0;
    const bool scrollEvent =
        type == ScriptHandlerType::SCROLLVIEW_SCROLL || type == ScriptHandlerType::SCROLLVIEW_ZOOM;
    // Scroll and zoom pass only the view and never read the cell, yet the sender must still supply
    // a non-null value or payloadHandler stops the event.
    if (scrollEvent)
    {
        pushObject(basic->nativeObject, "kt.TableView");
        return callHandler(handlerId, 1);
    }
    // The cell is checked before the view is pushed, so that a missing cell leaves the stack
    // untouched.
    Ref* cell = static_cast<LuaTableViewEventData*>(basic->value)->cell;
    if (cell == nullptr)
        return 0;
    pushObject(basic->nativeObject, "kt.TableView");
    pushObject(cell, "kt.TableViewCell");
    return callHandler(handlerId, 2);
}

int LuaEngine::handleAssetsManagerEvent(ScriptHandlerType type, void* data)
{
    auto* basic = static_cast<BasicScriptData*>(data);
    const int handlerId = payloadHandler(basic, type);
    if (handlerId == 0)
        return 0;
    // Progress and error carry a number; success carries nothing.
    if (type == ScriptHandlerType::ASSETSMANAGER_SUCCESS)
        return callHandler(handlerId, 0);
    // The payload must point at an int. A success event needs a non-null value too, although it is
    // not read, because payloadHandler has already asked for one.
    _stack->pushInt(*static_cast<int*>(basic->value));
    return callHandler(handlerId, 1);
}

int LuaEngine::handleArmatureWrapper(void* data)
{
    auto* basic = static_cast<BasicScriptData*>(data);
    const int handlerId = payloadHandler(basic, ScriptHandlerType::ARMATURE_EVENT);
    if (handlerId == 0)
        return 0;
    auto* wrapper = static_cast<LuaArmatureWrapperEventData*>(basic->value);
    if (wrapper->eventData == nullptr)
        return 0;
    // eventType alone decides how eventData is cast, so the sender must set both consistently. An
    // unknown value makes no call.
    switch (wrapper->eventType)
    {
    case LuaArmatureWrapperEventData::MOVEMENT_EVENT:
    {
        auto* movement = static_cast<LuaArmatureMovementEventData*>(wrapper->eventData);
        // The script receives (armature, movement type, movement id).
        pushObject(movement->armature, "kts.Armature");
        _stack->pushInt(movement->movementType);
        _stack->pushString(movement->movementID.c_str());
        callHandler(handlerId, 3);
        break;
    }
    case LuaArmatureWrapperEventData::FRAME_EVENT:
    {
        auto* frame = static_cast<LuaArmatureFrameEventData*>(wrapper->eventData);
        // The script receives (bone, event name, origin frame, current frame).
        pushObject(frame->bone, "kts.Bone");
        _stack->pushString(frame->frameEventName.c_str());
        _stack->pushInt(frame->originFrameIndex);
        _stack->pushInt(frame->currentFrameIndex);
        callHandler(handlerId, 4);
        break;
    }
    case LuaArmatureWrapperEventData::ASYNC_LOADING_EVENT:
        // eventData points straight at a float in this case, not at a record.
        _stack->pushFloat(*static_cast<float*>(wrapper->eventData));
        callHandler(handlerId, 1);
        break;
    default:
        break;
    }
    // Armature handlers answer nothing the engine reads.
    return 0;
}

int LuaEngine::handleEventAcc(void* data)
{
    auto* basic = static_cast<BasicScriptData*>(data);
    const int handlerId = payloadHandler(basic, ScriptHandlerType::EVENT_ACC);
    // value may still be null at this point. The pointer is used only after the test for id 0,
    // which covers that case, and || stops before reading acc.
    auto* accData = static_cast<LuaEventAccelerationData*>(basic->value);
    if (handlerId == 0 || accData->acc == nullptr)
        return 0;
    pushObject(accData->event, "kt.Event");
    _stack->pushFloat(static_cast<float>(accData->acc->x));
    _stack->pushFloat(static_cast<float>(accData->acc->y));
    _stack->pushFloat(static_cast<float>(accData->acc->z));
    _stack->pushFloat(static_cast<float>(accData->acc->timestamp));
    return callHandler(handlerId, 5);
}

int LuaEngine::handleEventCustom(void* data)
{
    auto* basic = static_cast<BasicScriptData*>(data);
    const int handlerId = payloadHandler(basic, ScriptHandlerType::EVENT_CUSTOM);
    if (handlerId == 0)
        return 0;
    // value is the event itself here, with no record around it as the keyboard, touch and mouse
    // events have.
    pushObject(static_cast<EventCustom*>(basic->value), "kt.EventCustom");
    return callHandler(handlerId, 1);
}

int LuaEngine::handleEventKeyboard(ScriptHandlerType type, void* data)
{
    auto* basic = static_cast<BasicScriptData*>(data);
    const int handlerId = payloadHandler(basic, type);
    if (handlerId == 0)
        return 0;
    auto* keyboard = static_cast<LuaEventKeyboardData*>(basic->value);
    // The key code goes before the event, whereas the acceleration handler gets its event first;
    // scripts rely on these positions.
    _stack->pushInt(keyboard->keyCode);
    pushObject(keyboard->event, "kt.Event");
    return callHandler(handlerId, 2);
}

int LuaEngine::handleEventTouch(ScriptHandlerType type, void* data)
{
    auto* basic = static_cast<BasicScriptData*>(data);
    const int handlerId = payloadHandler(basic, type);
    if (handlerId == 0)
        return 0;
    auto* touchData = static_cast<LuaEventTouchData*>(basic->value);
    // Both pointers are required, so a script handler can use its two arguments without testing
    // them for nil.
    if (touchData->touch == nullptr || touchData->event == nullptr)
        return 0;
    pushObject(touchData->touch, "kt.Touch");
    pushObject(touchData->event, "kt.Event");
    return callHandler(handlerId, 2);
}

int LuaEngine::handleEventTouches(ScriptHandlerType type, void* data)
{
    auto* basic = static_cast<BasicScriptData*>(data);
    const int handlerId = payloadHandler(basic, type);
    if (handlerId == 0)
        return 0;
    auto* touchesData = static_cast<LuaEventTouchesData*>(basic->value);
    if (touchesData->event == nullptr || touchesData->touches.empty())
        return 0;
    lua_State* L = _stack->getLuaState();
    // Here the table holds the touch objects themselves, one slot each from 1, unlike the flat
    // numbers that handleTouchesEvent builds.
    lua_newtable(L);
    int index = 1;
    for (Touch* touch : touchesData->touches)
    {
        pushObject(touch, "kt.Touch");
        lua_rawseti(L, -2, index++);
    }
    // Pushed after the loop, when the table is back on top, so the event becomes the second
    // argument.
    pushObject(touchesData->event, "kt.Event");
    return callHandler(handlerId, 2);
}

int LuaEngine::handleEventMouse(ScriptHandlerType type, void* data)
{
    auto* basic = static_cast<BasicScriptData*>(data);
    const int handlerId = payloadHandler(basic, type);
    if (handlerId == 0)
        return 0;
    auto* mouseData = static_cast<LuaEventMouseData*>(basic->value);
    // The record must hold an event as well: it is the handler's only argument.
    if (mouseData->event == nullptr)
        return 0;
    pushObject(mouseData->event, "kt.Event");
    return callHandler(handlerId, 1);
}

int LuaEngine::handleEvent(ScriptHandlerType type, void* data, int numResults,
                           const std::function<void(lua_State*, int)>& resultHandler)
{
    auto* basic = static_cast<BasicScriptData*>(data);
    // numResults only has to be positive; how many results are asked of Lua is settled by the type
    // further down.
    if (basic == nullptr || numResults <= 0)
        return 0;
    const bool withIndex = type == ScriptHandlerType::TABLECELL_SIZE_FOR_INDEX
                           || type == ScriptHandlerType::TABLECELL_AT_INDEX;
    // Just three types pass, so the code below can tell them apart with withIndex and one more
    // comparison.
    if (!withIndex && type != ScriptHandlerType::TABLEVIEW_NUMS_OF_CELLS)
        return 0;
    const int handlerId = payloadHandler(basic, type);
    if (handlerId == 0)
        return 0;
    pushObject(basic->nativeObject, "kt.TableView");
    // value points at a long holding the cell index. For TABLEVIEW_NUMS_OF_CELLS it is not read
    // but must still be non-null to get past payloadHandler.
    if (withIndex)
        _stack->pushLong(*static_cast<long*>(basic->value));
    // Arguments and results by type: TABLECELL_SIZE_FOR_INDEX takes 2 and gives 2,
    // TABLECELL_AT_INDEX takes 2 and gives 1, TABLEVIEW_NUMS_OF_CELLS takes 1 and gives 1.
    const int results = type == ScriptHandlerType::TABLECELL_SIZE_FOR_INDEX ? 2 : 1;
    // callHandler cannot serve here, as it takes no callback and leaves the stack empty;
    // resultHandler has to read the results while they are still there.
    return _stack->executeFunction(handlerId, withIndex ? 2 : 1, results, resultHandler);
}

} // namespace kite
