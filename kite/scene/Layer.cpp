/*
 * Connects a node the size of the window to touch, accelerometer and key events. Each kind has a
 * switch that registers a listener with the event dispatcher or removes it; the listener calls a
 * handler on the layer, and the default handlers pass the event on to the script engine. Touch
 * events go to scripts for Lua layers only, while acceleration and key releases go out for any
 * script type but NONE. Settings that a touch listener takes over at registration are changed by
 * registering a new one.
 */
#include "kite/scene/Layer.h"

#include "kite/platform/Device.h"
#include "kite/platform/WindowMetrics.h"
#include "kite/events/EventDispatcher.h"
#include "kite/events/EventListenerAcceleration.h"
#include "kite/events/EventListenerKeyboard.h"
#include "kite/events/EventListenerTouchAllAtOnce.h"
#include "kite/events/EventListenerTouchOneByOne.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/ScriptEngineManager.h"

namespace kite {

namespace {

// The action codes of touch script events.
enum TouchAction : int32_t
{
    // These numbers reach the script engine in the event data, so changing one changes what
    // scripts receive.
    BEGAN = 0,
    MOVED = 1,
    ENDED = 2,
    CANCELLED = 3,
};

} // namespace

// The position places the layer's lower left corner, while the centre stays the anchor for scaling
// and rotation.
Layer::Layer()
{
    _ignoreAnchorPointForPosition = true;
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

// Null when init fails; the layer is then deleted directly, as it has not yet been handed to the
// autorelease pool.
Layer* Layer::create()
{
    auto* layer = new Layer();
    if (!layer->init())
    {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool Layer::init()
{
    setContentSize(WindowMetrics::ofWindow().sizeInPoints);
    return true;
}

std::string Layer::getDescription() const
{
    return "<Layer | Tag = " + std::to_string(_tag) + ">";
}

bool Layer::isLuaLayer() const
{
    return _scriptType == static_cast<int>(ScriptType::LUA);
}

// Gives the engine's answer, or 0 when no engine is installed. The event and the data the handlers
// pass in live on the stack, so both are valid only during the call.
int Layer::sendScriptEvent(ScriptEventKind kind, void* data)
{
    ScriptEngineProtocol* engine = ScriptEngineManager::getInstalledEngine();
    if (!engine)
        return 0;
    ScriptEngineEvent event{kind, data};
    return engine->sendEvent(&event);
}

// ---- touches ---------------------------------------------------------------------------------

void Layer::setTouchEnabled(bool enabled)
{
    if (_touchEnabled == enabled)
        return;
    _touchEnabled = enabled;
    if (enabled)
    {
        if (!_touchListener)
            registerTouchListener();
        return;
    }
    _eventDispatcher->removeEventListener(_touchListener);
    // Without this reset the next switch-on would find a listener, skip the registration and leave
    // the layer deaf to touches.
    _touchListener = nullptr;
}

// The callbacks go through the virtual handlers, so a subclass's overrides receive the touches.
void Layer::registerTouchListener()
{
    // The mode and the swallow flag are read here and nowhere later, so a change to either takes
    // effect only through a new registration.
    if (_touchMode == TouchMode::ONE_BY_ONE)
    {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(_swallowsTouches);
        // The one touch callback with an answer: it tells the dispatcher whether this layer claims
        // the touch. The lambdas hold a bare pointer to the layer, so the listener must not fire
        // after the layer is gone.
        listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        _touchListener = listener;
    }
    else
    {
        using Touches = const std::vector<Touch*>&;
        auto* listener = EventListenerTouchAllAtOnce::create();
        listener->onTouchesBegan = [this](Touches t, Event* e) { onTouchesBegan(t, e); };
        listener->onTouchesMoved = [this](Touches t, Event* e) { onTouchesMoved(t, e); };
        listener->onTouchesEnded = [this](Touches t, Event* e) { onTouchesEnded(t, e); };
        listener->onTouchesCancelled = [this](Touches t, Event* e) { onTouchesCancelled(t, e); };
        _touchListener = listener;
    }
    _eventDispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
}

// Any value but the two modes is refused before the cast, so _touchMode holds a valid mode.
void Layer::setTouchMode(int mode)
{
    if (mode != static_cast<int>(TouchMode::ALL_AT_ONCE)
        && mode != static_cast<int>(TouchMode::ONE_BY_ONE))
    {
        log("Layer: setTouchMode: %d is neither 0 (all at once) nor 1 (one by one)", mode);
        return;
    }
    if (static_cast<int>(_touchMode) == mode)
        return;
    _touchMode = static_cast<TouchMode>(mode);
    if (_touchEnabled)
    {
        // The two modes need different listener classes, so the old listener is dropped and one of
        // the other class registered. With touches off, the new mode waits for the next switch-on.
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

// Matters to the one-by-one listener only, though an enabled layer registers again in either mode.
void Layer::setSwallowsTouches(bool swallowsTouches)
{
    if (_swallowsTouches == swallowsTouches)
        return;
    _swallowsTouches = swallowsTouches;
    if (_touchEnabled)
    {
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

bool Layer::onTouchBegan(Touch* touch, Event* event)
{
    // A layer that no script answers for claims every touch.
    if (!isLuaLayer())
        return true;
    // For a Lua layer the script decides: a nonzero answer claims the touch. With no engine
    // installed the answer is 0 and the touch is not claimed.
    TouchScriptData data{BEGAN, this, touch, event};
    return sendScriptEvent(ScriptEventKind::TOUCH, &data) != 0;
}

void Layer::onTouchMoved(Touch* touch, Event* event)
{
    if (!isLuaLayer())
        return;
    TouchScriptData data{MOVED, this, touch, event};
    sendScriptEvent(ScriptEventKind::TOUCH, &data);
}

void Layer::onTouchEnded(Touch* touch, Event* event)
{
    if (!isLuaLayer())
        return;
    TouchScriptData data{ENDED, this, touch, event};
    sendScriptEvent(ScriptEventKind::TOUCH, &data);
}

void Layer::onTouchCancelled(Touch* touch, Event* event)
{
    if (!isLuaLayer())
        return;
    TouchScriptData data{CANCELLED, this, touch, event};
    sendScriptEvent(ScriptEventKind::TOUCH, &data);
}

// The shared path of the four all-at-once handlers, which differ only in the action code. The
// script's answer is dropped, since these touches are not claimed.
void Layer::sendTouchesEvent(int action, const std::vector<Touch*>& touches, Event* event)
{
    if (!isLuaLayer())
        return;
    TouchesScriptData data{action, this, touches, event};
    sendScriptEvent(ScriptEventKind::TOUCHES, &data);
}

void Layer::onTouchesBegan(const std::vector<Touch*>& touches, Event* event)
{
    sendTouchesEvent(BEGAN, touches, event);
}

void Layer::onTouchesMoved(const std::vector<Touch*>& touches, Event* event)
{
    sendTouchesEvent(MOVED, touches, event);
}

void Layer::onTouchesEnded(const std::vector<Touch*>& touches, Event* event)
{
    sendTouchesEvent(ENDED, touches, event);
}

void Layer::onTouchesCancelled(const std::vector<Touch*>& touches, Event* event)
{
    sendTouchesEvent(CANCELLED, touches, event);
}

// ---- accelerometer ---------------------------------------------------------------------------

void Layer::setAccelerometerEnabled(bool enabled)
{
    if (_accelerometerEnabled == enabled)
        return;
    _accelerometerEnabled = enabled;
    Device::setAccelerometerEnabled(enabled);
    // Removed whichever way the switch goes, so the layer has no more than one acceleration
    // listener registered.
    _eventDispatcher->removeEventListener(_accelerationListener);
    _accelerationListener = nullptr;
    if (!enabled)
        return;
    _accelerationListener = EventListenerAcceleration::create(
        [this](Acceleration* acceleration, Event* event) { onAcceleration(acceleration, event); });
    _eventDispatcher->addEventListenerWithSceneGraphPriority(_accelerationListener, this);
}

// Takes effect only while the accelerometer is on and the layer is running. At other times the
// value is dropped, not kept for later, so call this after both hold.
void Layer::setAccelerometerInterval(double interval)
{
    if (_accelerometerEnabled && _running)
        Device::setAccelerometerInterval(static_cast<float>(interval));
}

// Tests for NONE instead of Lua, so layers of other script types get the event too, unlike with
// touches.
void Layer::onAcceleration(Acceleration* acceleration, Event*)
{
    if (_scriptType == static_cast<int>(ScriptType::NONE))
        return;
    BasicScriptData data{this, acceleration};
    sendScriptEvent(ScriptEventKind::ACCELEROMETER, &data);
}

// ---- keys ------------------------------------------------------------------------------------

void Layer::setKeyboardEnabled(bool enabled)
{
    if (_keyboardEnabled == enabled)
        return;
    _keyboardEnabled = enabled;
    _eventDispatcher->removeEventListener(_keyboardListener);
    _keyboardListener = nullptr;
    if (!enabled)
        return;
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [this](EventKeyboard::KeyCode key, Event* e) { onKeyPressed(key, e); };
    listener->onKeyReleased = [this](EventKeyboard::KeyCode key, Event* e) {
        onKeyReleased(key, e);
    };
    // The callbacks are set before the listener is registered, so it is complete by the time the
    // dispatcher can use it.
    _eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    _keyboardListener = listener;
}

// Does nothing by default: scripts hear of a key when it is released, and a subclass that wants
// the press overrides this.
void Layer::onKeyPressed(EventKeyboard::KeyCode, Event*)
{
}

void Layer::onKeyReleased(EventKeyboard::KeyCode keyCode, Event*)
{
    if (_scriptType == static_cast<int>(ScriptType::NONE))
        return;
    // The key code goes out as a plain 32-bit number, so scripts depend on the numeric values of
    // KeyCode.
    KeypadScriptData data{static_cast<int32_t>(keyCode), this};
    sendScriptEvent(ScriptEventKind::KEYPAD, &data);
}

} // namespace kite
