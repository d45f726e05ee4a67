/*
 * Builds animations from ready frames, sprite frames, image files or textures. The adding methods
 * narrow down to addSpriteFrame, which wraps the sprite frame in an AnimationFrame. The running
 * total of delay units must change together with the frame list, so both create and addSpriteFrame
 * update it.
 */
#include "kite/scene/Animation.h"

#include "kite/render/Texture2D.h"
#include "kite/render/TextureCache.h"
#include "kite/runtime/Log.h"
#include "kite/scene/NodeServices.h"
#include "kite/scene/SpriteFrame.h"

namespace kite {

Animation* Animation::create()
{
    return create(Vector<AnimationFrame*>(), 0.0f, 1);
}

Animation* Animation::createWithSpriteFrames(const Vector<SpriteFrame*>& spriteFrames,
                                             float delayPerUnit, unsigned int loops)
{
    // Starts empty so that each sprite frame passes through addSpriteFrame, which skips nulls and
    // counts the units: three valid frames give a total of 3.
    Animation* animation = create(Vector<AnimationFrame*>(), delayPerUnit, loops);
    for (SpriteFrame* spriteFrame : spriteFrames)
        animation->addSpriteFrame(spriteFrame);
    return animation;
}

Animation* Animation::create(const Vector<AnimationFrame*>& frames, float delayPerUnit,
                             unsigned int loops)
{
    auto* animation = new Animation();
    animation->_delayPerUnit = delayPerUnit;
    animation->_loops = loops;
    animation->_frames = frames;
    // Frames may last different numbers of units: 1, 2 and 1.5 add up to 4.5. The list must hold
    // no null.
    for (AnimationFrame* frame : frames)
        animation->_totalDelayUnits += frame->getDelayUnits();
    animation->autorelease();
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* spriteFrame)
{
    if (!spriteFrame)
    {
        log("Animation: addSpriteFrame: the sprite frame is null");
        return;
    }
    _frames.pushBack(AnimationFrame::create(spriteFrame, 1.0f, ValueMap()));
    _totalDelayUnits += 1.0f;
}

void Animation::addSpriteFrameWithFile(const std::string& filename)
{
    // A failed load has the texture cache's line.
    Texture2D* texture = NodeServices::get().textureCache->addImage(filename);
    if (!texture)
        return;
    // The rectangle covers the whole texture.
    addSpriteFrameWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

void Animation::addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect)
{
    if (!texture)
    {
        log("Animation: addSpriteFrameWithTexture: the texture is null");
        return;
    }
    addSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
}

Animation* Animation::clone() const
{
    // create sums the delay units again, but takes no restore flag, so that is copied separately.
    Animation* copy = create(_frames, _delayPerUnit, _loops);
    copy->setRestoreOriginalFrame(_restoreOriginalFrame);
    return copy;
}

} // namespace kite
