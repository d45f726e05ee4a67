#pragma once

#include "kite/ui/controls/Control.h"

namespace kite {
class Label;
class Sprite;
} // namespace kite

namespace kite::extension {

// A minus / plus pair around a value that moves by a step: once when a touch ends over a half, and
// repeatedly while one is held there (after 0.45 s, then faster).
class ControlStepper : public Control
{
public:
    enum class StepperPart : int
    {
        MINUS = 0,
        PLUS = 1,
        NONE = 2,
    };

    // Null, with one log line, when a sprite is missing.
    static ControlStepper* create(Sprite* minusSprite, Sprite* plusSprite);

    bool initWithMinusSpriteAndPlusSprite(Sprite* minusSprite, Sprite* plusSprite);

    virtual void setWraps(bool wraps);
    virtual void setMinimumValue(double minimum);
    virtual void setMaximumValue(double maximum);
    virtual void setValue(double value);
    virtual double getValue() const { return _value; }
    virtual void setStepValue(double step) { _stepValue = step; }
    // Clamps (or wraps) the value, recolours the labels, and sends VALUE_CHANGED when asked.
    virtual void setValueWithSendingEvent(double value, bool send);
    virtual bool isContinuous() const { return _continuous; }
    virtual Sprite* getMinusSprite() const { return _minusSprite; }
    virtual void setMinusSprite(Sprite* sprite);
    virtual Sprite* getPlusSprite() const { return _plusSprite; }
    virtual void setPlusSprite(Sprite* sprite);
    virtual Label* getMinusLabel() const { return _minusLabel; }
    virtual void setMinusLabel(Label* label);
    virtual Label* getPlusLabel() const { return _plusLabel; }
    virtual void setPlusLabel(Label* label);

    bool getWraps() const { return _wraps; }
    double getMinimumValue() const { return _minimumValue; }
    double getMaximumValue() const { return _maximumValue; }
    StepperPart getTouchedPart() const { return _touchedPart; }

    void startAutorepeat();
    void stopAutorepeat();
    // Picks the touched half from a node-space location and tints it.
    void updateLayoutUsingTouchLocation(const Vec2& location);

    // The auto-repeat tick.
    void update(float delta) override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    // Stops the repeat and untints, with no final step.
    void onTouchCancelled(Touch* touch, Event* event) override;

    static constexpr float kAutorepeatDelay = 0.45f;
    static constexpr float kAutorepeatInterval = 0.15f;
    static const Color3B kEnabledLabelColour;
    static const Color3B kDisabledLabelColour;

    ControlStepper() = default;

    ~ControlStepper() override;

private:
    void untintSprites();

    double _value = 0;
    bool _continuous = false;
    bool _autorepeat = false;
    bool _wraps = false;
    double _minimumValue = 0;
    double _maximumValue = 0;
    double _stepValue = 0;
    bool _touchInsideFlag = false;
    StepperPart _touchedPart = StepperPart::NONE;
    int _autorepeatCount = 0;
    Sprite* _minusSprite = nullptr;
    Sprite* _plusSprite = nullptr;
    Label* _minusLabel = nullptr;
    Label* _plusLabel = nullptr;
};

} // namespace kite::extension
