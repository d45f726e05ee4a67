/*
 * Builds a disc of four sprites on a target node and turns touches on it into a saturation and a
 * brightness. A touch goes through checkSliderPosition, which rejects points off the disc, then
 * updateSliderPosition, which moves the slider and works out both values, and last VALUE_CHANGED
 * is sent. A colour set from outside takes the shorter way through updateDraggerForHSV, which
 * moves the slider and sends no event. Positions are measured from _startPos, so
 * initWithTargetAndPos has to succeed before the rest is of use.
 */
#include "kite/ui/controls/ControlSaturationBrightnessPicker.h"

#include "kite/events/Touch.h"
#include "kite/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace kite::extension {

ControlSaturationBrightnessPicker* ControlSaturationBrightnessPicker::create(Node* target,
                                                                             const Vec2& position)
{
    return createInitialised<ControlSaturationBrightnessPicker>(
        [&](ControlSaturationBrightnessPicker* made) {
            return made->initWithTargetAndPos(target, position);
        });
}

// The four sprites are children of the target, not of the picker, so removing the picker's own
// children leaves them there; only the picker's hold on them is given up.
ControlSaturationBrightnessPicker::~ControlSaturationBrightnessPicker()
{
    removeAllChildrenWithCleanup(true);
    releaseSprites();
}

void ControlSaturationBrightnessPicker::releaseSprites()
{
    assignRetained(_background, static_cast<Sprite*>(nullptr));
    assignRetained(_overlay, static_cast<Sprite*>(nullptr));
    assignRetained(_shadow, static_cast<Sprite*>(nullptr));
    assignRetained(_slider, static_cast<Sprite*>(nullptr));
}

bool ControlSaturationBrightnessPicker::initWithTargetAndPos(Node* target, const Vec2& position)
{
    if (!Control::init())
        return false;
    struct Piece
    {
        const char* frame;
        Vec2 anchor;
        Sprite** slot;
    };
    // The three disc layers are anchored at their lower left corner, so they line up on position.
    // The slider is anchored at its centre, so its position is the picked point itself.
    const Piece pieces[] = {
        {"colourPickerBackground.png", Vec2::ZERO, &_background},
        {"colourPickerOverlay.png", Vec2::ZERO, &_overlay},
        {"colourPickerShadow.png", Vec2::ZERO, &_shadow},
        {"colourPicker.png", Vec2(0.5f, 0.5f), &_slider},
    };
    for (const Piece& piece : pieces)
    {
        Sprite* sprite =
            ControlUtils::addSpriteToTarget(piece.frame, target, position, piece.anchor);
        // A missing frame has been logged by the sprite that could not be made.
        if (sprite == nullptr)
        {
            // Slots not yet reached are still null. The sprites already added must leave the
            // target before releaseSprites clears the slots, or nothing here could find them again
            // and the target would keep half a picker.
            for (Sprite* added : {_background, _overlay, _shadow, _slider})
                if (added && added->getParent())
                    added->removeFromParent();
            releaseSprites();
            return false;
        }
        assignRetained(*piece.slot, sprite);
    }
    _startPos = position;
    _boxPos = 35;
    // Half the background's width, with the fraction dropped: a width of 201 gives a box of 100.
    _boxSize = static_cast<int>(_background->getContentSize().width / 2);
    return true;
}

void ControlSaturationBrightnessPicker::updateBackgroundForHSV(const HSV& colour)
{
    if (_background == nullptr)
        return;
    // Full saturation and brightness leave the hue alone to decide the tint, so moving the slider
    // need not recolour the disc.
    HSV pureHue = colour;
    pureHue.s = 1;
    pureHue.v = 1;
    const RGBA rgb = ControlUtils::RGBfromHSV(pureHue);
    _background->setColor(Color3B(static_cast<uint8_t>(rgb.r * 255),
                                  static_cast<uint8_t>(rgb.g * 255),
                                  static_cast<uint8_t>(rgb.b * 255)));
}

void ControlSaturationBrightnessPicker::updateDraggerForHSV(const HSV& colour)
{
    // Saturation runs from right to left and brightness from bottom to top. With _startPos at the
    // origin, _boxPos 35 and _boxSize 100, s 0.25 and v 0.5 give (110, 85), and
    // updateSliderPosition reads the same two values back from that point.
    const Vec2 position(_startPos.x + _boxPos + static_cast<float>(_boxSize * (1 - colour.s)),
                        _startPos.y + _boxPos + static_cast<float>(_boxSize * colour.v));
    updateSliderPosition(position);
}

Vec2 ControlSaturationBrightnessPicker::discCentre() const
{
    const Size size = _background ? _background->getBoundingBox().size : Size::ZERO;
    return Vec2(_startPos.x + size.width * 0.5f, _startPos.y + size.height * 0.5f);
}

void ControlSaturationBrightnessPicker::updateSliderPosition(Vec2 location)
{
    if (_background == nullptr || _slider == nullptr)
        return;
    const Vec2 centre = discCentre();
    const float radius = _background->getBoundingBox().size.width * 0.5f;
    const float dx = location.x - centre.x;
    const float dy = location.y - centre.y;
    // A point beyond the rim is pulled back along its own direction from the centre. Touches were
    // already tested against the disc, so this matters for positions computed from a colour.
    if (std::sqrt(dx * dx + dy * dy) > radius)
    {
        const float angle = std::atan2(dy, dx);
        location = Vec2(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle));
    }
    _slider->setPosition(location);

    // Only the copy used for the values is held to the box; the slider was placed before this and
    // may stand outside the box while still on the disc.
    const float boxX = _startPos.x + _boxPos;
    const float boxY = _startPos.y + _boxPos;
    location.x = std::min(std::max(location.x, boxX), boxX + _boxSize - 1);
    location.y = std::min(std::max(location.y, boxY), boxY + _boxSize);
    // A box without size has no colour to pick.
    if (_boxSize <= 0)
    {
        _saturation = 0;
        _brightness = 0;
        return;
    }
    _saturation = 1.0f - std::fabs((boxX - location.x) / _boxSize);
    _brightness = std::fabs((boxY - location.y) / _boxSize);
}

bool ControlSaturationBrightnessPicker::checkSliderPosition(const Vec2& location)
{
    if (_background == nullptr)
        return false;
    const Vec2 centre = discCentre();
    const float dx = location.x - centre.x;
    const float dy = location.y - centre.y;
    if (std::sqrt(dx * dx + dy * dy) > _background->getBoundingBox().size.width * 0.5f)
        return false;
    // The values are updated before the event goes out, so a listener that asks for them gets the
    // new ones.
    updateSliderPosition(location);
    sendActionsForControlEvents(static_cast<int>(ControlEvent::VALUE_CHANGED));
    return true;
}

void ControlSaturationBrightnessPicker::setEnabled(bool enabled)
{
    Control::setEnabled(enabled);
    if (_slider)
        _slider->setOpacity(enabled ? 255 : 128);
}

bool ControlSaturationBrightnessPicker::onTouchBegan(Touch* touch, Event*)
{
    if (!isEnabled() || !isVisible())
        return false;
    return checkSliderPosition(getTouchLocation(touch));
}

void ControlSaturationBrightnessPicker::onTouchMoved(Touch* touch, Event*)
{
    // The result is ignored: while the finger is off the disc the slider and its values stay as
    // they were, and they follow again once it returns.
    checkSliderPosition(getTouchLocation(touch));
}

} // namespace kite::extension
