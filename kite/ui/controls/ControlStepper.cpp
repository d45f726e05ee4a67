/*
 * Runs two buttons side by side that step a value down or up within a range. A touch first settles
 * which part is pressed, then a repeating timer calls update to step the value while the finger
 * stays inside, and a release inside adds one step. _touchedPart carries the choice from the touch
 * handlers to the timer, and _touchInsideFlag tells whether the finger was inside at the last
 * event. Each new value passes through setValueWithSendingEvent, which applies the limits,
 * recolours the signs and may send VALUE_CHANGED.
 */
#include "kite/ui/controls/ControlStepper.h"

#include "kite/runtime/Log.h"
#include "kite/events/Timer.h"
#include "kite/scene/Sprite.h"
#include "kite/text/Label.h"
#include "kite/ui/controls/ControlUtils.h"

#include <new>

namespace kite::extension {

const Color3B ControlStepper::kEnabledLabelColour(55, 55, 55);
const Color3B ControlStepper::kDisabledLabelColour(147, 147, 147);

namespace {

const Color3B kPressedTint(166, 166, 166);

// The label is a child of its button and centred on it, so it moves along with it. It gives null
// when no label can be made; the stepper then works without that sign, which is why the labels are
// tested before each use.
Label* signLabel(const char* sign, const Color3B& colour, Sprite* sprite)
{
    Label* label = Label::createWithSystemFont(sign, "CourierNewPSMT", 40, Size::ZERO,
                                               TextHAlignment::LEFT, TextVAlignment::TOP);
    if (label == nullptr)
        return nullptr;
    label->setColor(colour);
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->setPosition(
        Vec2(sprite->getContentSize().width / 2, sprite->getContentSize().height / 2));
    sprite->addChild(label);
    return label;
}

} // namespace

ControlStepper* ControlStepper::create(Sprite* minusSprite, Sprite* plusSprite)
{
    return createInitialised<ControlStepper>([&](ControlStepper* made) {
        return made->initWithMinusSpriteAndPlusSprite(minusSprite, plusSprite);
    });
}

ControlStepper::~ControlStepper()
{
    unscheduleAllCallbacks();
    assignRetained(_minusSprite, static_cast<Sprite*>(nullptr));
    assignRetained(_plusSprite, static_cast<Sprite*>(nullptr));
    assignRetained(_minusLabel, static_cast<Label*>(nullptr));
    assignRetained(_plusLabel, static_cast<Label*>(nullptr));
}

bool ControlStepper::initWithMinusSpriteAndPlusSprite(Sprite* minusSprite, Sprite* plusSprite)
{
    if (minusSprite == nullptr || plusSprite == nullptr)
    {
        log("ControlStepper: cannot initialise without a %s sprite",
            minusSprite == nullptr ? "minus" : "plus");
        return false;
    }
    if (!Control::init())
        return false;
    _continuous = true;
    _autorepeat = true;
    _minimumValue = 0;
    _maximumValue = 100;
    _value = 0;
    _stepValue = 1;
    _wraps = false;
    ignoreAnchorPointForPosition(false);

    setMinusSprite(minusSprite);
    // The minus button starts at the left edge and plus follows where it ends: widths of 40 and 60
    // put the centres at 20 and 70 and make the control 100 wide. Both use half the height of
    // minus, so they share a centre line.
    const Size minus = minusSprite->getContentSize();
    minusSprite->setPosition(Vec2(minus.width / 2, minus.height / 2));
    addChild(minusSprite);
    // The value starts at the minimum, so minus starts disabled-looking.
    setMinusLabel(signLabel("-", kDisabledLabelColour, minusSprite));

    setPlusSprite(plusSprite);
    const Size plus = plusSprite->getContentSize();
    plusSprite->setPosition(Vec2(minus.width + plus.width / 2, minus.height / 2));
    addChild(plusSprite);
    setPlusLabel(signLabel("+", kEnabledLabelColour, plusSprite));

    const Rect box =
        ControlUtils::RectUnion(minusSprite->getBoundingBox(), plusSprite->getBoundingBox());
    setContentSize(Size(minus.width + plus.width, box.size.height));
    return true;
}

void ControlStepper::setMinusSprite(Sprite* sprite)
{
    assignRetained(_minusSprite, sprite);
}

void ControlStepper::setPlusSprite(Sprite* sprite)
{
    assignRetained(_plusSprite, sprite);
}

void ControlStepper::setMinusLabel(Label* label)
{
    assignRetained(_minusLabel, label);
}

void ControlStepper::setPlusLabel(Label* label)
{
    assignRetained(_plusLabel, label);
}

void ControlStepper::setWraps(bool wraps)
{
    _wraps = wraps;
    // While wrapping, setValueWithSendingEvent leaves the signs alone, so both must be lit here.
    // When wrapping is turned off, the setValue below colours them for the current value again.
    if (_wraps)
    {
        if (_minusLabel)
            _minusLabel->setColor(kEnabledLabelColour);
        if (_plusLabel)
            _plusLabel->setColor(kEnabledLabelColour);
    }
    setValue(_value);
}

void ControlStepper::setMinimumValue(double minimum)
{
    // The current value is applied again so that it fits the new limit at once; this sends
    // VALUE_CHANGED even if it already did. setMaximumValue works the same way.
    _minimumValue = minimum;
    setValue(_value);
}

void ControlStepper::setMaximumValue(double maximum)
{
    _maximumValue = maximum;
    setValue(_value);
}

void ControlStepper::setValue(double value)
{
    setValueWithSendingEvent(value, true);
}

void ControlStepper::setValueWithSendingEvent(double value, bool send)
{
    // Wrapping goes to the opposite limit and drops the excess: in 0 to 100, a value of 103
    // becomes 0, or stays at 100 without wrapping. Exactly 100 is in range and is kept.
    if (value < _minimumValue)
        value = _wraps ? _maximumValue : _minimumValue;
    else if (value > _maximumValue)
        value = _wraps ? _minimumValue : _maximumValue;
    _value = value;
    if (!_wraps)
    {
        // Exact comparison is enough, since a value that was out of range has just been given the
        // limit itself.
        if (_minusLabel)
            _minusLabel->setColor(value == _minimumValue ? kDisabledLabelColour
                                                         : kEnabledLabelColour);
        if (_plusLabel)
            _plusLabel->setColor(value == _maximumValue ? kDisabledLabelColour
                                                        : kEnabledLabelColour);
    }
    if (send)
        sendActionsForControlEvents(static_cast<int>(ControlEvent::VALUE_CHANGED));
}

void ControlStepper::startAutorepeat()
{
    // Starting at -1 makes the first tick a step, because update tests count + 1 against 3. Each
    // new start therefore begins at the slow pace again.
    _autorepeatCount = -1;
    schedule(static_cast<SchedulerSelector>(&ControlStepper::update), kAutorepeatInterval,
             REPEAT_FOREVER, kAutorepeatDelay);
}

void ControlStepper::stopAutorepeat()
{
    unschedule(static_cast<SchedulerSelector>(&ControlStepper::update));
}

void ControlStepper::update(float)
{
    // Counts -1, 2, 5 and 8 step, which are ticks 1, 4, 7 and 10; from count 11, the thirteenth
    // tick, each tick steps.
    const int count = _autorepeatCount++;
    // The first steps come at the delay and then every third tick; after eleven, every tick.
    if (count < 11 && (count + 1) % 3 != 0)
        return;
    // When _continuous is off the value and signs still change, but no event is sent for these
    // steps; the setValue in onTouchEnded sends one. With no part pressed the tick changes
    // nothing, though it has been counted.
    if (_touchedPart == StepperPart::PLUS)
        setValueWithSendingEvent(_value + _stepValue, _continuous);
    else if (_touchedPart == StepperPart::MINUS)
        setValueWithSendingEvent(_value - _stepValue, _continuous);
}

void ControlStepper::updateLayoutUsingTouchLocation(const Vec2& location)
{
    if (!_minusSprite || !_plusSprite)
        return;
    const float minusWidth = _minusSprite->getContentSize().width;
    // A button counts as pressed only if the value can still move its way. At the minimum, a touch
    // on minus ends in the last branch: no tint, and no repeated steps.
    if (location.x < minusWidth && _value > _minimumValue)
    {
        _touchedPart = StepperPart::MINUS;
        _minusSprite->setColor(kPressedTint);
        _plusSprite->setColor(Color3B::WHITE);
    }
    else if (location.x >= minusWidth && _value < _maximumValue)
    {
        _touchedPart = StepperPart::PLUS;
        _minusSprite->setColor(Color3B::WHITE);
        _plusSprite->setColor(kPressedTint);
    }
    else
    {
        _touchedPart = StepperPart::NONE;
        untintSprites();
    }
}

void ControlStepper::untintSprites()
{
    if (_minusSprite)
        _minusSprite->setColor(Color3B::WHITE);
    if (_plusSprite)
        _plusSprite->setColor(Color3B::WHITE);
}

bool ControlStepper::onTouchBegan(Touch* touch, Event*)
{
    if (!isTouchInside(touch) || !isEnabled() || !isVisible())
        return false;
    // The part is settled before the timer starts, since update reads it. The value is not changed
    // here, so a short tap gets its step from onTouchEnded.
    updateLayoutUsingTouchLocation(getTouchLocation(touch));
    _touchInsideFlag = true;
    if (_autorepeat)
        startAutorepeat();
    return true;
}

void ControlStepper::onTouchMoved(Touch* touch, Event*)
{
    if (isTouchInside(touch))
    {
        updateLayoutUsingTouchLocation(getTouchLocation(touch));
        // The timer is started only on coming back in; doing it on each move would keep resetting
        // the count and the delay. Sliding from one button to the other changes just the part, and
        // the pace carries on.
        if (!_touchInsideFlag)
        {
            _touchInsideFlag = true;
            if (_autorepeat)
                startAutorepeat();
        }
        return;
    }
    // Leaving the control clears the part as well as the timer, so coming back has to choose it
    // anew from the new location.
    _touchInsideFlag = false;
    _touchedPart = StepperPart::NONE;
    untintSprites();
    if (_autorepeat)
        stopAutorepeat();
}

void ControlStepper::onTouchEnded(Touch* touch, Event*)
{
    untintSprites();
    if (_autorepeat)
        stopAutorepeat();
    // A release outside takes no further step, but steps already made by the timer stay.
    if (!isTouchInside(touch))
        return;
    const Vec2 location = getTouchLocation(touch);
    const float minusWidth = _minusSprite ? _minusSprite->getContentSize().width : 0;
    // The side comes from the release point, not from _touchedPart, so minus at the minimum still
    // asks for a lower value. In 0 to 100 that request for -1 ends at 0, or at 100 when wrapping.
    setValue(_value + (location.x < minusWidth ? -_stepValue : _stepValue));
}

void ControlStepper::onTouchCancelled(Touch*, Event*)
{
    // Resets the touch state in full and leaves the value where the timer brought it, with no
    // closing event.
    _touchInsideFlag = false;
    _touchedPart = StepperPart::NONE;
    untintSprites();
    if (_autorepeat)
        stopAutorepeat();
}

} // namespace kite::extension
