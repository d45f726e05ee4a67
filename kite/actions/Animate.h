#pragma once

#include "kite/actions/ActionInterval.h"
#include "kite/scene/AnimationFrame.h"

#include <vector>

namespace kite {

class Animation;
class EventCustom;
class Sprite;
class SpriteFrame;

// Plays a frame animation on a sprite over its loops: each frame shows once the loop's progress
// reaches its split time, and a frame with user info is announced through the Director's event
// dispatcher ("KTAnimationFrameDisplayedNotification", user data an AnimationFrame::
// DisplayedEventInfo). With the animation's restore flag, stopping gives the sprite back the frame
// it showed at start. On a target that is not a Sprite it logs once and changes nothing.
class Animate : public ActionInterval
{
public:
    // Null, with a log line, for a null animation.
    static Animate* create(Animation* animation);
    ~Animate() override;

    Animation* getAnimation() const { return _animation; }
    // Plays another animation within the same duration; null is refused with a log line.
    void setAnimation(Animation* animation);

    Animate* clone() const override;
    // Clones of the frames in reverse order, with the same delay, loops and restore flag.
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

protected:
    Animate() = default;
    bool initWithAnimation(Animation* animation);

private:
    // The fraction of one loop after which each frame shows; all 0 for a loop of no duration.
    void buildSplitTimes();
    // The target as a Sprite; null without a target, and null (logged once) for another node.
    Sprite* spriteTarget();
    void display(Sprite* sprite, AnimationFrame* frame);

    std::vector<float> _splitTimes;
    int _nextFrame = 0;
    SpriteFrame* _originalFrame = nullptr;
    unsigned int _executedLoops = 0;
    Animation* _animation = nullptr;
    EventCustom* _frameDisplayedEvent = nullptr;
    AnimationFrame::DisplayedEventInfo _frameDisplayedInfo{};
    bool _reportedTargetType = false;
};

} // namespace kite
