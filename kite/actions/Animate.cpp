/*
 * Plays an Animation on a Sprite by turning interval progress into frame changes. The split times
 * hold, for each frame, the share of a loop after which it shows; `update` walks on from
 * _nextFrame through the frames whose split time has been reached, and a new loop sends the walk
 * back to the first. The action retains the animation and, if it is to be restored, the sprite's
 * frame at the start.
 */
#include "kite/actions/Animate.h"

#include "kite/events/EventCustom.h"
#include "kite/events/EventDispatcher.h"
#include "kite/runtime/Log.h"
#include "kite/scene/Animation.h"
#include "kite/scene/NodeServices.h"
#include "kite/scene/Sprite.h"
#include "kite/scene/SpriteFrame.h"

#include <cmath>

namespace kite {

Animate* Animate::create(Animation* animation)
{
    if (!animation)
    {
        log("Animate: create: the animation is null");
        return nullptr;
    }
    auto* action = new Animate();
    action->initWithAnimation(animation);
    action->autorelease();
    return action;
}

Animate::~Animate()
{
    if (_animation)
        _animation->release();
    if (_originalFrame)
        _originalFrame->release();
    if (_frameDisplayedEvent)
        _frameDisplayedEvent->release();
}

bool Animate::initWithAnimation(Animation* animation)
{
    // The interval covers all loops: 0.6 seconds a loop, played 3 times, runs for 1.8.
    ActionInterval::initWithDuration(animation->getDuration()
                                     * static_cast<float>(animation->getLoops()));
    _nextFrame = 0;
    assignRetained(_animation, animation);
    assignRetained(_originalFrame, static_cast<SpriteFrame*>(nullptr));
    _executedLoops = 0;
    buildSplitTimes();
    return true;
}

void Animate::setAnimation(Animation* animation)
{
    if (!animation)
    {
        log("Animate: setAnimation: the animation is null; the current one stays");
        return;
    }
    if (animation == _animation)
        return;
    // The duration, _nextFrame and the loop count stay as they are, so a swap during play goes on
    // from the same frame index.
    assignRetained(_animation, animation);
    // The frame walk reads one split time per frame of the animation it plays.
    buildSplitTimes();
}

void Animate::buildSplitTimes()
{
    const Vector<AnimationFrame*>& frames = _animation->getFrames();
    const float singleDuration = _animation->getDuration();
    const float totalUnits = _animation->getTotalDelayUnits();
    // A loop without duration would divide 0 by 0: every frame then shows at once.
    const bool timed = singleDuration != 0.0f && totalUnits != 0.0f;
    const float unitTime = timed ? singleDuration / totalUnits : 0.0f;

    _splitTimes.clear();
    _splitTimes.reserve(static_cast<size_t>(frames.size()));
    float accumulatedUnits = 0.0f;
    for (AnimationFrame* frame : frames)
    {
        // The share is stored before the frame's own delay is added, so the first frame is due at
        // 0. Delays of 1, 2 and 1 units, 4 in total, give 0, 0.25 and 0.75.
        _splitTimes.push_back(timed ? accumulatedUnits * unitTime / singleDuration : 0.0f);
        accumulatedUnits += frame->getDelayUnits();
    }
}

// Runs on every update, so a target of the wrong type is logged once per action. No target gives
// null without a log line.
Sprite* Animate::spriteTarget()
{
    if (!_target)
        return nullptr;
    auto* sprite = dynamic_cast<Sprite*>(_target);
    if (!sprite && !_reportedTargetType)
    {
        log("Animate: the target is not a Sprite; the animation changes nothing");
        _reportedTargetType = true;
    }
    return sprite;
}

Animate* Animate::clone() const
{
    return create(_animation->clone());
}

Animate* Animate::reverse() const
{
    const Vector<AnimationFrame*>& frames = _animation->getFrames();
    Vector<AnimationFrame*> reversed(frames.size());
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame)
        reversed.pushBack((*frame)->clone());

    // Built from cloned frames, so this action's animation is not reordered; the restore flag is
    // not an argument of `create` and is carried over separately.
    Animation* animation =
        Animation::create(reversed, _animation->getDelayPerUnit(), _animation->getLoops());
    animation->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    return create(animation);
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // A frame saved in an earlier run must not be put back on the new target.
    assignRetained(_originalFrame, static_cast<SpriteFrame*>(nullptr));
    _nextFrame = 0;
    _executedLoops = 0;
    if (!target)
    {
        log("Animate: startWithTarget: the target is null");
        return;
    }
    Sprite* sprite = spriteTarget();
    if (sprite && _animation->getRestoreOriginalFrame())
        assignRetained(_originalFrame, sprite->getSpriteFrame());
}

void Animate::stop()
{
    // The flag is read again here, so an animation set during play decides whether the saved frame
    // returns. This needs the target and therefore comes before the base stop.
    if (_originalFrame && _animation->getRestoreOriginalFrame())
    {
        if (Sprite* sprite = spriteTarget())
            sprite->setSpriteFrame(_originalFrame);
    }
    ActionInterval::stop();
}

void Animate::update(float time)
{
    Sprite* sprite = spriteTarget();
    if (!sprite)
        return;

    // Progress 1 skips the folding into a loop: fmod would make it 0, and the last frames of the
    // final loop would not show.
    if (time < 1.0f)
    {
        // With 3 loops, progress 0.4 becomes 1.2: the whole part 1 exceeds the 0 loops counted, so
        // the walk restarts, and 0.2 is the position within the loop.
        time *= static_cast<float>(_animation->getLoops());
        // A new loop began: the walk starts over at the first frame.
        if (static_cast<unsigned int>(time) > _executedLoops)
        {
            _nextFrame = 0;
            ++_executedLoops;
        }
        time = std::fmod(time, 1.0f);
    }

    // Kept alive for the walk: a listener of the frame event may hand this action another
    // animation or change this one's frames, so the bounds are read again for every frame.
    Animation* animation = _animation;
    animation->retain();
    const Vector<AnimationFrame*>& frames = animation->getFrames();
    // One long update can pass several split times; each frame passed is displayed in order, so
    // its event is sent too.
    for (ssize_t i = _nextFrame;
         i < frames.size() && static_cast<size_t>(i) < _splitTimes.size() && _splitTimes[i] <= time;
         ++i)
    {
        display(sprite, frames.at(i));
        _nextFrame = static_cast<int>(i + 1);
    }
    animation->release();
}

void Animate::display(Sprite* sprite, AnimationFrame* frame)
{
    // A frame without a picture leaves the sprite as it is but can still send its event.
    if (SpriteFrame* spriteFrame = frame->getSpriteFrame())
        sprite->setSpriteFrame(spriteFrame);
    if (frame->getUserInfo().empty())
        return;

    if (!_frameDisplayedEvent)
        _frameDisplayedEvent = new EventCustom(AnimationFrame::kDisplayedNotification);
    // The event and this record are reused for the next frame, and the record only points at the
    // frame's user info. A listener that needs them after the dispatch has to copy them.
    _frameDisplayedInfo = {sprite, &frame->getUserInfo()};
    _frameDisplayedEvent->setUserData(&_frameDisplayedInfo);
    NodeServices::get().eventDispatcher->dispatchEvent(_frameDisplayedEvent);
}

} // namespace kite
