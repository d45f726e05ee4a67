/*
 * Implements a dial that is turned to choose a value between a minimum and a maximum. A touch
 * starting inside the dial stores its location; each move measures the angle swept since the
 * stored location and adds the matching share of the range to the value. Every change ends in
 * setValue(), which clamps, updates the progress and the thumb, and sends VALUE_CHANGED.
 */
#include "kite/ui/controls/ControlPotentiometer.h"

#include "kite/runtime/Log.h"
#include "kite/events/Touch.h"
#include "kite/scene/ProgressTimer.h"
#include "kite/scene/Sprite.h"
#include "kite/ui/controls/ControlUtils.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace kite::extension {

ControlPotentiometer* ControlPotentiometer::create(const std::string& trackFile,
                                                   const std::string& progressFile,
                                                   const std::string& thumbFile)
{
    const std::vector<Sprite*> sprites =
        ControlUtils::spritesFromFiles({trackFile, progressFile, thumbFile});
    // Must come before the indexing below, which expects the sprites in the order track, progress,
    // thumb.
    if (sprites.empty())
        return nullptr;
    ProgressTimer* progress = ProgressTimer::create(sprites[1]);
    return createInitialised<ControlPotentiometer>([&](ControlPotentiometer* made) {
        return made->initWithTrackSprite_ProgressTimer_ThumbSprite(sprites[0], progress,
                                                                   sprites[2]);
    });
}

ControlPotentiometer::~ControlPotentiometer()
{
    assignRetained(_thumbSprite, static_cast<Sprite*>(nullptr));
    assignRetained(_progressTimer, static_cast<ProgressTimer*>(nullptr));
}

bool ControlPotentiometer::initWithTrackSprite_ProgressTimer_ThumbSprite(
    Sprite* trackSprite, ProgressTimer* progressTimer, Sprite* thumbSprite)
{
    // Names the first missing piece only. A progress timer that create() could not make is caught
    // here too.
    const char* missing = trackSprite == nullptr     ? "track sprite"
                          : progressTimer == nullptr ? "progress timer"
                          : thumbSprite == nullptr   ? "thumb sprite"
                                                     : nullptr;
    if (missing)
    {
        log("ControlPotentiometer: cannot initialise without a %s", missing);
        return false;
    }
    if (!Control::init())
        return false;
    setProgressTimer(progressTimer);
    setThumbSprite(thumbSprite);
    // Puts the thumb on the timer's position, which the touch code also takes as the centre of
    // rotation.
    thumbSprite->setPosition(progressTimer->getPosition());
    addChild(thumbSprite, 2);
    addChild(progressTimer, 1);
    addChild(trackSprite);
    setContentSize(trackSprite->getContentSize());
    // Written directly, because the range setters would each call setValue() and send an event.
    _minimumValue = 0;
    _maximumValue = 1;
    setValue(_minimumValue);
    return true;
}

void ControlPotentiometer::setThumbSprite(Sprite* sprite)
{
    assignRetained(_thumbSprite, sprite);
}

void ControlPotentiometer::setProgressTimer(ProgressTimer* timer)
{
    assignRetained(_progressTimer, timer);
}

void ControlPotentiometer::setValue(float value)
{
    if (value < _minimumValue)
        value = _minimumValue;
    if (value > _maximumValue)
        value = _maximumValue;
    _value = value;
    // A range rounded to nothing shows the start.
    const float range = _maximumValue - _minimumValue;
    // A minimum of 100000000 plus 1 is still the same float, so the range can be 0 and the
    // division would yield NaN. Normally, 50 in a range of 0 to 200 gives 0.25: 25 percent
    // progress and a thumb turned by 90 degrees.
    const float percent = range > 0 ? (value - _minimumValue) / range : 0;
    if (_progressTimer)
        _progressTimer->setPercentage(percent * 100.0f);
    if (_thumbSprite)
        _thumbSprite->setRotation(percent * 360.0f);
    // Sent on each call, even when clamping left the value as it was.
    sendActionsForControlEvents(static_cast<int>(ControlEvent::VALUE_CHANGED));
}

// Does not keep the current value but moves it to the maximum, while setMaximumValue() moves it to
// the minimum. From 0 to 1, a minimum of 5 pushes the maximum to 6 and the value becomes 6. Set
// the range first and the value last.
void ControlPotentiometer::setMinimumValue(float minimum)
{
    _minimumValue = minimum;
    if (_minimumValue >= _maximumValue)
        _maximumValue = _minimumValue + 1.0f;
    setValue(_maximumValue);
}

void ControlPotentiometer::setMaximumValue(float maximum)
{
    _maximumValue = maximum;
    if (_maximumValue <= _minimumValue)
        _minimumValue = _maximumValue - 1.0f;
    setValue(_minimumValue);
}

void ControlPotentiometer::setEnabled(bool enabled)
{
    Control::setEnabled(enabled);
    if (_thumbSprite)
        _thumbSprite->setOpacity(enabled ? 255 : 128);
}

float ControlPotentiometer::distanceBetweenPointAndPoint(const Vec2& a, const Vec2& b) const
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

float ControlPotentiometer::angleInDegreesBetweenLineFromPoint_toPoint_toLineFromPoint_toPoint(
    const Vec2& beginLineA, const Vec2& endLineA, const Vec2& beginLineB,
    const Vec2& endLineB) const
{
    // With x passed before y, angles count clockwise from straight up. Turning from (0, 1) to (1,
    // 0) about the origin gives 90 - 0 = 90, so clockwise is positive. The difference is not
    // wrapped and can lie beyond 180 either way.
    const float a = std::atan2(endLineA.x - beginLineA.x, endLineA.y - beginLineA.y);
    const float b = std::atan2(endLineB.x - beginLineB.x, endLineB.y - beginLineB.y);
    return static_cast<float>((a - b) * 180 / M_PI);
}

bool ControlPotentiometer::isTouchInside(Touch* touch)
{
    if (touch == nullptr || _progressTimer == nullptr)
        return false;
    const Vec2 location = getTouchLocation(touch);
    // Half the shorter side: a dial of 100 by 80 accepts touches less than 40 from the centre.
    const float radius = std::min(getContentSize().width, getContentSize().height) / 2;
    return distanceBetweenPointAndPoint(_progressTimer->getPosition(), location) < radius;
}

bool ControlPotentiometer::onTouchBegan(Touch* touch, Event*)
{
    if (!isTouchInside(touch) || !isEnabled() || !isVisible())
        return false;
    // Gives the first move something to measure from, so touching the dial does not itself change
    // the value.
    _previousLocation = getTouchLocation(touch);
    potentiometerBegan(_previousLocation);
    return true;
}

void ControlPotentiometer::onTouchMoved(Touch* touch, Event*)
{
    potentiometerMoved(getTouchLocation(touch));
}

void ControlPotentiometer::onTouchEnded(Touch* touch, Event*)
{
    potentiometerEnded(getTouchLocation(touch));
}

void ControlPotentiometer::onTouchCancelled(Touch* touch, Event*)
{
    // A cancelled touch ends like a lifted one: the value reached so far stays.
    potentiometerEnded(getTouchLocation(touch));
}

void ControlPotentiometer::potentiometerBegan(const Vec2&)
{
    setSelected(true);
    if (_thumbSprite)
        _thumbSprite->setColor(Color3B(166, 166, 166));
}

void ControlPotentiometer::potentiometerMoved(const Vec2& location)
{
    const Vec2 centre = _progressTimer ? _progressTimer->getPosition() : Vec2::ZERO;
    // From 170 degrees to -170 the raw difference is -340, which the correction below turns into
    // 20, a step of about 0.056 in a range of 0 to 1.
    float angle = angleInDegreesBetweenLineFromPoint_toPoint_toLineFromPoint_toPoint(
        centre, location, centre, _previousLocation);
    // The short way round: crossing the line below the centre is a small step, not a whole turn.
    if (angle > 180)
        angle -= 360;
    else if (angle < -180)
        angle += 360;
    setValue(_value + angle / 360.0f * (_maximumValue - _minimumValue));
    // Updated even when setValue() clamped, so after turning past the end the dial responds at
    // once when turned back.
    _previousLocation = location;
}

void ControlPotentiometer::potentiometerEnded(const Vec2&)
{
    // White is the neutral tint and takes off the grey set in potentiometerBegan().
    if (_thumbSprite)
        _thumbSprite->setColor(Color3B::WHITE);
    setSelected(false);
}

} // namespace kite::extension
