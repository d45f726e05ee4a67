#pragma once

#include "kite/ui/controls/Control.h"

namespace kite {
class Sprite;
}

namespace kite::extension {

// The hue ring of the colour picker. Its sprites are children of the target node it is given, but
// the picker holds them too.
class ControlHuePicker : public Control
{
public:
    // Null, with one log line, when a frame of the colour picker's sheet is missing.
    static ControlHuePicker* create(Node* target, const Vec2& position);

    virtual bool initWithTargetAndPos(Node* target, const Vec2& position);
    virtual float getHue() const { return _hue; }
    // Places the slider on the ring; sends nothing.
    virtual void setHue(float hue);
    virtual float getHuePercentage() const { return _huePercentage; }
    virtual void setHuePercentage(float percentage);
    virtual Sprite* getBackground() const { return _background; }
    virtual void setBackground(Sprite* sprite);
    virtual Sprite* getSlider() const { return _slider; }
    virtual void setSlider(Sprite* sprite);
    virtual const Vec2& getStartPos() const { return _startPos; }

    void setEnabled(bool enabled) override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;

    ControlHuePicker() = default;

    ~ControlHuePicker() override;

private:
    // Takes a location on the ring as the new hue and reports it; false off the ring.
    bool checkSliderPosition(const Vec2& location);
    Vec2 ringCentre() const;

    float _hue = 0;
    float _huePercentage = 0;
    Sprite* _background = nullptr;
    Sprite* _slider = nullptr;
    Vec2 _startPos;
};

} // namespace kite::extension
