#include "kite/scripting/lua-bindings/manual/lua_kite_layer_manual.h"

#include "kite/platform/Device.h"
#include "kite/events/EventDispatcher.h"
#include "kite/events/EventListenerAcceleration.h"
#include "kite/events/EventListenerKeyboard.h"
#include "kite/events/EventListenerTouchAllAtOnce.h"
#include "kite/events/EventListenerTouchOneByOne.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/ScriptEngineManager.h"
#include "kite/runtime/__Bool.h"
#include "kite/platform/__Dictionary.h"
#include "kite/runtime/__Integer.h"
#include "kite/scene/Layer.h"
#include "kite/scene/LayerMultiplex.h"
#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"
#include "kite/scripting/lua-bindings/manual/ScriptHandlerMgr.h"

#include <cmath>
#include <limits>

namespace kite::luabinding {

namespace {

const ModuleStyle kStyle{};

// Keys of a layer's input state.
constexpr const char* kTouchEnabled = "touchEnabled";
constexpr const char* kTouchMode = "touchMode";
constexpr const char* kPriority = "priority";
constexpr const char* kSwallowTouches = "swallowTouches";
constexpr const char* kOneByOneListener = "touchListenerOneByOne";
constexpr const char* kAllAtOnceListener = "touchListenerAllAtOnce";
constexpr const char* kFixedListenerRemoval = "touchListenerRemoval";
constexpr const char* kKeyboardEnabled = "keyboardEnabled";
constexpr const char* kKeyboardListener = "keyboardListener";
constexpr const char* kAccelerometerEnabled = "accelerometerEnabled";
constexpr const char* kAccelerationListener = "accListener";

constexpr int kOneByOne = 1;

int raiseCount(lua_State* L, const char* method, int argc, int expected)
{
    const std::string signature = std::string("kt.Layer:") + method;
    return raiseWrongCount(L, kStyle, WrongCount::Handler, signature.c_str(), argc, expected);
}

// The layer a method is called on, after its argument count.
Layer* checkLayer(lua_State* L, const char* method, int expected)
{
    auto* layer = checkManualSelf<Layer>(L, "kt.Layer", method);
    const int argc = argumentCount(L);
    if (argc != expected)
        raiseCount(L, method, argc, expected);
    return layer;
}

// A number argument truncated to an int; out-of-range values stop at the int's ends.
int truncatedInt(lua_State* L, int lo, int fallback)
{
    const double value = tolua_tonumber(L, lo, fallback);
    if (std::isnan(value))
        return 0;
    if (value <= std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    if (value >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

int sendScriptEvent(ScriptEventKind kind, void* data)
{
    ScriptEngineProtocol* engine = ScriptEngineManager::getInstalledEngine();
    if (engine == nullptr)
        return 0;
    ScriptEngineEvent event{kind, data};
    return engine->sendEvent(&event);
}

// The settings and listeners of one layer's script input, kept in the dictionary that is the
// layer's user object. A user object of another kind belongs to the script: it is never read
// or replaced, and every method then does nothing.
class LayerInputState
{
public:
    // The layer's state; null when it has none yet or its user object is something else.
    static __Dictionary* find(Layer* layer, const char* method)
    {
        Ref* object = layer->getUserObject();
        if (object == nullptr)
            return nullptr;
        auto* state = dynamic_cast<__Dictionary*>(object);
        if (state == nullptr || state->getKeyKind() == __Dictionary::KeyKind::INTEGER)
        {
            kite::log("kt.Layer:%s: the layer's user object is not its input state; nothing done",
                      method);
            return nullptr;
        }
        return state;
    }

    // As find, making and storing an empty state when the layer has no user object.
    static __Dictionary* obtain(Layer* layer, const char* method)
    {
        if (layer->getUserObject() == nullptr)
        {
            __Dictionary* state = __Dictionary::create();
            layer->setUserObject(state);
            return state;
        }
        return find(layer, method);
    }

    // Booleans are stored as __Bool, modes and flags as __Integer: either reads as a number.
    static int number(const __Dictionary* state, const char* key)
    {
        const Ref* value = state->objectForKey(key);
        if (const auto* integer = dynamic_cast<const __Integer*>(value))
            return integer->getValue();
        if (const auto* flag = dynamic_cast<const __Bool*>(value))
            return flag->getValue() ? 1 : 0;
        return 0;
    }

    static bool flag(const __Dictionary* state, const char* key) { return number(state, key) != 0; }

    static EventListener* listener(const __Dictionary* state, const char* key)
    {
        return dynamic_cast<EventListener*>(state->objectForKey(key));
    }

    // Takes the listener stored under the key off the dispatcher; the entry stays.
    static void detach(Layer* layer, const __Dictionary* state, const char* key)
    {
        EventListener* stored = listener(state, key);
        EventDispatcher* dispatcher = layer->getEventDispatcher();
        if (stored != nullptr && dispatcher != nullptr)
            dispatcher->removeEventListener(stored);
    }
};

// A listener of fixed priority does not follow its layer: this entry of the layer's state takes
// it off the dispatcher when the state goes, with the layer or when the listener is replaced, so
// that no listener outlives the layer its callbacks name.
class FixedListenerRemoval : public Ref
{
public:
    static FixedListenerRemoval* create(EventDispatcher* dispatcher, EventListener* listener)
    {
        auto* removal = new FixedListenerRemoval(dispatcher, listener);
        removal->autorelease();
        return removal;
    }

    ~FixedListenerRemoval() override
    {
        _dispatcher->removeEventListener(_listener);
        _listener->release();
        _dispatcher->release();
    }

private:
    FixedListenerRemoval(EventDispatcher* dispatcher, EventListener* listener)
        : _dispatcher(dispatcher)
        , _listener(listener)
    {
        _dispatcher->retain();
        _listener->retain();
    }

    EventDispatcher* _dispatcher;
    EventListener* _listener;
};

EventListener* makeOneByOneListener(Layer* layer, bool swallows)
{
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallows);
    auto send = [layer](int phase, Touch* touch, Event* event) {
        TouchScriptData data{phase, layer, touch, event};
        return sendScriptEvent(ScriptEventKind::TOUCH, &data);
    };
    listener->onTouchBegan = [send](Touch* touch, Event* event) {
        return send(0, touch, event) != 0;
    };
    listener->onTouchMoved = [send](Touch* touch, Event* event) { send(1, touch, event); };
    listener->onTouchEnded = [send](Touch* touch, Event* event) { send(2, touch, event); };
    listener->onTouchCancelled = [send](Touch* touch, Event* event) { send(3, touch, event); };
    return listener;
}

EventListener* makeAllAtOnceListener(Layer* layer)
{
    auto* listener = EventListenerTouchAllAtOnce::create();
    auto send = [layer](int phase, const std::vector<Touch*>& touches, Event* event) {
        TouchesScriptData data{phase, layer, touches, event};
        sendScriptEvent(ScriptEventKind::TOUCHES, &data);
    };
    listener->onTouchesBegan = [send](const std::vector<Touch*>& t, Event* e) { send(0, t, e); };
    listener->onTouchesMoved = [send](const std::vector<Touch*>& t, Event* e) { send(1, t, e); };
    listener->onTouchesEnded = [send](const std::vector<Touch*>& t, Event* e) { send(2, t, e); };
    listener->onTouchesCancelled = [send](const std::vector<Touch*>& t, Event* e) {
        send(3, t, e);
    };
    return listener;
}

// Switches touch input on or off, building the listener afresh from the stored settings.
void setTouchEnabledForLayer(Layer* layer, bool enabled, const char* method)
{
    __Dictionary* state = LayerInputState::obtain(layer, method);
    if (state == nullptr)
        return;
    state->setObject(__Bool::create(enabled), kTouchEnabled);
    EventDispatcher* dispatcher = layer->getEventDispatcher();
    LayerInputState::detach(layer, state, kAllAtOnceListener);
    LayerInputState::detach(layer, state, kOneByOneListener);
    state->removeObjectForKey(kAllAtOnceListener);
    state->removeObjectForKey(kOneByOneListener);
    state->removeObjectForKey(kFixedListenerRemoval);
    if (!enabled || dispatcher == nullptr)
        return;

    EventListener* listener = nullptr;
    if (LayerInputState::number(state, kTouchMode) != 0)
    {
        listener = makeOneByOneListener(layer, LayerInputState::flag(state, kSwallowTouches));
        state->setObject(listener, kOneByOneListener);
    }
    else
    {
        listener = makeAllAtOnceListener(layer);
        state->setObject(listener, kAllAtOnceListener);
    }
    const int priority = LayerInputState::number(state, kPriority);
    if (priority != 0)
    {
        dispatcher->addEventListenerWithFixedPriority(listener, priority);
        state->setObject(FixedListenerRemoval::create(dispatcher, listener), kFixedListenerRemoval);
    }
    else
        dispatcher->addEventListenerWithSceneGraphPriority(listener, layer);
}

// Stores a setting when it differs from the stored one (absent reads as 0) and rebuilds the
// touch listener if touch input is on. A value equal to the stored one creates no state.
void storeTouchSetting(Layer* layer, const char* key, int value, const char* method)
{
    __Dictionary* state = LayerInputState::find(layer, method);
    if (state == nullptr && layer->getUserObject() != nullptr)
        return;
    const int stored = state != nullptr ? LayerInputState::number(state, key) : 0;
    if (value == stored)
        return;
    state = LayerInputState::obtain(layer, method);
    if (state == nullptr)
        return;
    state->setObject(__Integer::create(value), key);
    if (LayerInputState::flag(state, kTouchEnabled))
    {
        setTouchEnabledForLayer(layer, false, method);
        setTouchEnabledForLayer(layer, true, method);
    }
}

// A getter's one result, or none while the layer has no state.
template <class Push>
int getState(lua_State* L, const char* method, Push push)
{
    Layer* layer = checkLayer(L, method, 0);
    const __Dictionary* state = LayerInputState::find(layer, method);
    if (state == nullptr)
        return 0;
    push(state);
    return 1;
}

int pushFlag(lua_State* L, const char* method, const char* key)
{
    return getState(L, method, [&](const __Dictionary* state) {
        lua_pushboolean(L, LayerInputState::flag(state, key));
    });
}

// Registers the handler under its type: the switches decide whether events come.
int registerHandler(lua_State* L, const char* method, ScriptHandlerType type)
{
    Layer* layer = checkLayer(L, method, 1);
    ScriptHandlerMgr::getInstance()->registerScriptHandler(layer, toluafix_ref_function(L, 2, 0),
                                                           type);
    return 0;
}

// Takes the listeners stored under the keys off the dispatcher, then drops the handler.
int unregisterHandler(lua_State* L, const char* method, ScriptHandlerType type,
                      std::initializer_list<const char*> listenerKeys)
{
    Layer* layer = checkLayer(L, method, 0);
    if (const __Dictionary* state = LayerInputState::find(layer, method))
    {
        for (const char* key : listenerKeys)
            LayerInputState::detach(layer, state, key);
    }
    ScriptHandlerMgr::getInstance()->unregisterScriptHandler(layer, type);
    return 0;
}

int lua_kite_Layer_registerScriptTouchHandler(lua_State* L)
{
    constexpr const char* method = "registerScriptTouchHandler";
    auto* layer = checkManualSelf<Layer>(L, "kt.Layer", method);
    const int argc = argumentCount(L);
    if (argc < 1 || argc > 4)
        return raiseCount(L, method, argc, 1);
    const int handler = toluafix_ref_function(L, 2, 0);
    const bool allAtOnce = tolua_toboolean(L, 3, 0) != 0;
    const int priority = truncatedInt(L, 4, 0);
    const bool swallows = tolua_toboolean(L, 5, 1) != 0;
    if (LayerInputState::obtain(layer, method) != nullptr)
    {
        storeTouchSetting(layer, kTouchMode, allAtOnce ? 0 : kOneByOne, method);
        storeTouchSetting(layer, kPriority, priority, method);
        storeTouchSetting(layer, kSwallowTouches, swallows ? 1 : 0, method);
    }
    ScriptHandlerMgr::getInstance()->registerScriptHandler(layer, handler,
                                                           ScriptHandlerType::TOUCHES);
    return 0;
}

int lua_kite_Layer_unregisterScriptTouchHandler(lua_State* L)
{
    return unregisterHandler(L, "unregisterScriptTouchHandler", ScriptHandlerType::TOUCHES,
                             {kOneByOneListener, kAllAtOnceListener});
}

int lua_kite_Layer_registerScriptKeypadHandler(lua_State* L)
{
    return registerHandler(L, "registerScriptKeypadHandler", ScriptHandlerType::KEYPAD);
}

int lua_kite_Layer_unregisterScriptKeypadHandler(lua_State* L)
{
    return unregisterHandler(L, "unregisterScriptKeypadHandler", ScriptHandlerType::KEYPAD,
                             {kKeyboardListener});
}

int lua_kite_Layer_registerScriptAccelerateHandler(lua_State* L)
{
    return registerHandler(L, "registerScriptAccelerateHandler", ScriptHandlerType::ACCELEROMETER);
}

int lua_kite_Layer_unregisterScriptAccelerateHandler(lua_State* L)
{
    return unregisterHandler(L, "unregisterScriptAccelerateHandler",
                             ScriptHandlerType::ACCELEROMETER, {kAccelerationListener});
}

int lua_kite_Layer_setTouchEnabled(lua_State* L)
{
    Layer* layer = checkLayer(L, "setTouchEnabled", 1);
    setTouchEnabledForLayer(layer, tolua_toboolean(L, 2, 0) != 0, "setTouchEnabled");
    return 0;
}

int lua_kite_Layer_isTouchEnabled(lua_State* L)
{
    return pushFlag(L, "isTouchEnabled", kTouchEnabled);
}

int lua_kite_Layer_setTouchMode(lua_State* L)
{
    Layer* layer = checkLayer(L, "setTouchMode", 1);
    storeTouchSetting(layer, kTouchMode, truncatedInt(L, 2, 0), "setTouchMode");
    return 0;
}

int lua_kite_Layer_getTouchMode(lua_State* L)
{
    return getState(L, "getTouchMode", [&](const __Dictionary* state) {
        lua_pushnumber(L, LayerInputState::number(state, kTouchMode));
    });
}

int lua_kite_Layer_setSwallowsTouches(lua_State* L)
{
    Layer* layer = checkLayer(L, "setSwallowsTouches", 1);
    storeTouchSetting(layer, kSwallowTouches, tolua_toboolean(L, 2, 0) != 0 ? 1 : 0,
                      "setSwallowsTouches");
    return 0;
}

int lua_kite_Layer_isSwallowsTouches(lua_State* L)
{
    return pushFlag(L, "isSwallowsTouches", kSwallowTouches);
}

// Stores the switch and replaces the input's listener: a new one while on, none while off.
void switchInput(Layer* layer, bool enabled, const char* method, const char* enabledKey,
                 const char* listenerKey, EventListener* (*make)(Layer*))
{
    __Dictionary* state = LayerInputState::obtain(layer, method);
    if (state == nullptr)
        return;
    state->setObject(__Bool::create(enabled), enabledKey);
    LayerInputState::detach(layer, state, listenerKey);
    EventDispatcher* dispatcher = layer->getEventDispatcher();
    if (!enabled || dispatcher == nullptr)
        return;
    EventListener* listener = make(layer);
    dispatcher->addEventListenerWithSceneGraphPriority(listener, layer);
    state->setObject(listener, listenerKey);
}

EventListener* makeKeyboardListener(Layer* layer)
{
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [](EventKeyboard::KeyCode, Event*) {};
    listener->onKeyReleased = [layer](EventKeyboard::KeyCode code, Event*) {
        KeypadScriptData data{static_cast<int32_t>(code), layer};
        sendScriptEvent(ScriptEventKind::KEYPAD, &data);
    };
    return listener;
}

EventListener* makeAccelerationListener(Layer* layer)
{
    return EventListenerAcceleration::create([layer](Acceleration* acceleration, Event*) {
        BasicScriptData data{layer, acceleration};
        sendScriptEvent(ScriptEventKind::ACCELEROMETER, &data);
    });
}

int lua_kite_Layer_setKeyboardEnabled(lua_State* L)
{
    constexpr const char* method = "setKeyboardEnabled";
    Layer* layer = checkLayer(L, method, 1);
    switchInput(layer, tolua_toboolean(L, 2, 0) != 0, method, kKeyboardEnabled, kKeyboardListener,
                makeKeyboardListener);
    return 0;
}

int lua_kite_Layer_isKeyboardEnabled(lua_State* L)
{
    return pushFlag(L, "isKeyboardEnabled", kKeyboardEnabled);
}

int lua_kite_Layer_setAccelerometerEnabled(lua_State* L)
{
    constexpr const char* method = "setAccelerometerEnabled";
    Layer* layer = checkLayer(L, method, 1);
    const bool enabled = tolua_toboolean(L, 2, 0) != 0;
    if (LayerInputState::obtain(layer, method) == nullptr)
        return 0;
    // The device's sensor serves the whole application.
    Device::setAccelerometerEnabled(enabled);
    switchInput(layer, enabled, method, kAccelerometerEnabled, kAccelerationListener,
                makeAccelerationListener);
    return 0;
}

int lua_kite_Layer_isAccelerometerEnabled(lua_State* L)
{
    return pushFlag(L, "isAccelerometerEnabled", kAccelerometerEnabled);
}

int lua_kite_Layer_setAccelerometerInterval(lua_State* L)
{
    checkLayer(L, "setAccelerometerInterval", 1);
    Device::setAccelerometerInterval(static_cast<float>(tolua_tonumber(L, 2, 0)));
    return 0;
}

// Each argument that is an object must be a kt.Ref; objects that are not layers are left out
// with a log line, and values that are not objects are skipped.
int lua_kite_LayerMultiplex_create(lua_State* L)
{
    const int argc = argumentCount(L);
    if (argc < 1)
        return raiseWrongCount(L, kStyle, WrongCount::Handler, "kt.LayerMultiplex:create", argc, 1);
    Vector<Layer*> layers;
    for (int lo = 2; lo <= argc + 1; ++lo)
    {
        if (!lua_isuserdata(L, lo))
            continue;
        tolua_Error err;
        if (!tolua_isusertype(L, lo, "kt.Ref", 0, &err))
        {
            lua_pushstring(L, "error in tolua_kite_LayerMultiplex_create \n");
            return lua_error(L);
        }
        auto* object = static_cast<Ref*>(tolua_tousertype(L, lo, nullptr));
        if (auto* layer = dynamic_cast<Layer*>(object))
            layers.pushBack(layer);
        else if (object != nullptr)
            kite::log("kt.LayerMultiplex:create: argument #%d is not a layer; left out", lo - 1);
    }
    object_to_luaval(L, "kt.LayerMultiplex", LayerMultiplex::createWithArray(layers));
    return 1;
}

const luaL_Reg kLayerMethods[] = {
    {"registerScriptTouchHandler", lua_kite_Layer_registerScriptTouchHandler},
    {"unregisterScriptTouchHandler", lua_kite_Layer_unregisterScriptTouchHandler},
    {"registerScriptKeypadHandler", lua_kite_Layer_registerScriptKeypadHandler},
    {"unregisterScriptKeypadHandler", lua_kite_Layer_unregisterScriptKeypadHandler},
    {"registerScriptAccelerateHandler", lua_kite_Layer_registerScriptAccelerateHandler},
    {"unregisterScriptAccelerateHandler", lua_kite_Layer_unregisterScriptAccelerateHandler},
    {"setTouchEnabled", lua_kite_Layer_setTouchEnabled},
    {"isTouchEnabled", lua_kite_Layer_isTouchEnabled},
    {"setTouchMode", lua_kite_Layer_setTouchMode},
    {"getTouchMode", lua_kite_Layer_getTouchMode},
    {"setSwallowsTouches", lua_kite_Layer_setSwallowsTouches},
    {"isSwallowsTouches", lua_kite_Layer_isSwallowsTouches},
    {"setKeyboardEnabled", lua_kite_Layer_setKeyboardEnabled},
    {"isKeyboardEnabled", lua_kite_Layer_isKeyboardEnabled},
    {"setAccelerometerEnabled", lua_kite_Layer_setAccelerometerEnabled},
    {"isAccelerometerEnabled", lua_kite_Layer_isAccelerometerEnabled},
    {"setAccelerometerInterval", lua_kite_Layer_setAccelerometerInterval},
    {nullptr, nullptr},
};

const luaL_Reg kLayerMultiplexMethods[] = {
    {"create", lua_kite_LayerMultiplex_create},
    {nullptr, nullptr},
};

} // namespace

void addLayerManualMethods(lua_State* L)
{
    addMethods(L, "kt.Layer", kLayerMethods);
}

void addLayerMultiplexManualMethods(lua_State* L)
{
    addMethods(L, "kt.LayerMultiplex", kLayerMultiplexMethods);
}

} // namespace kite::luabinding
