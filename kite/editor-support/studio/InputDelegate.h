#pragma once

#include "kite/events/EventKeyboard.h"

#include <vector>

namespace kite {
class Acceleration;
class Event;
class EventListener;
class Touch;
} // namespace kite

namespace studio {

// Turns three switches (touch, accelerometer, keypad) into listeners in the Director's event
// dispatcher whose callbacks reach the virtual handlers below, so a subclass only overrides the
// handlers it wants. All input starts off.
class InputDelegate
{
public:
    // All touches at once; any other mode delivers them one by one.
    static const int kTouchAllAtOnce = 0;

    virtual ~InputDelegate();

    virtual bool isTouchEnabled() const { return _touchEnabled; }
    virtual void setTouchEnabled(bool enabled);
    virtual bool isAccelerometerEnabled() const { return _accelerometerEnabled; }
    virtual void setAccelerometerEnabled(bool enabled);
    virtual bool isKeypadEnabled() const { return _keypadEnabled; }
    virtual void setKeypadEnabled(bool enabled);
    // A new mode or priority rebuilds the touch listener when touch is on.
    virtual void setTouchMode(int mode);
    virtual int getTouchMode() const { return _touchMode; }
    virtual void setTouchPriority(int priority);
    virtual int getTouchPriority() const { return _touchPriority; }

    // Hooks of the older input interface, kept for subclasses written against it: no listener
    // calls them, and they do nothing.
    virtual void legacyAccelerated(kite::Acceleration* acceleration) {}
    virtual bool legacyTouchBegan(kite::Touch* touch, kite::Event* event) { return false; }
    virtual void legacyTouchMoved(kite::Touch* touch, kite::Event* event) {}
    virtual void legacyTouchEnded(kite::Touch* touch, kite::Event* event) {}
    virtual void legacyTouchCancelled(kite::Touch* touch, kite::Event* event) {}
    virtual void legacyTouchesBegan(const std::vector<kite::Touch*>& touches, kite::Event* event) {}
    virtual void legacyTouchesMoved(const std::vector<kite::Touch*>& touches, kite::Event* event) {}
    virtual void legacyTouchesEnded(const std::vector<kite::Touch*>& touches, kite::Event* event) {}
    virtual void legacyTouchesCancelled(const std::vector<kite::Touch*>& touches,
                                        kite::Event* event)
    {
    }

    virtual void onAcceleration(kite::Acceleration* acceleration, kite::Event* event) {}
    virtual void onKeyPressed(kite::EventKeyboard::KeyCode keyCode, kite::Event* event) {}
    virtual void onKeyReleased(kite::EventKeyboard::KeyCode keyCode, kite::Event* event) {}
    // Claims the touch, so a one-by-one listener swallows it.
    virtual bool onTouchBegan(kite::Touch* touch, kite::Event* event) { return true; }
    virtual void onTouchMoved(kite::Touch* touch, kite::Event* event) {}
    virtual void onTouchEnded(kite::Touch* touch, kite::Event* event) {}
    virtual void onTouchCancelled(kite::Touch* touch, kite::Event* event) {}
    virtual void onTouchesBegan(const std::vector<kite::Touch*>& touches, kite::Event* event) {}
    virtual void onTouchesMoved(const std::vector<kite::Touch*>& touches, kite::Event* event) {}
    virtual void onTouchesEnded(const std::vector<kite::Touch*>& touches, kite::Event* event) {}
    virtual void onTouchesCancelled(const std::vector<kite::Touch*>& touches, kite::Event* event) {}

protected:
    InputDelegate() = default;

private:
    void rebuildTouchListener();

    bool _touchEnabled = false;
    kite::EventListener* _touchListener = nullptr;
    bool _accelerometerEnabled = false;
    kite::EventListener* _accelerometerListener = nullptr;
    bool _keypadEnabled = false;
    kite::EventListener* _keyboardListener = nullptr;
    int _touchPriority = -1;
    int _touchMode = kTouchAllAtOnce;
};

} // namespace studio
