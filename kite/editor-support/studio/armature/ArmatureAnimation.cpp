/*
 * Starts movements and steps them through a blend and then the movement itself, passing the same
 * steps to one tween per bone that has key frames. play resolves a name, sets the phase and
 * rebuilds _tweenList; update advances the base and then the tweens, and handleProgress changes
 * the phase when progress reaches 1. Movement lists are a chain: each name plays once, and its
 * completion calls advanceMovementList for the next. Events met on the way are only queued, and
 * listeners run at the end of update, when no loop over the tweens is under way.
 */
#include "kite/editor-support/studio/armature/ArmatureAnimation.h"

#include "kite/editor-support/studio/armature/Armature.h"
#include "kite/editor-support/studio/armature/ArmatureDataUtils.h"
#include "kite/editor-support/studio/armature/Bone.h"
#include "kite/editor-support/studio/armature/DisplayManager.h"
#include "kite/editor-support/studio/armature/Tween.h"
#include "kite/runtime/Log.h"

#include <cmath>

namespace studio {

QueuedFrameEvent::QueuedFrameEvent(Bone* eventBone, const std::string& name, int origin,
                                   int current)
    : bone(eventBone)
    , eventName(name)
    , originFrameIndex(origin)
    , currentFrameIndex(current)
{
    bone->retain();
}

QueuedFrameEvent::~QueuedFrameEvent()
{
    bone->release();
}

ArmatureAnimation* ArmatureAnimation::create(Armature* armature)
{
    return createInitialisedData<ArmatureAnimation>(armature);
}

ArmatureAnimation::~ArmatureAnimation()
{
    if (_animationData)
        _animationData->release();
    if (_userObject)
        _userObject->release();
}

bool ArmatureAnimation::init(Armature* armature)
{
    // No reference is taken: the armature holds this animation, so retaining it back would keep
    // both alive. The destructor accordingly releases only the animation data and the user object.
    _armature = armature;
    _tweenList.clear();
    return true;
}

void ArmatureAnimation::pause()
{
    // The list is kept, unlike in stop, so that resume reaches the same tweens.
    for (Tween* tween : _tweenList)
        tween->pause();
    ProcessBase::pause();
}

void ArmatureAnimation::resume()
{
    for (Tween* tween : _tweenList)
        tween->resume();
    ProcessBase::resume();
}

void ArmatureAnimation::stop()
{
    for (Tween* tween : _tweenList)
        tween->stop();
    _tweenList.clear();
    ProcessBase::stop();
}

void ArmatureAnimation::removeTween(Tween* tween)
{
    _tweenList.eraseObject(tween);
}

void ArmatureAnimation::setSpeedScale(float speedScale)
{
    // An unchanged speed ends here, before the walk over the bones and down into nested armatures.
    if (speedScale == _speedScale)
        return;
    _speedScale = speedScale;
    // With speed 2 and a movement scale of 0.5 the playback scale is 1. Before the first play
    // there is no movement, and the speed is used as it is.
    _playbackScale = _movementData ? speedScale * _movementData->scale : speedScale;
    if (!_armature)
        return;
    // This covers the bones of the armature, not just _tweenList, so a child armature on a bone
    // without key frames in the movement follows too. The child receives the combined scale as its
    // own speed and multiplies in the scale of its own movement.
    for (const auto& entry : _armature->getBoneDic())
    {
        Bone* bone = entry.second;
        bone->getTween()->setPlaybackScale(_playbackScale);
        Armature* child = bone->getChildArmature();
        if (child && child->getAnimation())
            child->getAnimation()->setSpeedScale(_playbackScale);
    }
}

void ArmatureAnimation::play(const std::string& movementName, int durationTo, int loop)
{
    // An unknown name returns before any state changes, so whatever was playing carries on.
    MovementData* movement = _animationData ? _animationData->getMovement(movementName) : nullptr;
    if (!movement)
    {
        kite::log("ArmatureAnimation::play: no movement named \"%s\"", movementName.c_str());
        return;
    }
    _movementData = movement;
    _rawDuration = movement->duration;
    _movementID = movementName;
    _playbackScale = _speedScale * movement->scale;

    if (durationTo == -1)
        durationTo = movement->durationTo;
    // A movement without a tween length of its own runs for its raw duration: duration 20 with
    // durationTween 0 gives 20.
    const int durationTween = movement->durationTween == 0 ? _rawDuration : movement->durationTween;
    const int tweenEasing = movement->tweenEasing;
    if (loop < 0)
        loop = movement->loop ? 1 : 0;

    // Playing a movement directly abandons a running list. advanceMovementList, which also comes
    // through here, sets the flag again afterwards.
    _onMovementList = false;
    ProcessBase::play(durationTo, durationTween, loop, tweenEasing);

    if (_rawDuration == 0)
    {
        // A movement of duration 0 takes this phase even when it should loop, so it completes once
        // and _durationTween is left alone.
        _playPhase = PHASE_SINGLE_FRAME;
    }
    else
    {
        _playPhase = loop ? PHASE_LOOP_BLEND : PHASE_ONCE_BLEND;
        _durationTween = durationTween;
    }

    // Only the list is emptied here; the tweens themselves are restarted or stopped bone by bone
    // below.
    _tweenList.clear();
    if (!_armature)
        return;
    for (const auto& entry : _armature->getBoneDic())
    {
        Bone* bone = entry.second;
        MovementBoneData* track = movement->getMovementBoneData(bone->getName());
        Tween* tween = bone->getTween();
        if (track && !track->frameList.empty())
        {
            _tweenList.pushBack(tween);
            // Written into the shared description, as every player of the movement expects.
            track->duration = static_cast<float>(movement->duration);
            tween->play(track, durationTo, durationTween, loop, tweenEasing);
            tween->setPlaybackScale(_playbackScale);
            Armature* child = bone->getChildArmature();
            if (child && child->getAnimation())
                child->getAnimation()->setSpeedScale(_playbackScale);
        }
        else if (!bone->isIgnoreMovementBoneData())
        {
            // A bone the movement has no frames for drops its display and stops. One that ignores
            // movement data is left untouched, but it is no longer in _tweenList, so update does
            // not step it.
            bone->getDisplayManager()->changeDisplayWithIndex(-1, false);
            tween->stop();
        }
    }
    // A step of zero length runs the armature's update within this call instead of waiting for the
    // next frame.
    _armature->update(0.0f);
}

void ArmatureAnimation::playAtIndex(int index, int durationTo, int loop)
{
    playWithIndex(index, durationTo, loop);
}

void ArmatureAnimation::playWithIndex(int index, int durationTo, int loop)
{
    if (!_animationData || index < 0
        || static_cast<size_t>(index) >= _animationData->movementNames.size())
    {
        kite::log("ArmatureAnimation::playWithIndex: index %d names no movement", index);
        return;
    }
    play(_animationData->movementNames[static_cast<size_t>(index)], durationTo, loop);
}

void ArmatureAnimation::playWithNames(const std::vector<std::string>& movementNames, int durationTo,
                                      bool loop)
{
    startList(movementNames, durationTo, loop);
}

void ArmatureAnimation::playWithIndexes(const std::vector<int>& movementIndexes, int durationTo,
                                        bool loop)
{
    // All indexes are turned into names before startList is called, so one bad index leaves the
    // current movement and list as they were.
    std::vector<std::string> names;
    names.reserve(movementIndexes.size());
    for (int index : movementIndexes)
    {
        if (!_animationData || index < 0
            || static_cast<size_t>(index) >= _animationData->movementNames.size())
        {
            kite::log("ArmatureAnimation::playWithIndexes: index %d names no movement", index);
            return;
        }
        names.push_back(_animationData->movementNames[static_cast<size_t>(index)]);
    }
    startList(std::move(names), durationTo, loop);
}

void ArmatureAnimation::startList(std::vector<std::string> movementNames, int durationTo, bool loop)
{
    _movementList = std::move(movementNames);
    _movementListLoop = loop;
    _movementListDurationTo = durationTo;
    _onMovementList = true;
    _movementIndex = 0;
    advanceMovementList();
}

void ArmatureAnimation::advanceMovementList()
{
    if (!_onMovementList || _movementIndex >= _movementList.size())
        return;
    // Copied: play may replace the list through a listener.
    const std::string name = _movementList[_movementIndex];
    // The index moves on before play, so a list started from within play keeps its own index.
    // Three names visit 0, 1, 2 and then 0 again when looping; otherwise the index reaches 3 and
    // the next call returns at the test above.
    _movementIndex =
        _movementListLoop && _movementIndex + 1 >= _movementList.size() ? 0 : _movementIndex + 1;
    // Loop 0 is forced: only a movement that plays once reaches the completion that calls this
    // method again.
    play(name, _movementListDurationTo, 0);
    _onMovementList = true;
}

void ArmatureAnimation::gotoAndPlay(int frameIndex)
{
    // Frames run from 0 to duration - 1, so a duration of 10 accepts 0 to 9. Anything else is
    // ignored silently.
    if (frameIndex < 0 || !_movementData || frameIndex >= _movementData->duration)
        return;
    const bool ignoreFrameEvent = _ignoreFrameEvent;
    _ignoreFrameEvent = true;
    // Clearing these flags lets the jump revive a paused or completed movement.
    _playing = true;
    _complete = false;
    _paused = false;

    ProcessBase::gotoFrame(frameIndex);
    _currentPercent = progressAtFrameIndex(_currentFrameIndex);
    _currentFrame = static_cast<float>(_nextFrameIndex) * _currentPercent;

    for (Tween* tween : _tweenList)
        tween->gotoAndPlay(frameIndex);
    if (_armature)
        _armature->update(0.0f);
    // The former value is put back instead of false, because a frame listener may call this during
    // delivery, when the flag is already set.
    _ignoreFrameEvent = ignoreFrameEvent;
}

void ArmatureAnimation::gotoAndPause(int frameIndex)
{
    gotoAndPlay(frameIndex);
    // This pauses even when the frame index was refused above.
    pause();
}

ssize_t ArmatureAnimation::getMovementCount() const
{
    return _animationData ? _animationData->getMovementCount() : 0;
}

std::string ArmatureAnimation::getCurrentMovementID() const
{
    // The name is given up on completion. A looping movement keeps it, since its phases never set
    // _complete.
    return _complete ? std::string() : _movementID;
}

void ArmatureAnimation::setAnimationData(AnimationData* animationData)
{
    replaceRetained(_animationData, animationData);
}

void ArmatureAnimation::setUserObject(kite::Ref* userObject)
{
    replaceRetained(_userObject, userObject);
}

void ArmatureAnimation::frameEvent(Bone* bone, const std::string& eventName, int originFrameIndex,
                                   int currentFrameIndex)
{
    // With no listener nothing is recorded, so one set later does not receive earlier events.
    if (!_frameListener)
        return;
    ++_eventRecordsMade;
    _frameEventQueue.push(
        std::make_unique<QueuedFrameEvent>(bone, eventName, originFrameIndex, currentFrameIndex));
}

void ArmatureAnimation::movementEvent(MovementEventType type)
{
    if (!_movementListener)
        return;
    ++_eventRecordsMade;
    // The name is copied into the record because a list may start its next movement, overwriting
    // _movementID, before the event is delivered.
    _movementEventQueue.push(std::unique_ptr<QueuedMovementEvent>(
        new QueuedMovementEvent{_armature, type, _movementID}));
}

void ArmatureAnimation::handleProgress()
{
    if (_currentPercent < 1.0f)
        return;
    switch (_playPhase)
    {
    case PHASE_ONCE_BLEND:
        _playPhase = PHASE_ONCE;
        // The overshoot of the blend is carried into the movement. With a blend of 5 frames,
        // progress 1.2 and a movement of 20, the current frame becomes 1 and progress 1 / 20 =
        // 0.05.
        _currentFrame = (_currentPercent - 1.0f) * static_cast<float>(_nextFrameIndex);
        _currentPercent =
            _durationTween > 0 ? _currentFrame / static_cast<float>(_durationTween) : 1.0f;
        if (_currentPercent >= 1.0f)
            break;
        _nextFrameIndex = _durationTween;
        movementEvent(MOVEMENT_START);
        break;
    case PHASE_SINGLE_FRAME:
    case PHASE_ONCE:
        _currentPercent = 1.0f;
        _complete = true;
        _playing = false;
        // Queued before the list advances, so that the event names the movement that ended and not
        // the one play is about to start.
        movementEvent(MOVEMENT_COMPLETE);
        advanceMovementList();
        break;
    case PHASE_LOOP_BLEND:
        _playPhase = PHASE_LOOP;
        _currentPercent = std::fmod(_currentPercent, 1.0f);
        // A blend of 0 frames is handled apart because fmod with a zero divisor yields NaN. With a
        // blend of 5, frame 6 becomes 1.
        _currentFrame = _nextFrameIndex == 0
                            ? 0.0f
                            : std::fmod(_currentFrame, static_cast<float>(_nextFrameIndex));
        // At least 1, as the looping case below divides by it on each round.
        _nextFrameIndex = _durationTween >= 1 ? _durationTween : 1;
        movementEvent(MOVEMENT_START);
        break;
    default:
        // Keeps the overshoot: frame 23 of 20 goes on from frame 3.
        _currentFrame = std::fmod(_currentFrame, static_cast<float>(_nextFrameIndex));
        movementEvent(MOVEMENT_LOOP_COMPLETE);
        break;
    }
}

void ArmatureAnimation::update(float dt)
{
    // A listener may re-initialise the armature, which lets go of this animation; it stays alive
    // until its delivery loops have finished.
    retain();
    ProcessBase::update(dt);
    // The size is read again at each step, so a list that changes while a tween updates is not run
    // past its end.
    for (ssize_t i = 0; i < _tweenList.size(); ++i)
        _tweenList.at(i)->update(dt);
    // Listeners may call play or stop, which rebuild or clear _tweenList, so they must not run
    // before the loop above is done.
    deliverQueuedEvents();
    // This may destroy the animation; no member may be touched after it.
    release();
}

void ArmatureAnimation::deliverQueuedEvents()
{
    if (_frameEventQueue.empty() && _movementEventQueue.empty())
        return;
    if (_armature)
    {
        // The armature lives through the frame even if a listener removes it.
        _armature->retain();
        _armature->autorelease();
    }
    while (!_frameEventQueue.empty())
    {
        // Taken off the queue before the listener runs, so a nested delivery cannot repeat it. The
        // local pointer keeps the event's bone retained until the listener has returned.
        std::unique_ptr<QueuedFrameEvent> event = std::move(_frameEventQueue.front());
        _frameEventQueue.pop();
        _ignoreFrameEvent = true;
        // Tested for each event, since an earlier listener call may have cleared it; the remaining
        // events are then dropped.
        if (_frameListener)
        {
            // Copied: the listener may replace itself.
            const FrameListener listener = _frameListener;
            listener(event->bone, event->eventName, event->originFrameIndex,
                     event->currentFrameIndex);
        }
        _ignoreFrameEvent = false;
    }
    // Movement events follow the frame events of the same update. Those a listener adds here are
    // delivered in this same loop.
    while (!_movementEventQueue.empty())
    {
        std::unique_ptr<QueuedMovementEvent> event = std::move(_movementEventQueue.front());
        _movementEventQueue.pop();
        if (_movementListener)
        {
            const MovementListener listener = _movementListener;
            listener(event->armature, event->movementType, event->movementID);
        }
    }
}

} // namespace studio
