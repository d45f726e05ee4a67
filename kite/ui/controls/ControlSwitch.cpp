/*
 * Turns touches and setOn calls into an on/off state and a sliding picture of it. The shorter
 * create and init overloads pass null labels to the longer ones, which build the
 * ControlSwitchSprite that does the drawing. A touch stores its grab offset when it begins, moves
 * the strip by that offset, and ends in finishTouch, which picks the new state for ended and
 * cancelled touches alike. After init, the state is written in setOn alone, which also moves the
 * strip and sends VALUE_CHANGED.
 */
#include "kite/ui/controls/ControlSwitch.h"

#include "kite/actions/ActionTween.h"
#include "kite/ui/controls/ControlSwitchSprite.h"

#include <new>

namespace kite::extension {

ControlSwitch* ControlSwitch::create(Sprite* maskSprite, Sprite* onSprite, Sprite* offSprite,
                                     Sprite* thumbSprite)
{
    return create(maskSprite, onSprite, offSprite, thumbSprite, nullptr, nullptr);
}

ControlSwitch* ControlSwitch::create(Sprite* maskSprite, Sprite* onSprite, Sprite* offSprite,
                                     Sprite* thumbSprite, Label* onLabel, Label* offLabel)
{
    return createInitialised<ControlSwitch>([&](ControlSwitch* made) {
        return made->initWithMaskSprite(maskSprite, onSprite, offSprite, thumbSprite, onLabel,
                                        offLabel);
    });
}

ControlSwitch::~ControlSwitch()
{
    assignRetained(_switchSprite, static_cast<ControlSwitchSprite*>(nullptr));
}

bool ControlSwitch::initWithMaskSprite(Sprite* maskSprite, Sprite* onSprite, Sprite* offSprite,
                                       Sprite* thumbSprite)
{
    return initWithMaskSprite(maskSprite, onSprite, offSprite, thumbSprite, nullptr, nullptr);
}

bool ControlSwitch::initWithMaskSprite(Sprite* maskSprite, Sprite* onSprite, Sprite* offSprite,
                                       Sprite* thumbSprite, Label* onLabel, Label* offLabel)
{
    // The picture comes first: without it there is nothing to initialise.
    ControlSwitchSprite* sprite = ControlSwitchSprite::create(maskSprite, onSprite, offSprite,
                                                              thumbSprite, onLabel, offLabel);
    // The picture came back autoreleased, so leaving here needs no clean-up of it.
    if (sprite == nullptr || !Control::init())
        return false;
    // Agrees with the picture, whose own init leaves the strip at its on position; no event is
    // sent for this first state.
    _on = true;
    assignRetained(_switchSprite, sprite);
    _switchSprite->setPosition(Vec2(_switchSprite->getContentSize().width / 2,
                                    _switchSprite->getContentSize().height / 2));
    addChild(_switchSprite);
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(_switchSprite->getContentSize());
    return true;
}

void ControlSwitch::setOn(bool isOn)
{
    setOn(isOn, false);
}

// The event goes out even when isOn equals the present state, and before an animated strip has
// reached its side.
void ControlSwitch::setOn(bool isOn, bool animated)
{
    _on = isOn;
    if (_switchSprite)
    {
        const float target = _on ? _switchSprite->getOnPosition() : _switchSprite->getOffPosition();
        // Off the screen the tween could never play, and its action would keep the strip alive.
        if (animated && _switchSprite->isRunning())
        {
            // Starts from where the strip is now, so a strip dragged halfway goes on from there.
            _switchSprite->runAction(ActionTween::create(
                kToggleSeconds, "sliderXPosition", _switchSprite->getSliderXPosition(), target));
        }
        else
        {
            _switchSprite->setSliderXPosition(target);
        }
    }
    sendActionsForControlEvents(static_cast<int>(ControlEvent::VALUE_CHANGED));
}

void ControlSwitch::setEnabled(bool enabled)
{
    // Only the flag: a disabled switch keeps showing the state it had.
    storeEnabled(enabled);
    if (_switchSprite)
        _switchSprite->setOpacity(enabled ? 255 : 128);
}

Vec2 ControlSwitch::locationFromTouch(Touch* touch)
{
    return getTouchLocation(touch);
}

bool ControlSwitch::onTouchBegan(Touch* touch, Event*)
{
    if (!isTouchInside(touch) || !isEnabled() || !isVisible())
        return false;
    _moved = false;
    const Vec2 location = locationFromTouch(touch);
    // Keeps the gap between finger and strip so the strip does not jump on the first move. A touch
    // at x 70 with the strip at -20 stores 90; a move to 75 then asks for -15.
    _initialTouchXPosition = location.x - _switchSprite->getSliderXPosition();
    _switchSprite->getThumbSprite()->setColor(Color3B(166, 166, 166));
    _switchSprite->needsLayout();
    return true;
}

void ControlSwitch::onTouchMoved(Touch* touch, Event*)
{
    const Vec2 location = locationFromTouch(touch);
    _moved = true;
    _switchSprite->setSliderXPosition(location.x - _initialTouchXPosition);
}

void ControlSwitch::onTouchEnded(Touch* touch, Event*)
{
    finishTouch(touch);
}

void ControlSwitch::onTouchCancelled(Touch* touch, Event*)
{
    finishTouch(touch);
}

void ControlSwitch::finishTouch(Touch* touch)
{
    const Vec2 location = locationFromTouch(touch);
    _switchSprite->getThumbSprite()->setColor(Color3B::WHITE);
    // After a drag the finger's place decides, not the strip's: on a picture 100 wide, x 50 gives
    // on and 49 gives off. Without a move the state flips.
    if (_moved)
        setOn(location.x >= _switchSprite->getContentSize().width / 2, true);
    else
        setOn(!_on, true);
}

} // namespace kite::extension
