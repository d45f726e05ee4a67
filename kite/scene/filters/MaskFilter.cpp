/*
 * Applies a mask by baking it into a new texture, not through a shader on the sprite. initSprite
 * draws the mask and then a copy of the sprite's picture into a render texture, reads the pixels
 * back and gives the sprite the result. A failure to make any of the objects along the way returns
 * early and leaves the sprite as it was.
 */
#include "kite/scene/filters/MaskFilter.h"

#include "kite/scene/filters/FilterCreation.h"
#include "kite/scene/filters/FilteredSprite.h"
#include "kite/render/GroupCommand.h"
#include "kite/render/Renderer.h"
#include "kite/render/Texture2D.h"
#include "kite/runtime/Log.h"
#include "kite/scene/RenderTexture.h"

namespace kite::extension {

namespace {

Sprite* anchoredAtOrigin(Sprite* sprite, const BlendFunc& blend)
{
    sprite->setAnchorPoint(Vec2::ZERO);
    sprite->setPosition(Vec2::ZERO);
    sprite->setBlendFunc(blend);
    return sprite;
}

// Draws the render texture's commands at once, so that its pixels can be read straight after,
// without rendering anything else queued for the frame.
template <class Draw>
void drawNow(Draw&& draw)
{
    Renderer* renderer = Renderer::windowRendererFor("MaskFilter");
    if (!renderer)
        return;
    GroupCommand group(renderer);
    renderer->pushGroup(group.getRenderQueueID());
    draw();
    // Popped before rendering, so that commands issued later go to the previous queue again.
    renderer->popGroup();
    renderer->renderQueueNow(group.getRenderQueueID());
}

} // namespace

MaskFilter* MaskFilter::create()
{
    return createFilter<MaskFilter>();
}

MaskFilter* MaskFilter::create(const std::string& maskImageFile)
{
    MaskFilter* filter = createFilter<MaskFilter>();
    if (filter)
        filter->setParameter(maskImageFile);
    return filter;
}

MaskFilter* MaskFilter::createWithSpriteFrameName(const std::string& maskFrameName)
{
    MaskFilter* filter = create(maskFrameName);
    // The flag can follow the name because initSprite is where it chooses between a frame and a
    // file.
    if (filter)
        filter->setIsSpriteFrame(true);
    return filter;
}

void MaskFilter::initSprite(FilteredSprite* sprite)
{
    if (_maskName.empty())
    {
        log("MaskFilter: no mask to apply");
        return;
    }
    Sprite* mask =
        _isSpriteFrame ? Sprite::createWithSpriteFrameName(_maskName) : Sprite::create(_maskName);
    Texture2D* texture = sprite->getTexture();
    // A separate sprite over the same texture region, so the anchor, position and blending set
    // below do not disturb the filtered sprite.
    Sprite* picture =
        texture ? Sprite::createWithTexture(texture, sprite->getTextureRect()) : nullptr;
    if (!mask || !picture)
        return;
    // The mask overwrites the target, leaving its alpha there as the factor for the picture: at
    // alpha 0.5, a picture red of 0.8 comes out as 0.4.
    anchoredAtOrigin(mask, {GL_ONE, GL_ZERO});
    // The picture keeps only what the mask's alpha lets through.
    anchoredAtOrigin(picture, {GL_DST_ALPHA, GL_ZERO});

    const Size size = picture->getContentSize();
    RenderTexture* target =
        RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!target)
        return;
    drawNow([&] {
        target->begin();
        // The mask has to be drawn first, since the picture's blending reads the alpha already in
        // the target.
        mask->visit();
        picture->visit();
        target->end();
    });
    Image* image = target->newImage(true);
    if (!image)
        return;
    auto* masked = new Texture2D();
    masked->autorelease();
    const bool made = masked->initWithImage(image);
    // Released before the result is tested, so both outcomes give the image up.
    image->release();
    if (!made)
        return;
    sprite->setTexture(masked);
    // The new texture holds just the sprite's region, so a rect at (200, 100) within a larger
    // sheet would no longer fit; it restarts at the origin.
    sprite->setTextureRect(Rect(Vec2::ZERO, masked->getContentSize()));
}

} // namespace kite::extension
