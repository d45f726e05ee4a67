#pragma once

#include "kite/runtime/Clonable.h"
#include "kite/runtime/Ref.h"
#include "kite/runtime/Value.h"

namespace kite {

class Node;
class SpriteFrame;

// One entry of a frame animation: a sprite frame shown for a number of delay units, and free user
// data. A frame may have no sprite frame (scripts make and clear them): it then shows nothing, but
// is still announced.
class AnimationFrame : public Ref, public Clonable
{
public:
    // What an Animate hands its frame-displayed event as user data: the sprite and the frame's map.
    struct DisplayedEventInfo
    {
        Node* target;
        const ValueMap* userInfo;
    };

    // The name of the event Animate dispatches when it shows a frame whose user info is not empty.
    static constexpr const char* kDisplayedNotification = "KTAnimationFrameDisplayedNotification";

    // The sprite frame may be null.
    static AnimationFrame* create(SpriteFrame* spriteFrame, float delayUnits,
                                  const ValueMap& userInfo);
    ~AnimationFrame() override;

    SpriteFrame* getSpriteFrame() const { return _spriteFrame; }
    // Null clears it.
    void setSpriteFrame(SpriteFrame* spriteFrame);
    float getDelayUnits() const { return _delayUnits; }
    // The animation that holds the frame keeps its total: it is not told.
    void setDelayUnits(float delayUnits) { _delayUnits = delayUnits; }
    const ValueMap& getUserInfo() const { return _userInfo; }
    ValueMap& getUserInfo() { return _userInfo; }
    void setUserInfo(const ValueMap& userInfo) { _userInfo = userInfo; }

    // A clone of the sprite frame (none for none), the same delay units, a copy of the user info.
    AnimationFrame* clone() const override;

private:
    AnimationFrame() = default;

    SpriteFrame* _spriteFrame = nullptr;
    float _delayUnits = 0.0f;
    ValueMap _userInfo;
};

} // namespace kite
