/*
 * Turns a touch on a ring into a hue in degrees, and a hue into a slider position on that ring.
 * Touches go through checkSliderPosition(), the one place here that sends an event; setHue() and
 * setHuePercentage() move the slider silently. Both setters write both hue fields, so degrees and
 * share stay in step.
 */
#include "kite/ui/controls/ControlHuePicker.h"

#include "kite/events/Touch.h"
#include "kite/scene/Sprite.h"
#include "kite/ui/controls/ControlUtils.h"

#include <cmath>
#include <new>

namespace kite::extension {

ControlHuePicker* ControlHuePicker::create(Node* target, const Vec2& position)
{
    return createInitialised<ControlHuePicker>(
        [&](ControlHuePicker* made) { return made->initWithTargetAndPos(target, position); });
}

ControlHuePicker::~ControlHuePicker()
{
    removeAllChildrenWithCleanup(true);
    assignRetained(_background, static_cast<Sprite*>(nullptr));
    assignRetained(_slider, static_cast<Sprite*>(nullptr));
}

bool ControlHuePicker::initWithTargetAndPos(Node* target, const Vec2& position)
{
    if (!Control::init())
        return false;
    Sprite* background =
        ControlUtils::addSpriteToTarget("huePickerBackground.png", target, position, Vec2::ZERO);
    Sprite* slider = background ? ControlUtils::addSpriteToTarget("colourPicker.png", target,
                                                                  position, Vec2(0.5f, 0.5f))
                                : nullptr;
    // A missing frame has been logged by the sprite that could not be made.
    if (slider == nullptr)
    {
        // The background already sits in the target, which would otherwise keep showing it after
        // the failure.
        if (background && background->getParent())
            background->removeFromParent();
        return false;
    }
    setBackground(background);
    setSlider(slider);
    // Left edge, half way up: the side where hue 0 lies.
    _slider->setPosition(
        Vec2(position.x, position.y + _background->getBoundingBox().size.height * 0.5f));
    _startPos = position;
    _hue = 0;
    _huePercentage = 0;
    return true;
}

void ControlHuePicker::setBackground(Sprite* sprite)
{
    assignRetained(_background, sprite);
}

void ControlHuePicker::setSlider(Sprite* sprite)
{
    assignRetained(_slider, sprite);
}

void ControlHuePicker::setHue(float hue)
{
    _hue = hue;
    setHuePercentage(_hue / 360.0f);
}

Vec2 ControlHuePicker::ringCentre() const
{
    const Size size = _background ? _background->getBoundingBox().size : Size::ZERO;
    return Vec2(_startPos.x + size.width * 0.5f, _startPos.y + size.height * 0.5f);
}

void ControlHuePicker::setHuePercentage(float percentage)
{
    // Neither clamped nor wrapped: 1.25 is kept as 450 degrees, though the slider lands where 0.25
    // would put it.
    _huePercentage = percentage;
    _hue = _huePercentage * 360.0f;
    if (_background == nullptr || _slider == nullptr)
        return;
    const Vec2 centre = ringCentre();
    const float radius = _background->getBoundingBox().size.width * 0.5f - 15;
    // Hue 0 points left. A share of 0.25 gives -90 degrees, straight below the centre; with a
    // background 100 wide the slider is 35 away from it.
    const double angle = (_huePercentage * 360.0 - 180.0) * M_PI / 180.0;
    _slider->setPosition(Vec2(centre.x + radius * static_cast<float>(std::cos(angle)),
                              centre.y + radius * static_cast<float>(std::sin(angle))));
}

void ControlHuePicker::setEnabled(bool enabled)
{
    Control::setEnabled(enabled);
    if (_slider)
        _slider->setOpacity(enabled ? 255 : 128);
}

bool ControlHuePicker::checkSliderPosition(const Vec2& location)
{
    // Measured from the fixed point (-10, 0), not from ringCentre(), so a ring of another size or
    // place needs other numbers here. A touch at (60, 0) is 70 away and counts; one at (0, 0) is
    // 10 away and does not.
    const double distance = std::sqrt(std::pow(location.x + 10.0, 2) + std::pow(location.y, 2));
    if (!(distance > 59 && distance < 80) || _background == nullptr)
        return false;
    const Vec2 centre = ringCentre();
    const float dx = location.x - centre.x;
    const float dy = location.y - centre.y;
    // Undoes the half turn taken off in setHuePercentage(). A touch straight above the centre
    // gives 90 + 180 = 270, and setHue(270) puts the slider above again.
    const float angle = std::atan2(dy, dx) * 57.29578f + 180.0f;
    setHue(angle);
    sendActionsForControlEvents(static_cast<int>(ControlEvent::VALUE_CHANGED));
    return true;
}

bool ControlHuePicker::onTouchBegan(Touch* touch, Event*)
{
    if (!isEnabled() || !isVisible())
        return false;
    return checkSliderPosition(getTouchLocation(touch));
}

void ControlHuePicker::onTouchMoved(Touch* touch, Event*)
{
    // The result is dropped: a finger that slides off the ring keeps the last hue and picks up
    // again on its return.
    checkSliderPosition(getTouchLocation(touch));
}

} // namespace kite::extension
