/*
 * Builds a colour chooser from a hue part and a saturation-brightness part, with one HSV value as
 * the shared state between them. A change in a part arrives at its handler, which updates that
 * part's components of the value, recolours the node and then tells this control's own listeners.
 * In the other direction setColor() converts RGB to HSV and pushes the result into both parts. The
 * parts take the touches themselves; this control claims none.
 */
#include "kite/ui/controls/ControlColourPicker.h"

#include "kite/platform/FileUtils.h"
#include "kite/runtime/Log.h"
#include "kite/scene/Sprite.h"
#include "kite/scene/SpriteBatchNode.h"
#include "kite/scene/SpriteFrameCache.h"
#include "kite/ui/controls/ControlHuePicker.h"
#include "kite/ui/controls/ControlSaturationBrightnessPicker.h"

#include <new>

namespace kite::extension {

namespace {

constexpr int kSheetCapacity = 29;

// The part made with new and initialised, owned by the colour picker; null when it failed.
template <class Picker>
Picker* makePart(Node* target, const Vec2& position)
{
    // The nothrow form gives null when memory runs out, which the test below depends on.
    auto* picker = new (std::nothrow) Picker();
    if (picker && picker->initWithTargetAndPos(target, position))
        return picker;
    // Covers both failures, since deleting null does nothing.
    delete picker;
    return nullptr;
}

uint8_t channel(double value)
{
    // Cuts off the fraction: 0.5 gives 127 and only a full 1 gives 255. The value must lie from 0
    // to 1, as the conversion is undefined once the result no longer fits the byte.
    return static_cast<uint8_t>(value * 255);
}

} // namespace

ControlColourPicker* ControlColourPicker::create()
{
    return createInitialised<ControlColourPicker>(
        [&](ControlColourPicker* made) { return made->init(); });
}

ControlColourPicker::~ControlColourPicker()
{
    assignRetained(_background, static_cast<Sprite*>(nullptr));
    assignRetained(_huePicker, static_cast<ControlHuePicker*>(nullptr));
    assignRetained(_colourPicker, static_cast<ControlSaturationBrightnessPicker*>(nullptr));
}

bool ControlColourPicker::init()
{
    if (!Control::init())
        return false;
    if (!FileUtils::getInstance()->isFileExist(kSheetPlist))
    {
        log("ControlColourPicker: the sheet '%s' is missing", kSheetPlist);
        return false;
    }
    // The frames have to be in the cache before the background and the parts are made, because
    // those ask for their sprites by frame name.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheetPlist);
    SpriteBatchNode* sheet = SpriteBatchNode::create(kSheetImage, kSheetCapacity);
    if (sheet == nullptr)
    {
        log("ControlColourPicker: the sheet's image '%s' cannot be loaded", kSheetImage);
        return false;
    }
    addChild(sheet);
    // No saturation and no brightness, that is black; updatePickersFromHSV() below places the
    // parts to match.
    _hsv = HSV{0, 0, 0};

    Sprite* background = ControlUtils::addSpriteToTarget("menuColourPanelBackground.png", sheet,
                                                         Vec2::ZERO, Vec2(0.5f, 0.5f));
    // A missing frame has been logged by the sprite that could not be made.
    if (background == nullptr)
        return false;
    setBackground(background);
    // The background is anchored at its middle, so half its size is taken off to reach the lower
    // left corner. At (0, 0) with a size of 200 by 160 the corner is (-100, -80), and the hue part
    // starts at (-92, -72).
    const Vec2 corner =
        background->getPosition()
        - Vec2(background->getContentSize().width / 2, background->getContentSize().height / 2);
    ControlHuePicker* huePicker = makePart<ControlHuePicker>(sheet, corner + Vec2(8, 8));
    ControlSaturationBrightnessPicker* colourPicker =
        huePicker ? makePart<ControlSaturationBrightnessPicker>(sheet, corner + Vec2(28, 28))
                  : nullptr;
    // The second part is tried only after the first succeeded, so this one test covers both. A hue
    // part already made is not yet held by a member, hence the release here.
    if (colourPicker == nullptr)
    {
        // The sprite that could not be made has logged which frame is missing.
        if (huePicker)
            huePicker->release();
        return false;
    }
    // The new parts come with the one reference this picker keeps.
    _huePicker = huePicker;
    _colourPicker = colourPicker;

    _huePicker->addTargetForControlEvents(
        this, static_cast<ActionHandler>(&ControlColourPicker::hueSliderValueChanged),
        static_cast<int>(ControlEvent::VALUE_CHANGED));
    _colourPicker->addTargetForControlEvents(
        this, static_cast<ActionHandler>(&ControlColourPicker::colourSliderValueChanged),
        static_cast<int>(ControlEvent::VALUE_CHANGED));
    updatePickersFromHSV();
    addChild(_huePicker);
    addChild(_colourPicker);
    setContentSize(background->getContentSize());
    return true;
}

// Swaps the held pointer only. The event target and the child entry made in init() are not moved
// to the new part, so the caller has to arrange both; setHuePicker() works the same way.
void ControlColourPicker::setcolourPicker(ControlSaturationBrightnessPicker* picker)
{
    assignRetained(_colourPicker, picker);
}

void ControlColourPicker::setHuePicker(ControlHuePicker* picker)
{
    assignRetained(_huePicker, picker);
}

void ControlColourPicker::setBackground(Sprite* sprite)
{
    assignRetained(_background, sprite);
}

void ControlColourPicker::updatePickersFromHSV()
{
    // The setters accept null, so either part may be absent.
    if (_huePicker)
        _huePicker->setHue(static_cast<float>(_hsv.h));
    if (_colourPicker)
    {
        _colourPicker->updateBackgroundForHSV(_hsv);
        _colourPicker->updateDraggerForHSV(_hsv);
    }
}

void ControlColourPicker::showCurrentColour()
{
    const RGBA rgb = ControlUtils::RGBfromHSV(_hsv);
    // The node's own colour: this class's setColor would move the parts back.
    Control::setColor(Color3B(channel(rgb.r), channel(rgb.g), channel(rgb.b)));
}

void ControlColourPicker::hueSliderValueChanged(Ref* sender, ControlEvent)
{
    auto* huePicker = dynamic_cast<ControlHuePicker*>(sender);
    if (huePicker == nullptr)
        return;
    _hsv.h = huePicker->getHue();
    // The value and the node colour are updated before the event goes out, so a listener that
    // reads them sees the new colour.
    showCurrentColour();
    sendActionsForControlEvents(static_cast<int>(ControlEvent::VALUE_CHANGED));
    // Uses the stored hue again after the listeners ran, so a colour set by one of them through
    // setColor() is where the slider ends. This cannot loop, as setHue() sends nothing.
    if (_huePicker)
        _huePicker->setHue(static_cast<float>(_hsv.h));
    if (_colourPicker)
        _colourPicker->updateBackgroundForHSV(_hsv);
}

void ControlColourPicker::colourSliderValueChanged(Ref* sender, ControlEvent)
{
    auto* colourPicker = dynamic_cast<ControlSaturationBrightnessPicker*>(sender);
    if (colourPicker == nullptr)
        return;
    _hsv.s = colourPicker->getSaturation();
    _hsv.v = colourPicker->getBrightness();
    showCurrentColour();
    sendActionsForControlEvents(static_cast<int>(ControlEvent::VALUE_CHANGED));
}

void ControlColourPicker::setColor(const Color3B& colour)
{
    // The node gets the exact bytes given, not a trip through HSV and back, which could lose a
    // step to the truncation in channel().
    Control::setColor(colour);
    RGBA rgb;
    rgb.r = colour.r / 255.0f;
    rgb.g = colour.g / 255.0f;
    rgb.b = colour.b / 255.0f;
    rgb.a = 1;
    _hsv = ControlUtils::HSVfromRGB(rgb);
    updatePickersFromHSV();
}

void ControlColourPicker::setEnabled(bool enabled)
{
    Control::setEnabled(enabled);
    if (_huePicker)
        _huePicker->setEnabled(enabled);
    if (_colourPicker)
        _colourPicker->setEnabled(enabled);
}

bool ControlColourPicker::onTouchBegan(Touch*, Event*)
{
    // Declines the touch, leaving it to the hue and saturation-brightness parts.
    return false;
}

} // namespace kite::extension
