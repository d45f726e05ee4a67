/*
 * Lets Lua scripts create the engine's event listeners, give them Lua functions and clone them.
 * For the keyboard, mouse and two touch classes one set of templates does the work, steered by
 * each class's ScriptListener traits. A script's function is registered with ScriptHandlerMgr for
 * a listener and a handler type, and the matching callback member of the listener is set to a
 * lambda that packs the event's data and sends it to Lua for that same pair. Custom and
 * acceleration listeners take their function in create instead, where pushWithHandler registers it
 * or drops it.
 */
#include "kite/scripting/lua-bindings/manual/lua_kite_listener_manual.h"

#include "kite/events/EventListenerKeyboard.h"
#include "kite/events/EventListenerMouse.h"
#include "kite/events/EventListenerTouchAllAtOnce.h"
#include "kite/events/EventListenerTouchOneByOne.h"
#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"
#include "kite/scripting/lua-bindings/manual/LuaEngine.h"
#include "kite/scripting/lua-bindings/manual/LuaEventListenerAcceleration.h"
#include "kite/scripting/lua-bindings/manual/LuaEventListenerCustom.h"
#include "kite/scripting/lua-bindings/manual/LuaListenerEvent.h"

#include <cstdio>
#include <tuple>

namespace kite::luabinding {

namespace {

using Type = ScriptHandlerType;

const ModuleStyle kStyle{};

// "kt.<Class>:<method>", built without the heap: the wrong-count error never returns.
struct Signature
{
    // The longest text built here, "kt.EventListenerTouchAllAtOnce:registerScriptHandler", has 52
    // characters, so it fits the 96 bytes with its terminator. snprintf would cut a longer one
    // short rather than overrun the buffer.
    Signature(const char* luaType, const char* method)
    {
        std::snprintf(text, sizeof(text), "%s:%s", luaType, method);
    }
    char text[96];
};

// Has an int result so that the bindings can end with it as their return statement.
int raiseCount(lua_State* L, const char* luaType, const char* method, int argc, int expected)
{
    const Signature signature(luaType, method);
    return raiseWrongCount(L, kStyle, WrongCount::Handler, signature.text, argc, expected);
}

// ---- the callbacks a script handler sets, per listener class --------------------------------

auto makeCallback(EventListenerKeyboard* listener, Type type)
{
    // The lambda keeps the listener as a bare pointer and is stored in that same listener, so the
    // pointer holds as long as the callback stays there. It carries no handler id, only the
    // listener and the type.
    return [listener, type](EventKeyboard::KeyCode code, Event* event) {
        // The data lives in this stack frame, so it is valid only while the send runs.
        LuaEventKeyboardData data{static_cast<int>(code), event};
        sendListenerEventToLua(listener, type, &data);
    };
}

// The began handler claims the touch with a true or non-zero result; the others' results are
// dropped by their callbacks' void signature.
auto makeCallback(EventListenerTouchOneByOne* listener, Type type)
{
    return [listener, type](Touch* touch, Event* event) {
        LuaEventTouchData data{touch, event};
        return sendListenerEventToLua(listener, type, &data) != 0;
    };
}

auto makeCallback(EventListenerTouchAllAtOnce* listener, Type type)
{
    // The whole batch of touches goes to Lua in one send, not in one send per touch.
    return [listener, type](const std::vector<Touch*>& touches, Event* event) {
        LuaEventTouchesData data{touches, event};
        sendListenerEventToLua(listener, type, &data);
    };
}

auto makeCallback(EventListenerMouse* listener, Type type)
{
    return [listener, type](Event* event) {
        LuaEventMouseData data{event};
        sendListenerEventToLua(listener, type, &data);
    };
}

// What a clone keeps of its source besides the handlers.
void copySettings(const EventListener*, EventListener*)
{
}

// Overload resolution prefers this version for one-by-one listeners, as it matches their type
// exactly; the other three classes convert to EventListener and copy nothing. A setting that
// clones of another class must keep needs its own overload here.
void copySettings(const EventListenerTouchOneByOne* source, EventListenerTouchOneByOne* copy)
{
    copy->setSwallowTouches(source->isSwallowTouches());
}

// The Lua type of each class, the consecutive handler types it answers to and, in the same order,
// the listener's callback member that each type sets.
template <class Listener>
struct ScriptListener;

// The order of the tuple matters: attachCallback takes a type's distance from first as the place
// in callbacks, so first itself sets onKeyPressed and first plus 1 sets onKeyReleased.
template <>
struct ScriptListener<EventListenerKeyboard>
{
    static constexpr const char* luaType = "kt.EventListenerKeyboard";
    static constexpr Type first = Type::EVENT_KEYBOARD_PRESSED;
    static constexpr Type last = Type::EVENT_KEYBOARD_RELEASED;
    static constexpr auto callbacks = std::make_tuple(&EventListenerKeyboard::onKeyPressed,
                                                      &EventListenerKeyboard::onKeyReleased);
};

// The range from first to last and the tuple must stay the same length. A type past the end of the
// tuple would pass answersTo and have its handler stored, but no callback would be set for it.
template <>
struct ScriptListener<EventListenerTouchOneByOne>
{
    static constexpr const char* luaType = "kt.EventListenerTouchOneByOne";
    static constexpr Type first = Type::EVENT_TOUCH_BEGAN;
    static constexpr Type last = Type::EVENT_TOUCH_CANCELLED;
    static constexpr auto callbacks = std::make_tuple(
        &EventListenerTouchOneByOne::onTouchBegan, &EventListenerTouchOneByOne::onTouchMoved,
        &EventListenerTouchOneByOne::onTouchEnded, &EventListenerTouchOneByOne::onTouchCancelled);
};

template <>
struct ScriptListener<EventListenerTouchAllAtOnce>
{
    static constexpr const char* luaType = "kt.EventListenerTouchAllAtOnce";
    static constexpr Type first = Type::EVENT_TOUCHES_BEGAN;
    static constexpr Type last = Type::EVENT_TOUCHES_CANCELLED;
    static constexpr auto callbacks = std::make_tuple(
        &EventListenerTouchAllAtOnce::onTouchesBegan, &EventListenerTouchAllAtOnce::onTouchesMoved,
        &EventListenerTouchAllAtOnce::onTouchesEnded,
        &EventListenerTouchAllAtOnce::onTouchesCancelled);
};

// Here first plus 3 is the last type and sets onMouseScroll.
template <>
struct ScriptListener<EventListenerMouse>
{
    static constexpr const char* luaType = "kt.EventListenerMouse";
    static constexpr Type first = Type::EVENT_MOUSE_DOWN;
    static constexpr Type last = Type::EVENT_MOUSE_SCROLL;
    static constexpr auto callbacks =
        std::make_tuple(&EventListenerMouse::onMouseDown, &EventListenerMouse::onMouseUp,
                        &EventListenerMouse::onMouseMove, &EventListenerMouse::onMouseScroll);
};

// Sets the listener's callback of the type (one of the class's types) to one that hands the event
// to the listener's Lua handler of that type.
template <class Listener>
void attachCallback(Listener* listener, Type type)
{
    // For a touch type two above first, position is 2. The fold then counts 0, 1, 2, 3 over began,
    // moved, ended and cancelled, and assigns onTouchEnded alone.
    const int position = static_cast<int>(type) - static_cast<int>(ScriptListener<Listener>::first);
    const auto callback = makeCallback(listener, type);
    std::apply(
        [&](auto... members) {
            // A tuple cannot be indexed by a run-time value, so the fold visits each member. The
            // comma operator runs left to right, which keeps index in step with the tuple. The
            // assignment is compiled for each member, so the callback must fit all their
            // signatures.
            int index = 0;
            ((index++ == position ? void(listener->*members = callback) : void()), ...);
        },
        ScriptListener<Listener>::callbacks);
}

// Takes the script's raw number, so that it is checked before it is cast to Type. Both ends of the
// range count as inside.
template <class Listener>
bool answersTo(int type)
{
    return type >= static_cast<int>(ScriptListener<Listener>::first)
           && type <= static_cast<int>(ScriptListener<Listener>::last);
}

// ---- the bindings of the four listener classes -----------------------------------------------

template <class Listener>
int createListener(lua_State* L)
{
    const char* luaType = ScriptListener<Listener>::luaType;
    const int argc = argumentCount(L);
    if (argc != 0)
        return raiseCount(L, luaType, "create", argc, 0);
    // When creation fails, the call returns no values, which a script reads as nil.
    Listener* listener = Listener::create();
    if (listener == nullptr)
        return 0;
    object_to_luaval(L, luaType, listener);
    return 1;
}

// Called as listener:registerScriptHandler(func, type): the listener is at stack position 1, the
// function at 2 and the type at 3.
template <class Listener>
int registerListenerHandler(lua_State* L)
{
    const char* luaType = ScriptListener<Listener>::luaType;
    auto* listener = checkManualSelf<Listener>(L, luaType, "registerScriptHandler");
    const int argc = argumentCount(L);
    if (argc != 2)
        return raiseCount(L, luaType, "registerScriptHandler", argc, 2);
    int type = 0;
    luaval_to_int32(L, 3, &type, "registerScriptHandler");
    // Checked before the function is taken, so a refused type leaves no handler id behind.
    if (!answersTo<Listener>(type))
        return 0;
    const int handler = toluafix_ref_function(L, 2, 0);
    ScriptHandlerMgr::getInstance()->registerScriptHandler(listener, handler,
                                                           static_cast<Type>(type));
    attachCallback(listener, static_cast<Type>(type));
    return 0;
}

// Gives the new listener callbacks of its own instead of assigning the source's. Those lambdas
// hold the source's pointer, so the copy's events would be sent in the source's name.
template <class Listener>
int cloneListener(lua_State* L)
{
    const char* luaType = ScriptListener<Listener>::luaType;
    auto* source = checkManualSelf<Listener>(L, luaType, "clone");
    const int argc = argumentCount(L);
    if (argc != 0)
        return raiseCount(L, luaType, "clone", argc, 0);
    Listener* copy = Listener::create();
    if (copy == nullptr)
        return 0;
    ScriptHandlerMgr* handlers = ScriptHandlerMgr::getInstance();
    // Walks the class's whole range, both ends included. Where copyHandler returns false, the
    // copy's callback for that type stays as create left it.
    for (int type = static_cast<int>(ScriptListener<Listener>::first);
         type <= static_cast<int>(ScriptListener<Listener>::last); ++type)
    {
        if (handlers->copyHandler(source, copy, static_cast<Type>(type)))
            attachCallback(copy, static_cast<Type>(type));
    }
    copySettings(source, copy);
    object_to_luaval(L, luaType, copy);
    return 1;
}

// ---- the custom and acceleration creators --------------------------------------------------

// Registers the handler for the new listener and pushes it (nil when it was not made).
template <class Listener>
int pushWithHandler(lua_State* L, Listener* listener, int handler, Type type, const char* luaType)
{
    // The function was referenced before the listener was made. With no listener to register it
    // for, its id has to be released here, or the function would stay referenced.
    if (listener != nullptr)
        ScriptHandlerMgr::getInstance()->registerScriptHandler(listener, handler, type);
    else
        LuaEngine::getInstance()->removeScriptHandler(handler);
    object_to_luaval(L, luaType, listener);
    return 1;
}

int lua_kite_EventListenerCustom_create(lua_State* L)
{
    const int argc = argumentCount(L);
    if (argc != 2)
        return raiseCount(L, "kt.EventListenerCustom", "create", argc, 2);
    // A nil name raises before the function is referenced, so the error leaves no handler id
    // behind.
    refuseNilStrings(L, "create", {2});
    const char* name = tolua_tostring(L, 2, "");
    const int handler = toluafix_ref_function(L, 3, 0);
    // tolua_tostring gives null for a value without a text form, such as a table; it counts as the
    // empty name.
    EventListenerCustom* listener = LuaEventListenerCustom::create(name != nullptr ? name : "");
    return pushWithHandler(L, listener, handler, Type::EVENT_CUSTOM, "kt.EventListenerCustom");
}

int lua_kite_EventListenerAcceleration_create(lua_State* L)
{
    const int argc = argumentCount(L);
    if (argc != 1)
        return raiseCount(L, "kt.EventListenerAcceleration", "create", argc, 1);
    const int handler = toluafix_ref_function(L, 2, 0);
    EventListenerAcceleration* listener = LuaEventListenerAcceleration::create();
    return pushWithHandler(L, listener, handler, Type::EVENT_ACC, "kt.EventListenerAcceleration");
}

// Each listener class gets its own table, filled with the functions instantiated for it. The null
// pair marks the end.
template <class Listener>
const luaL_Reg kListenerMethods[] = {
    {"create", createListener<Listener>},
    {"registerScriptHandler", registerListenerHandler<Listener>},
    {"clone", cloneListener<Listener>},
    {nullptr, nullptr},
};

// There is no registerScriptHandler or clone here, since the function is given once, in create.
const luaL_Reg kCustomMethods[] = {
    {"create", lua_kite_EventListenerCustom_create},
    {nullptr, nullptr},
};

const luaL_Reg kAccelerationMethods[] = {
    {"create", lua_kite_EventListenerAcceleration_create},
    {nullptr, nullptr},
};

} // namespace

void addEventListenerManualMethods(lua_State* L)
{
    // These type names must equal the luaType strings of the traits, which the bindings use to
    // check self and to push new listeners.
    addMethods(L, "kt.EventListenerKeyboard", kListenerMethods<EventListenerKeyboard>);
    addMethods(L, "kt.EventListenerTouchOneByOne", kListenerMethods<EventListenerTouchOneByOne>);
    addMethods(L, "kt.EventListenerTouchAllAtOnce", kListenerMethods<EventListenerTouchAllAtOnce>);
    addMethods(L, "kt.EventListenerMouse", kListenerMethods<EventListenerMouse>);
    addMethods(L, "kt.EventListenerCustom", kCustomMethods);
    addMethods(L, "kt.EventListenerAcceleration", kAccelerationMethods);
}

} // namespace kite::luabinding
