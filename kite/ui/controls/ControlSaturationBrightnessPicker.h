#pragma once

#include "kite/ui/controls/Control.h"
#include "kite/ui/controls/ControlUtils.h"

namespace kite {
class Sprite;
}

namespace kite::extension {

// The saturation-brightness disc of the colour picker: a hue-tinted background under an overlay
// and a shadow, with a slider inside a box. Its sprites are children of the target node it is
// given; the picker holds them too, so it never reads a sprite its target has freed.
class ControlSaturationBrightnessPicker : public Control
{
public:
    // Null, with one log line, when a frame of the colour picker's sheet is missing.
    static ControlSaturationBrightnessPicker* create(Node* target, const Vec2& position);

    virtual float getSaturation() const { return _saturation; }
    virtual float getBrightness() const { return _brightness; }
    virtual Sprite* getBackground() const { return _background; }
    virtual Sprite* getOverlay() const { return _overlay; }
    virtual Sprite* getShadow() const { return _shadow; }
    virtual Sprite* getSlider() const { return _slider; }
    virtual const Vec2& getStartPos() const { return _startPos; }
    virtual bool initWithTargetAndPos(Node* target, const Vec2& position);
    // Tints the disc with the pure hue.
    virtual void updateBackgroundForHSV(const HSV& colour);
    // Moves the slider to the colour's saturation and brightness.
    virtual void updateDraggerForHSV(const HSV& colour);

    int getBoxPos() const { return _boxPos; }
    int getBoxSize() const { return _boxSize; }

    void setEnabled(bool enabled) override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;

    ControlSaturationBrightnessPicker() = default;

    ~ControlSaturationBrightnessPicker() override;

private:
    void updateSliderPosition(Vec2 location);
    // Takes a location on the disc and reports it; false off the disc.
    bool checkSliderPosition(const Vec2& location);
    Vec2 discCentre() const;
    void releaseSprites();

    float _saturation = 0;
    float _brightness = 0;
    Sprite* _background = nullptr;
    Sprite* _overlay = nullptr;
    Sprite* _shadow = nullptr;
    Sprite* _slider = nullptr;
    Vec2 _startPos;
    int _boxPos = 0;
    int _boxSize = 0;
};

} // namespace kite::extension
