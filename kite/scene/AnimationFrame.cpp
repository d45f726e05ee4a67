/*
 * Creates, copies and frees the entries of an animation, each holding a reference to its sprite
 * frame that the destructor gives back.
 */
#include "kite/scene/AnimationFrame.h"

#include "kite/scene/SpriteFrame.h"

namespace kite {

AnimationFrame* AnimationFrame::create(SpriteFrame* spriteFrame, float delayUnits,
                                       const ValueMap& userInfo)
{
    auto* frame = new AnimationFrame();
    frame->setSpriteFrame(spriteFrame);
    frame->_delayUnits = delayUnits;
    frame->_userInfo = userInfo;
    // The caller gets no reference of its own and must retain the frame to keep it.
    frame->autorelease();
    return frame;
}

AnimationFrame::~AnimationFrame()
{
    if (_spriteFrame)
        _spriteFrame->release();
}

void AnimationFrame::setSpriteFrame(SpriteFrame* spriteFrame)
{
    assignRetained(_spriteFrame, spriteFrame);
}

AnimationFrame* AnimationFrame::clone() const
{
    return create(_spriteFrame ? _spriteFrame->clone() : nullptr, _delayUnits, _userInfo);
}

} // namespace kite
