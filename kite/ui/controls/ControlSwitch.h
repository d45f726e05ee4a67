#pragma once

#include "kite/ui/controls/Control.h"

namespace kite {
class Label;
class Sprite;
} // namespace kite

namespace kite::extension {

class ControlSwitchSprite;

// An on/off switch: a tap toggles it, a drag slides the strip and settles on the side where the
// touch ends. Every value set sends VALUE_CHANGED.
class ControlSwitch : public Control
{
public:
    // Null, with one log line, when a sprite is missing; the labels may be null.
    static ControlSwitch* create(Sprite* maskSprite, Sprite* onSprite, Sprite* offSprite,
                                 Sprite* thumbSprite);
    static ControlSwitch* create(Sprite* maskSprite, Sprite* onSprite, Sprite* offSprite,
                                 Sprite* thumbSprite, Label* onLabel, Label* offLabel);

    bool initWithMaskSprite(Sprite* maskSprite, Sprite* onSprite, Sprite* offSprite,
                            Sprite* thumbSprite);
    bool initWithMaskSprite(Sprite* maskSprite, Sprite* onSprite, Sprite* offSprite,
                            Sprite* thumbSprite, Label* onLabel, Label* offLabel);

    void setOn(bool isOn);
    // Animated, the strip takes 0.2 s to reach its side.
    void setOn(bool isOn, bool animated);
    bool isOn() const { return _on; }
    bool hasMoved() const { return _moved; }
    // The touch in node space, not clamped.
    Vec2 locationFromTouch(Touch* touch);
    ControlSwitchSprite* getSwitchSprite() const { return _switchSprite; }

    // Dims the picture; the state is left as it was.
    void setEnabled(bool enabled) override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    static constexpr float kToggleSeconds = 0.2f;

    ControlSwitch() = default;

    ~ControlSwitch() override;

private:
    void finishTouch(Touch* touch);

    ControlSwitchSprite* _switchSprite = nullptr;
    float _initialTouchXPosition = 0;
    bool _moved = false;
    bool _on = false;
};

} // namespace kite::extension
