#pragma once

#include "kite/ui/controls/Control.h"

#include <string>

namespace kite {
class ProgressTimer;
class Sprite;
} // namespace kite

namespace kite::extension {

// A rotary knob: a track, a progress timer showing the value as a percentage, and a thumb turned
// one full turn over the range. Dragging around the centre adds the angle swept.
class ControlPotentiometer : public Control
{
public:
    // Null, with one log line, when an image is missing.
    static ControlPotentiometer* create(const std::string& trackFile,
                                        const std::string& progressFile,
                                        const std::string& thumbFile);

    bool initWithTrackSprite_ProgressTimer_ThumbSprite(Sprite* trackSprite,
                                                       ProgressTimer* progressTimer,
                                                       Sprite* thumbSprite);

    virtual Sprite* getThumbSprite() const { return _thumbSprite; }
    virtual void setThumbSprite(Sprite* sprite);
    virtual ProgressTimer* getProgressTimer() const { return _progressTimer; }
    virtual void setProgressTimer(ProgressTimer* timer);
    virtual const Vec2& getPreviousLocation() const { return _previousLocation; }
    virtual void setPreviousLocation(const Vec2& location) { _previousLocation = location; }

    void setValue(float value);
    float getValue() const { return _value; }
    // The value jumps to the new maximum.
    void setMinimumValue(float minimum);
    float getMinimumValue() const { return _minimumValue; }
    // The value jumps to the new minimum.
    void setMaximumValue(float maximum);
    float getMaximumValue() const { return _maximumValue; }

    float distanceBetweenPointAndPoint(const Vec2& a, const Vec2& b) const;
    // Degrees from the second line to the first, measured clockwise from +y.
    float angleInDegreesBetweenLineFromPoint_toPoint_toLineFromPoint_toPoint(
        const Vec2& beginLineA, const Vec2& endLineA, const Vec2& beginLineB,
        const Vec2& endLineB) const;
    void potentiometerBegan(const Vec2& location);
    void potentiometerMoved(const Vec2& location);
    void potentiometerEnded(const Vec2& location);

    void setEnabled(bool enabled) override;
    // Inside the circle inscribed in the content box.
    bool isTouchInside(Touch* touch) override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    // Untints the thumb and deselects, with no final value.
    void onTouchCancelled(Touch* touch, Event* event) override;

    ControlPotentiometer() = default;

    ~ControlPotentiometer() override;

private:
    float _value = 0;
    float _minimumValue = 0;
    float _maximumValue = 0;
    Sprite* _thumbSprite = nullptr;
    ProgressTimer* _progressTimer = nullptr;
    Vec2 _previousLocation;
};

} // namespace kite::extension
