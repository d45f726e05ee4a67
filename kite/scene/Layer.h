#pragma once

#include "kite/events/EventKeyboard.h"
#include "kite/runtime/ScriptEngineProtocol.h"
#include "kite/scene/Node.h"

#include <vector>

namespace kite {

class Acceleration;
class Event;
class EventListener;
class Touch;

// A window-sized node that can take touches, keys and accelerometer readings. Each input is a
// listener attached to the layer, so it follows the layer's drawing order and pauses with it. A
// layer made while a Lua engine is installed forwards every input to its script handlers.
class Layer : public Node
{
public:
    // One touch at a time or all touches at once.
    enum class TouchMode : int
    {
        ALL_AT_ONCE = 0,
        ONE_BY_ONE = 1,
    };

    static Layer* create();

    bool init() override;
    std::string getDescription() const override;

    // Touches.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    virtual void onTouchesBegan(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesMoved(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesEnded(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches, Event* event);
    virtual void setTouchEnabled(bool enabled);
    virtual bool isTouchEnabled() const { return _touchEnabled; }
    // 0 (all at once) or 1 (one by one); any other value is refused with a log line.
    virtual void setTouchMode(int mode);
    virtual int getTouchMode() const { return static_cast<int>(_touchMode); }
    virtual void setSwallowsTouches(bool swallowsTouches);
    virtual bool isSwallowsTouches() const { return _swallowsTouches; }

    // Accelerometer.
    virtual void onAcceleration(Acceleration* acceleration, Event* event);
    virtual bool isAccelerometerEnabled() const { return _accelerometerEnabled; }
    virtual void setAccelerometerEnabled(bool enabled);
    // Reaches the device only while the accelerometer is on and the layer runs.
    virtual void setAccelerometerInterval(double interval);

    // Keys.
    virtual bool isKeyboardEnabled() const { return _keyboardEnabled; }
    virtual void setKeyboardEnabled(bool enabled);
    virtual void onKeyPressed(EventKeyboard::KeyCode keyCode, Event* event);
    virtual void onKeyReleased(EventKeyboard::KeyCode keyCode, Event* event);
    virtual bool isKeypadEnabled() const { return _keyboardEnabled; }
    virtual void setKeypadEnabled(bool enabled) { setKeyboardEnabled(enabled); }

protected:
    Layer();

private:
    bool isLuaLayer() const;
    // The installed engine's answer, 0 when none is installed.
    int sendScriptEvent(ScriptEventKind kind, void* data);
    void sendTouchesEvent(int action, const std::vector<Touch*>& touches, Event* event);
    void registerTouchListener();

    bool _touchEnabled = false;
    bool _accelerometerEnabled = false;
    bool _keyboardEnabled = false;
    EventListener* _touchListener = nullptr;
    EventListener* _keyboardListener = nullptr;
    EventListener* _accelerationListener = nullptr;
    TouchMode _touchMode = TouchMode::ALL_AT_ONCE;
    bool _swallowsTouches = true;
};

} // namespace kite
