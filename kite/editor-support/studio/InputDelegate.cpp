/*
 * Keeps at most one dispatcher listener per kind of input, and each listener's callbacks forward
 * to the virtual handlers of this object. Each switch returns early when nothing changes;
 * otherwise it stores the state, removes the old listener and, when turning on, registers a new
 * one. Touch mode and priority are read only while a touch listener is built, so changing them
 * means building it again.
 */
#include "kite/editor-support/studio/InputDelegate.h"

#include "kite/frame/Director.h"
#include "kite/platform/Device.h"
#include "kite/events/EventDispatcher.h"
#include "kite/events/EventListenerAcceleration.h"
#include "kite/events/EventListenerKeyboard.h"
#include "kite/events/EventListenerTouchAllAtOnce.h"
#include "kite/events/EventListenerTouchOneByOne.h"

namespace studio {

namespace {

kite::EventDispatcher* dispatcher()
{
    return kite::Director::getInstance()->getEventDispatcher();
}

// Takes the field by reference to clear it, so calling it again, or on a listener never made, does
// nothing.
void remove(kite::EventListener*& listener)
{
    if (listener)
        dispatcher()->removeEventListener(listener);
    listener = nullptr;
}

} // namespace

InputDelegate::~InputDelegate()
{
    // The callbacks hold a bare pointer to this object, so they must leave the dispatcher before
    // it dies. With no Director there is no dispatcher to ask.
    if (kite::Director::exists())
    {
        remove(_touchListener);
        remove(_keyboardListener);
        remove(_accelerometerListener);
    }
    // Only the delegate that switched the sensor on switches it off: a layer may still use it.
    if (_accelerometerEnabled)
        kite::Device::setAccelerometerEnabled(false);
}

void InputDelegate::setTouchEnabled(bool enabled)
{
    if (enabled == _touchEnabled)
        return;
    _touchEnabled = enabled;
    remove(_touchListener);
    if (!enabled)
        return;
    if (_touchMode != kTouchAllAtOnce)
    {
        auto* listener = kite::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        // The handler's answer is passed back, since it tells the dispatcher whether this listener
        // claims the touch.
        listener->onTouchBegan = [this](kite::Touch* t, kite::Event* e) {
            return onTouchBegan(t, e);
        };
        listener->onTouchMoved = [this](kite::Touch* t, kite::Event* e) { onTouchMoved(t, e); };
        listener->onTouchEnded = [this](kite::Touch* t, kite::Event* e) { onTouchEnded(t, e); };
        listener->onTouchCancelled = [this](kite::Touch* t, kite::Event* e) {
            onTouchCancelled(t, e);
        };
        _touchListener = listener;
    }
    else
    {
        using Touches = const std::vector<kite::Touch*>&;
        auto* listener = kite::EventListenerTouchAllAtOnce::create();
        listener->onTouchesBegan = [this](Touches t, kite::Event* e) { onTouchesBegan(t, e); };
        listener->onTouchesMoved = [this](Touches t, kite::Event* e) { onTouchesMoved(t, e); };
        listener->onTouchesEnded = [this](Touches t, kite::Event* e) { onTouchesEnded(t, e); };
        listener->onTouchesCancelled = [this](Touches t, kite::Event* e) {
            onTouchesCancelled(t, e);
        };
        _touchListener = listener;
    }
    dispatcher()->addEventListenerWithFixedPriority(_touchListener, _touchPriority);
}

// Goes off and on again because setTouchEnabled ignores a call that repeats the current state.
// With touch off, the new mode or priority just waits for the next switch-on. Both calls are
// virtual, so an override sees false and then true.
void InputDelegate::rebuildTouchListener()
{
    if (!_touchEnabled)
        return;
    setTouchEnabled(false);
    setTouchEnabled(true);
}

void InputDelegate::setTouchMode(int mode)
{
    if (mode == _touchMode)
        return;
    _touchMode = mode;
    rebuildTouchListener();
}

void InputDelegate::setTouchPriority(int priority)
{
    if (priority == _touchPriority)
        return;
    _touchPriority = priority;
    rebuildTouchListener();
}

void InputDelegate::setAccelerometerEnabled(bool enabled)
{
    if (enabled == _accelerometerEnabled)
        return;
    _accelerometerEnabled = enabled;
    remove(_accelerometerListener);
    // The sensor follows the switch in both directions, so this runs before the early return for
    // switching off.
    kite::Device::setAccelerometerEnabled(enabled);
    if (!enabled)
        return;
    _accelerometerListener = kite::EventListenerAcceleration::create(
        [this](kite::Acceleration* a, kite::Event* e) { onAcceleration(a, e); });
    dispatcher()->addEventListenerWithFixedPriority(_accelerometerListener, -1);
}

// Unlike the accelerometer, the keypad has no device switch: the listener is all there is to add
// or remove.
void InputDelegate::setKeypadEnabled(bool enabled)
{
    if (enabled == _keypadEnabled)
        return;
    _keypadEnabled = enabled;
    remove(_keyboardListener);
    if (!enabled)
        return;
    auto* listener = kite::EventListenerKeyboard::create();
    listener->onKeyPressed = [this](kite::EventKeyboard::KeyCode k, kite::Event* e) {
        onKeyPressed(k, e);
    };
    listener->onKeyReleased = [this](kite::EventKeyboard::KeyCode k, kite::Event* e) {
        onKeyReleased(k, e);
    };
    _keyboardListener = listener;
    dispatcher()->addEventListenerWithFixedPriority(_keyboardListener, -1);
}

} // namespace studio
