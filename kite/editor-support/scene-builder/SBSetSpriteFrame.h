#pragma once

#include "kite/actions/ActionInstant.h"

namespace kite {
class SpriteFrame;
}

namespace scenebuilder {

// Shows a sprite frame on its target when stepped. A target that is not a sprite is left alone
// (a "displayFrame" channel can name any node), with one log line for the action.
class SBSetSpriteFrame : public kite::ActionInstant
{
public:
    // Retains the frame; null shows nothing.
    static SBSetSpriteFrame* create(kite::SpriteFrame* spriteFrame);
    ~SBSetSpriteFrame() override;

    kite::SpriteFrame* getSpriteFrame() const { return _spriteFrame; }

    SBSetSpriteFrame* clone() const override { return create(_spriteFrame); }
    // Setting a frame reverses into setting it again.
    SBSetSpriteFrame* reverse() const override { return clone(); }
    void update(float time) override;

private:
    SBSetSpriteFrame() = default;

    kite::SpriteFrame* _spriteFrame = nullptr;
    bool _reportedNonSprite = false;
};

} // namespace scenebuilder
