/*
 * Keeps a value within a range and shows it as the position of a thumb and the width of a cropped
 * progress bar. Every change of value goes through setValue, which clamps it, lays the sprites out
 * again and then sends VALUE_CHANGED. Touches are turned into values by locationFromTouch and
 * valueForLocation, and needsLayout does the reverse, both against the background's width. The
 * selected flag marks a drag in progress: onTouchBegan sets it, and the end or cancel handler
 * clears it through showIdleThumb.
 */
#include "kite/ui/controls/ControlSlider.h"

#include "kite/runtime/Log.h"
#include "kite/events/Touch.h"
#include "kite/scene/Sprite.h"
#include "kite/ui/controls/ControlUtils.h"

#include <algorithm>
#include <new>

namespace kite::extension {

namespace {

constexpr int kValueChanged = static_cast<int>(ControlEvent::VALUE_CHANGED);

} // namespace

ControlSlider* ControlSlider::create(const std::string& backgroundFile,
                                     const std::string& progressFile, const std::string& thumbFile)
{
    // One sprite per name is expected, in the order given; an empty list stands for failure, so it
    // is tested before any index is used.
    const std::vector<Sprite*> sprites =
        ControlUtils::spritesFromFiles({backgroundFile, progressFile, thumbFile});
    return sprites.empty() ? nullptr : create(sprites[0], sprites[1], sprites[2]);
}

ControlSlider* ControlSlider::create(const std::string& backgroundFile,
                                     const std::string& progressFile, const std::string& thumbFile,
                                     const std::string& selectedThumbFile)
{
    const std::vector<Sprite*> sprites = ControlUtils::spritesFromFiles(
        {backgroundFile, progressFile, thumbFile, selectedThumbFile});
    return sprites.empty() ? nullptr : create(sprites[0], sprites[1], sprites[2], sprites[3]);
}

ControlSlider* ControlSlider::create(Sprite* background, Sprite* progress, Sprite* thumb)
{
    return createInitialised<ControlSlider>([&](ControlSlider* slider) {
        return slider->initWithSprites(background, progress, thumb);
    });
}

ControlSlider* ControlSlider::create(Sprite* background, Sprite* progress, Sprite* thumb,
                                     Sprite* selectedThumb)
{
    return createInitialised<ControlSlider>([&](ControlSlider* slider) {
        return slider->initWithSprites(background, progress, thumb, selectedThumb);
    });
}

ControlSlider::~ControlSlider()
{
    assignRetained(_thumbSprite, static_cast<Sprite*>(nullptr));
    assignRetained(_selectedThumbSprite, static_cast<Sprite*>(nullptr));
    assignRetained(_progressSprite, static_cast<Sprite*>(nullptr));
    assignRetained(_backgroundSprite, static_cast<Sprite*>(nullptr));
}

bool ControlSlider::initWithSprites(Sprite* background, Sprite* progress, Sprite* thumb)
{
    // The thumb is checked here as well as in the longer overload, because its texture is read
    // before that overload is reached.
    if (thumb == nullptr)
    {
        log("ControlSlider: cannot initialise without a thumb sprite");
        return false;
    }
    // The pressed look is a darkened second sprite on the same texture area. If it cannot be made,
    // the null is passed on and the other overload logs it and fails.
    Sprite* selectedThumb =
        Sprite::createWithTexture(thumb->getTexture(), thumb->getTextureRect(), false);
    if (selectedThumb)
        selectedThumb->setColor(Color3B(166, 166, 166));
    return initWithSprites(background, progress, thumb, selectedThumb);
}

bool ControlSlider::initWithSprites(Sprite* background, Sprite* progress, Sprite* thumb,
                                    Sprite* selectedThumb)
{
    // Picks the first missing sprite in argument order, so one log line names one culprit even
    // when several are null.
    const char* missing = background == nullptr      ? "background"
                          : progress == nullptr      ? "progress"
                          : thumb == nullptr         ? "thumb"
                          : selectedThumb == nullptr ? "selected thumb"
                                                     : nullptr;
    if (missing)
    {
        log("ControlSlider: cannot initialise without a %s sprite", missing);
        return false;
    }
    if (!Control::init())
        return false;
    ignoreAnchorPointForPosition(false);
    setBackgroundSprite(background);
    setProgressSprite(progress);
    setThumbSprite(thumb);
    setSelectedThumbSprite(selectedThumb);

    // Measured before the sprites are moved below, so it depends on where the caller left them. A
    // 200 by 20 background and a 30 by 40 thumb centred on one point give 200 by 40, and a middleY
    // of 20.
    const Rect box = ControlUtils::RectUnion(background->getBoundingBox(), thumb->getBoundingBox());
    setContentSize(Size(box.size.width, box.size.height));
    const float middleY = getContentSize().height / 2;

    background->setAnchorPoint(Vec2(0.5f, 0.5f));
    background->setPosition(Vec2(getContentSize().width / 2, middleY));
    addChild(background);
    // Anchored at its left edge so that the bar stays put there while needsLayout changes its
    // width.
    progress->setAnchorPoint(Vec2(0.0f, 0.5f));
    progress->setPosition(Vec2(0, middleY));
    addChild(progress);
    thumb->setPosition(Vec2(0, middleY));
    addChild(thumb);
    selectedThumb->setPosition(Vec2(0, middleY));
    selectedThumb->setVisible(false);
    addChild(selectedThumb);

    _minimumValue = 0;
    _maximumValue = 1;
    // The range that touches may reach is the whole range, so a new slider moves.
    _minimumAllowedValue = 0;
    _maximumAllowedValue = 1;
    // Comes last because it needs both the range, to clamp against, and all four sprites, without
    // which needsLayout does nothing.
    setValue(_minimumValue);
    return true;
}

// Like the three setters below, this only swaps the sprite that is held. Adding the new one as a
// child and giving it a height is separate work, done for the first set in initWithSprites.
void ControlSlider::setThumbSprite(Sprite* sprite)
{
    assignRetained(_thumbSprite, sprite);
}

void ControlSlider::setSelectedThumbSprite(Sprite* sprite)
{
    assignRetained(_selectedThumbSprite, sprite);
}

void ControlSlider::setProgressSprite(Sprite* sprite)
{
    assignRetained(_progressSprite, sprite);
}

void ControlSlider::setBackgroundSprite(Sprite* sprite)
{
    assignRetained(_backgroundSprite, sprite);
}

void ControlSlider::setValue(float value)
{
    if (value < _minimumValue)
        value = _minimumValue;
    if (value > _maximumValue)
        value = _maximumValue;
    // Stored and laid out before the event, so listeners see a slider that already matches. The
    // event is sent even when the value has not changed.
    _value = value;
    needsLayout();
    sendActionsForControlEvents(kValueChanged);
}

void ControlSlider::setMinimumValue(float value)
{
    _minimumValue = value;
    _minimumAllowedValue = value;
    // Keeps the range from becoming empty or reversed by pushing the other end away. On a range of
    // 0 to 1, a minimum of 5 makes the maximum 6, and the setValue below lifts a value of 0.3 to
    // 5.
    if (_minimumValue >= _maximumValue)
        _maximumValue = _minimumValue + 1.0f;
    setValue(_value);
}

void ControlSlider::setMaximumValue(float value)
{
    _maximumValue = value;
    _maximumAllowedValue = value;
    // The mirror case: on a range of 0 to 1, a maximum of -2 moves the minimum to -3, and the
    // value comes down to -2.
    if (_maximumValue <= _minimumValue)
        _minimumValue = _maximumValue - 1.0f;
    setValue(_value);
}

void ControlSlider::setEnabled(bool enabled)
{
    Control::setEnabled(enabled);
    if (_thumbSprite)
        _thumbSprite->setOpacity(enabled ? 255 : 128);
}

Vec2 ControlSlider::locationFromTouch(Touch* touch)
{
    Vec2 location = getTouchLocation(touch);
    const float width = _backgroundSprite ? _backgroundSprite->getContentSize().width : 0;
    if (location.x < 0)
        location.x = 0;
    else if (location.x > width)
        location.x = width;
    return location;
}

// Expects an x already between 0 and the background's width. With a width of 200 and a range of 0
// to 10, x 50 gives 2.5; an allowed maximum of 2 would then cut it to 2. The allowed minimum is
// applied last, so it wins if the two limits cross.
float ControlSlider::valueForLocation(const Vec2& location) const
{
    const float width = _backgroundSprite ? _backgroundSprite->getContentSize().width : 0;
    // A track without width maps everything to its start.
    float value = width > 0 ? _minimumValue + location.x / width * (_maximumValue - _minimumValue)
                            : _minimumValue;
    value = std::min(value, _maximumAllowedValue);
    value = std::max(value, _minimumAllowedValue);
    return value;
}

bool ControlSlider::isTouchInside(Touch* touch)
{
    if (touch == nullptr || getParent() == nullptr || _thumbSprite == nullptr)
        return Control::isTouchInside(touch);
    // The bounding box is in the parent's space, so the touch is converted to that space too. For
    // a slider 200 wide with its left edge at 0 and a thumb 30 wide, x from -15 to 215 counts as
    // inside.
    const Vec2 location = getParent()->convertToNodeSpace(touch->getLocation());
    Rect box = getBoundingBox();
    const float thumbWidth = _thumbSprite->getContentSize().width;
    box.size.width += thumbWidth;
    box.origin.x -= thumbWidth / 2;
    return box.containsPoint(location);
}

bool ControlSlider::onTouchBegan(Touch* touch, Event*)
{
    if (!isTouchInside(touch) || !isEnabled() || !isVisible())
        return false;
    setSelected(true);
    _thumbSprite->setVisible(false);
    _selectedThumbSprite->setVisible(true);
    setValue(valueForLocation(locationFromTouch(touch)));
    return true;
}

void ControlSlider::onTouchMoved(Touch* touch, Event*)
{
    // There is no inside test here, so a drag may wander off the slider; the clamped x keeps the
    // value at the nearer end.
    setValue(valueForLocation(locationFromTouch(touch)));
}

void ControlSlider::onTouchEnded(Touch*, Event*)
{
    if (!isSelected())
        return;
    // The final value is read back from where the thumb stands, not from the touch. It is set
    // before showIdleThumb, so isSelected is still true while this last event is sent.
    setValue(valueForLocation(_thumbSprite->getPosition()));
    showIdleThumb();
}

void ControlSlider::onTouchCancelled(Touch*, Event*)
{
    if (isSelected())
        showIdleThumb();
}

void ControlSlider::showIdleThumb()
{
    _thumbSprite->setVisible(true);
    _selectedThumbSprite->setVisible(false);
    setSelected(false);
}

void ControlSlider::needsLayout()
{
    if (!_thumbSprite || !_selectedThumbSprite || !_backgroundSprite || !_progressSprite)
        return;
    // The value's share of the range becomes a share of the background's width: 2.5 in 0 to 10 on
    // a width of 200 puts both thumbs at x 50 and crops the bar to 50. An empty range would divide
    // by zero, so it counts as 0.
    const float range = _maximumValue - _minimumValue;
    const float percent = range > 0 ? (_value - _minimumValue) / range : 0;
    const float x = percent * _backgroundSprite->getContentSize().width;
    _thumbSprite->setPosition(Vec2(x, _thumbSprite->getPosition().y));
    _selectedThumbSprite->setPosition(Vec2(x, _selectedThumbSprite->getPosition().y));
    // Only the width of the current texture area is replaced, and the rotated flag is handed back
    // as it was, so the bar keeps showing the same image.
    Rect rect = _progressSprite->getTextureRect();
    rect.size.width = x;
    _progressSprite->setTextureRect(rect, _progressSprite->isTextureRectRotated(), rect.size);
}

} // namespace kite::extension
