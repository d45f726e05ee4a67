#include "kite/editor-support/scene-builder/SBSetSpriteFrame.h"

#include "kite/runtime/Log.h"
#include "kite/scene/Sprite.h"
#include "kite/scene/SpriteFrame.h"

namespace scenebuilder {

SBSetSpriteFrame* SBSetSpriteFrame::create(kite::SpriteFrame* spriteFrame)
{
    auto* action = new SBSetSpriteFrame();
    kite::assignRetained(action->_spriteFrame, spriteFrame);
    action->autorelease();
    return action;
}

SBSetSpriteFrame::~SBSetSpriteFrame()
{
    if (_spriteFrame)
        _spriteFrame->release();
}

void SBSetSpriteFrame::update(float)
{
    if (!_target)
        return;
    auto* sprite = dynamic_cast<kite::Sprite*>(_target);
    if (!sprite)
    {
        if (!_reportedNonSprite)
            kite::log("SBSetSpriteFrame: the target is not a sprite; no frame is shown");
        _reportedNonSprite = true;
        return;
    }
    sprite->setSpriteFrame(_spriteFrame);
}

} // namespace scenebuilder
