/*
 * Builds the strip of a switch and places its parts from a single number, the slider x position.
 * The init checks the sprites, stores them, hangs them under a clipping node cut by the mask's
 * texture and lays them out. Later changes come through setSliderXPosition, called directly or by
 * a tween through updateTweenAction, which clamps the number and has needsLayout move the parts.
 * That layout reads the three strip sprites, the stencil and the mask texture without null checks,
 * so it needs a completed init.
 */
#include "kite/ui/controls/ControlSwitchSprite.h"

#include "kite/render/Texture2D.h"
#include "kite/runtime/Log.h"
#include "kite/scene/ClippingNode.h"
#include "kite/text/Label.h"

#include <new>

namespace kite::extension {

ControlSwitchSprite* ControlSwitchSprite::create(Sprite* mask, Sprite* onSprite, Sprite* offSprite,
                                                 Sprite* thumbSprite, Label* onLabel,
                                                 Label* offLabel)
{
    auto* sprite = new (std::nothrow) ControlSwitchSprite();
    if (sprite
        && sprite->initWithMaskSprite(mask, onSprite, offSprite, thumbSprite, onLabel, offLabel))
    {
        sprite->autorelease();
        return sprite;
    }
    // Deleting null does nothing, so this one line serves a failed allocation as well as a failed
    // init.
    delete sprite;
    return nullptr;
}

ControlSwitchSprite::~ControlSwitchSprite()
{
    assignRetained(_onSprite, static_cast<Sprite*>(nullptr));
    assignRetained(_offSprite, static_cast<Sprite*>(nullptr));
    assignRetained(_thumbSprite, static_cast<Sprite*>(nullptr));
    assignRetained(_onLabel, static_cast<Label*>(nullptr));
    assignRetained(_offLabel, static_cast<Label*>(nullptr));
    assignRetained(_maskTexture, static_cast<Texture2D*>(nullptr));
    assignRetained(_clipperStencil, static_cast<Sprite*>(nullptr));
}

bool ControlSwitchSprite::initWithMaskSprite(Sprite* mask, Sprite* onSprite, Sprite* offSprite,
                                             Sprite* thumbSprite, Label* onLabel, Label* offLabel)
{
    // The first missing sprite in this order is the one named in the log. Labels are not checked
    // because they are optional.
    const char* missing = mask == nullptr          ? "mask"
                          : onSprite == nullptr    ? "on"
                          : offSprite == nullptr   ? "off"
                          : thumbSprite == nullptr ? "thumb"
                                                   : nullptr;
    if (missing)
    {
        log("ControlSwitchSprite: cannot initialise without a %s sprite", missing);
        return false;
    }
    if (mask->getTexture() == nullptr)
    {
        log("ControlSwitchSprite: the mask sprite has no image");
        return false;
    }
    if (!Sprite::initWithTexture(mask->getTexture()))
        return false;
    _onPosition = 0;
    // With an on sprite 80 wide and a thumb 30 wide this is 15 - 80 = -65. The layout then puts
    // the thumb at 80 - 65 = 15, half its width from the left edge.
    _offPosition = thumbSprite->getContentSize().width * 0.5f - onSprite->getContentSize().width;
    _sliderXPosition = _onPosition;
    setOnSprite(onSprite);
    setOffSprite(offSprite);
    setThumbSprite(thumbSprite);
    setOnLabel(onLabel);
    setOffLabel(offLabel);

    ClippingNode* clipper = ClippingNode::create();
    // The stencil is a fresh sprite sharing the mask's texture; the mask sprite passed in is not
    // added to the tree.
    assignRetained(_clipperStencil, Sprite::createWithTexture(mask->getTexture()));
    clipper->setAlphaThreshold(0.1f);
    clipper->setStencil(_clipperStencil);
    clipper->addChild(onSprite);
    clipper->addChild(offSprite);
    if (onLabel)
        clipper->addChild(onLabel);
    if (offLabel)
        clipper->addChild(offLabel);
    clipper->addChild(thumbSprite);
    addChild(clipper);

    // Has to come before the content size and the layout, which both read the stored texture.
    setMaskTexture(mask->getTexture());
    setContentSize(_maskTexture->getContentSize());
    needsLayout();
    return true;
}

void ControlSwitchSprite::setSliderXPosition(float x)
{
    // Off is the lower bound and on the upper, so the off position must not exceed the on
    // position. With a range of -65 to 0, a request for -90 gives -65.
    if (x <= _offPosition)
        x = _offPosition;
    else if (x >= _onPosition)
        x = _onPosition;
    _sliderXPosition = x;
    needsLayout();
}

// The key is ignored: a tween that reports here drives the slider whatever name it carries.
void ControlSwitchSprite::updateTweenAction(float value, const std::string&)
{
    setSliderXPosition(value);
}

void ControlSwitchSprite::needsLayout()
{
    const Size on = _onSprite->getContentSize();
    const Size off = _offSprite->getContentSize();
    const Size thumb = _thumbSprite->getContentSize();
    const Size mask = _maskTexture->getContentSize();
    const float x = _sliderXPosition;
    // The thumb sits on the seam between the on and off sprites. With both 80 wide and x at -65,
    // the on sprite lands at -25, the thumb at 15 and the off sprite at 55.
    _onSprite->setPosition(Vec2(on.width / 2 + x, on.height / 2));
    _offSprite->setPosition(Vec2(on.width + off.width / 2 + x, off.height / 2));
    _thumbSprite->setPosition(Vec2(on.width + x, mask.height / 2));
    _clipperStencil->setPosition(Vec2(mask.width / 2, mask.height / 2));
    if (_onLabel)
    {
        _onLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
        // A sixth of the thumb's width moves each label away from the seam, where the thumb covers
        // the strip.
        _onLabel->setPosition(Vec2(_onSprite->getPosition().x - thumb.width / 6, on.height / 2));
    }
    if (_offLabel)
    {
        _offLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
        _offLabel->setPosition(Vec2(_offSprite->getPosition().x + thumb.width / 6, off.height / 2));
    }
    setFlippedY(true);
}

void ControlSwitchSprite::setMaskTexture(Texture2D* texture)
{
    assignRetained(_maskTexture, texture);
}

// Like the other setters here, this changes the stored reference only; adding to the clipping node
// and laying out are done by init.
void ControlSwitchSprite::setOnSprite(Sprite* sprite)
{
    assignRetained(_onSprite, sprite);
}

void ControlSwitchSprite::setOffSprite(Sprite* sprite)
{
    assignRetained(_offSprite, sprite);
}

void ControlSwitchSprite::setThumbSprite(Sprite* sprite)
{
    assignRetained(_thumbSprite, sprite);
}

void ControlSwitchSprite::setOnLabel(Label* label)
{
    assignRetained(_onLabel, label);
}

void ControlSwitchSprite::setOffLabel(Label* label)
{
    assignRetained(_offLabel, label);
}

} // namespace kite::extension
