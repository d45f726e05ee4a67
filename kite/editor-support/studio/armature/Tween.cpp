/*
 * Drives one bone's pose through a movement. play sets up a blend out of the present pose,
 * handleProgress switches from the blend to the key frames, and seekKeyFrames finds the two key
 * frames around the playhead. setFramePair keeps the start pose in _from and the change in
 * _between, and interpolateTo writes their mix into _tweenData, which is the bone's own. The pair
 * found last is reused until the playhead leaves it, so a jump or a change of phase has to call
 * resetPair.
 */
#include "kite/editor-support/studio/armature/Tween.h"

#include "kite/actions/TweenFunction.h"
#include "kite/editor-support/studio/armature/Armature.h"
#include "kite/editor-support/studio/armature/ArmatureAnimation.h"
#include "kite/editor-support/studio/armature/ArmatureDataUtils.h"
#include "kite/editor-support/studio/armature/ArmatureTransformHelper.h"
#include "kite/editor-support/studio/armature/Bone.h"
#include "kite/editor-support/studio/armature/DisplayManager.h"

#include <cmath>

namespace studio {

namespace {

// A custom curve reads its control values at parameters 1, 3, 5 and 7.
constexpr int CUSTOM_EASING_PARAM_COUNT = 8;

} // namespace

Tween* Tween::create(Bone* bone)
{
    return createInitialisedData<Tween>(bone);
}

Tween::~Tween()
{
    if (_from)
        _from->release();
    if (_between)
        _between->release();
}

bool Tween::init(Bone* bone)
{
    // A bone made by `new` has no pose to drive.
    if (!bone || !bone->getTweenData())
        return false;
    // A second init drops the pair made by the first.
    if (_from)
        _from->release();
    if (_between)
        _between->release();
    _from = new FrameData();
    _between = new FrameData();
    _bone = bone;
    _tweenData = bone->getTweenData();
    _tweenData->displayIndex = -1;
    // A bone that is not in an armature leaves this null, and seekKeyFrames reports no frame
    // events while it is.
    _animation = bone->getArmature() ? bone->getArmature()->getAnimation() : nullptr;
    return true;
}

// An empty span fails the reuse test in seekKeyFrames, so the next call searches again from the
// first key frame.
void Tween::resetPair()
{
    _totalDuration = 0;
    _betweenDuration = 0;
    _fromIndex = 0;
    _toIndex = 0;
}

void Tween::play(MovementBoneData* movementBoneData, int durationTo, int durationTween, int loop,
                 int tweenEasing)
{
    Armature* armature = _bone ? _bone->getArmature() : nullptr;
    if (!armature || !movementBoneData || movementBoneData->frameList.empty())
        return;
    ProcessBase::play(durationTo, durationTween, loop, tweenEasing);
    _playPhase = loop ? PHASE_LOOP_BLEND : PHASE_ONCE_BLEND;
    resetPair();

    // Compared before the member is overwritten below.
    const bool sameTrack = movementBoneData == _movementBoneData;
    _movementBoneData = movementBoneData;
    _rawDuration = static_cast<int>(movementBoneData->duration);

    FrameData* next = movementBoneData->frameList.at(0);
    // With the index of the first key frame, setFramePair sees no change from hidden to shown and
    // blends from the old pose; a leftover -1 would make it start at the new pose.
    _tweenData->displayIndex = next->displayIndex;

    ArmatureData* armatureData = armature->getArmatureData();
    if (armatureData && armatureData->dataVersion >= Bone::RELATIVE_POSE_VERSION)
    {
        ArmatureTransformHelper::nodeSub(*_tweenData, *_bone->getBoneData());
        // A difference of 0 must become a scale of 1, which leaves the size as it is.
        _tweenData->scaleX += 1.0f;
        _tweenData->scaleY += 1.0f;
    }

    if (_rawDuration == 0)
    {
        _playPhase = PHASE_SINGLE_FRAME;
        setFramePair(durationTo == 0 ? next : _tweenData, next, true);
        _frameTweenEasing = 0;
    }
    else if (movementBoneData->frameList.size() > 1)
    {
        // The track's scale stretches the time: 20 frames at scale 1.5 take 30.
        _durationTween =
            static_cast<int>(static_cast<float>(durationTween) * movementBoneData->scale);
        if (loop && movementBoneData->delay != 0.0f)
        {
            // The pose at the delayed start becomes the target of the blend.
            FrameData delayedStart;
            // A delay of 0.25 seeks to 0.75 of the movement. The pose goes into a local so that
            // interpolateTo does not overwrite _tweenData, where the blend starts; setFramePair
            // copies what it needs from it.
            interpolateTo(seekKeyFrames(1.0f - movementBoneData->delay), &delayedStart);
            setFramePair(_tweenData, &delayedStart, true);
        }
        else if (durationTo == 0 || sameTrack)
        {
            // A pair of equal frames holds no change, so the bone starts on the first key frame
            // without a blend.
            setFramePair(next, next, true);
        }
        else
        {
            setFramePair(_tweenData, next, true);
        }
    }
    // Poses the bone now instead of at the next update.
    interpolateTo(0.0f, nullptr);
}

// progress is the caller's variable: handleProgress goes on with exactly 1 and so poses the bone
// at the end.
void Tween::finish(float& progress)
{
    progress = 1.0f;
    _complete = true;
    _playing = false;
}

// Works in two steps: a percent of 1 or more first ends the present phase, then what is left is
// eased for a blend or looked up among the key frames.
void Tween::handleProgress()
{
    float progress = _currentPercent;
    if (progress >= 1.0f)
    {
        switch (_playPhase)
        {
        case PHASE_SINGLE_FRAME:
        case PHASE_ONCE:
            finish(progress);
            break;
        case PHASE_ONCE_BLEND:
            _playPhase = PHASE_ONCE;
            if (_durationTween <= 0)
            {
                finish(progress);
                break;
            }
            // Carries the overshoot into the next phase. At 1.2 of a 10-frame blend, 2 frames are
            // left over; with _durationTween 20 the new progress is 0.1 and _currentFrame 2. It
            // needs the old _nextFrameIndex, so that is replaced afterwards.
            progress = (progress - 1.0f) * static_cast<float>(_nextFrameIndex)
                       / static_cast<float>(_durationTween);
            if (progress >= 1.0f)
            {
                finish(progress);
                break;
            }
            _nextFrameIndex = _durationTween;
            _currentFrame = progress * static_cast<float>(_nextFrameIndex);
            resetPair();
            break;
        case PHASE_LOOP_BLEND:
            _playPhase = PHASE_LOOP;
            // At least 1, because it is used as a divisor.
            _nextFrameIndex = _durationTween > 0 ? _durationTween : 1;
            if (_movementBoneData && _movementBoneData->delay != 0.0f)
            {
                // With a delay of 0.25 and 40 frames the loop starts at frame 30, progress 0.75,
                // the pose the blend was aimed at.
                _currentFrame =
                    (1.0f - _movementBoneData->delay) * static_cast<float>(_nextFrameIndex);
                progress = _currentFrame / static_cast<float>(_nextFrameIndex);
            }
            else
            {
                progress = 0.0f;
                _currentFrame = 0.0f;
            }
            resetPair();
            break;
        default:
            // Only the counter wraps; progress stays at 1 or more for seekKeyFrames to deal with.
            _currentFrame = std::fmod(_currentFrame, static_cast<float>(_nextFrameIndex));
            break;
        }
    }

    if (progress < 1.0f && _playPhase < 0)
    {
        // Blending eases out of the old pose.
        progress = static_cast<float>(std::sin(static_cast<double>(progress) * M_PI / 2.0));
        // Half way, 0.5 becomes about 0.71. Storing it changes what getProgress reports but does
        // not build up, as update works the percent out afresh from _currentFrame.
        _currentPercent = progress;
    }
    else if (_playPhase >= 0)
    {
        progress = seekKeyFrames(progress);
    }
    // When this is skipped, _tweenData stays as setFramePair left it.
    if (_frameTweenEasing != NO_INTERPOLATION)
        interpolateTo(progress, nullptr);
}

// Returns how far the playhead is between two key frames, eased. With _rawDuration 21 and progress
// 0.5 the playhead is at 10; key frames at 0, 8 and 20 give the pair 8 and 20 and a fraction of 2
// / 12, about 0.17.
float Tween::seekKeyFrames(float progress)
{
    const kite::Vector<FrameData*>& frames = _movementBoneData->frameList;
    const ssize_t count = frames.size();
    if (count == 0)
        return progress;
    if (progress > 1.0f && _movementBoneData->delay != 0.0f)
        progress = std::fmod(progress, 1.0f);

    const float played = progress * static_cast<float>(_rawDuration - 1);
    if (!(played >= _totalDuration && played < _totalDuration + _betweenDuration))
    {
        FrameData* last = frames.at(count - 1);
        if (played < frames.at(0)->keyFrameIndex)
        {
            // Both ends are the same frame, so the value returned has no change to scale.
            setFramePair(frames.at(0), frames.at(0), true);
            return _currentPercent;
        }
        if (played >= last->keyFrameIndex)
        {
            // The first time past the last key frame still goes through the search, which reports
            // that frame's event; after that its pose is simply held.
            if (_passLastFrame)
            {
                setFramePair(last, last, true);
                return _currentPercent;
            }
            _passLastFrame = true;
        }
        else
        {
            _passLastFrame = false;
        }

        FrameData* from = nullptr;
        FrameData* to = nullptr;
        // Resumes from the last pair, reporting every key frame passed; key frames out of order
        // in a file cannot keep it going round for ever.
        for (ssize_t step = 0; step <= count; ++step)
        {
            _fromIndex = _toIndex < count ? _toIndex : 0;
            from = frames.at(_fromIndex);
            _totalDuration = from->keyFrameIndex;
            // After the last key frame the target wraps to the first, which is how a loop gets
            // back to the start.
            _toIndex = _fromIndex + 1 >= count ? 0 : _fromIndex + 1;
            to = frames.at(_toIndex);
            if (!from->eventName.empty() && _animation && !_animation->isIgnoreFrameEvent())
                _animation->frameEvent(_bone, from->eventName, from->keyFrameIndex,
                                       static_cast<int>(played));
            // At the last key frame the target is the first one, so the range test below would not
            // stop there; this one does.
            if (played == from->keyFrameIndex || (_passLastFrame && _fromIndex == count - 1))
                break;
            if (!(played < from->keyFrameIndex || played >= to->keyFrameIndex))
                break;
        }
        _betweenDuration = to->keyFrameIndex - from->keyFrameIndex;
        _frameTweenEasing = from->tweenEasing;
        setFramePair(from, to, false);
    }

    // Two key frames at the same index, or a list of one, leave no span to divide by.
    const float local = _betweenDuration == 0
                            ? 0.0f
                            : (played - _totalDuration) / static_cast<float>(_betweenDuration);
    return easedProgress(local);
}

float Tween::easedProgress(float local) const
{
    // The key frame's own easing wins, and 0 falls back to the movement's: 0 with a movement
    // easing of 3 gives 3.
    const int kind = _frameTweenEasing != 0 ? _frameTweenEasing : _tweenEasing;
    if (kind == kite::TweenFunction::Linear || kind == NO_INTERPOLATION || _passLastFrame)
        return local;
    const FrameData* keyFrame = _movementBoneData->frameList.at(_fromIndex);
    const float* params = keyFrame->easingParams.get();
    // A file may give a custom curve fewer values than it reads: the time is then used unchanged.
    if (kind == kite::TweenFunction::Custom
        && keyFrame->easingParamCount < CUSTOM_EASING_PARAM_COUNT)
        params = nullptr;
    return kite::TweenFunction::tweenTo(local, kind, params);
}

// A negative displayIndex marks a frame without a display. If just one side has one, the pose of
// that side is taken and the change is to minus to, so the bone does not glide to or from the pose
// of a hidden frame.
void Tween::setFramePair(FrameData* from, FrameData* to, bool limit)
{
    if (from->displayIndex < 0 && to->displayIndex >= 0)
    {
        _from->copy(to);
        _between->subtract(to, to, limit);
    }
    else if (to->displayIndex < 0 && from->displayIndex >= 0)
    {
        _from->copy(from);
        _between->subtract(to, to, limit);
    }
    else
    {
        _from->copy(from);
        _between->subtract(from, to, limit);
    }
    if (!from->isTween)
    {
        if (from != _tweenData)
            _tweenData->copy(from);
        // The copy has just brought in false. Left so, a later blend starting from _tweenData
        // would be frozen by the isTween test in interpolateTo.
        _tweenData->isTween = true;
    }
    enterKeyFrame(from);
}

void Tween::enterKeyFrame(FrameData* keyFrame)
{
    if (!keyFrame)
        return;
    DisplayManager* displayManager = _bone->getDisplayManager();
    // A display forced from outside is kept; z order and blend still follow the key frame.
    if (!displayManager->isForceChangeDisplay())
        displayManager->changeDisplayWithIndex(keyFrame->displayIndex, false);
    _tweenData->zOrder = keyFrame->zOrder;
    _bone->updateZOrder();
    _bone->setBlendFunc(keyFrame->blendFunc);
    Armature* child = _bone->getChildArmature();
    if (child && child->getAnimation() && !keyFrame->movementName.empty())
        child->getAnimation()->play(keyFrame->movementName);
}

FrameData* Tween::interpolateTo(float progress, FrameData* target)
{
    if (!target)
        target = _tweenData;
    // A frame that does not tween holds its start pose until the next pair.
    if (!_from->isTween)
        progress = 0.0f;
    // From 10 with a change of 20, progress 0.25 gives 15.
    target->x = _from->x + progress * _between->x;
    target->y = _from->y + progress * _between->y;
    target->scaleX = _from->scaleX + progress * _between->scaleX;
    target->scaleY = _from->scaleY + progress * _between->scaleY;
    target->skewX = _from->skewX + progress * _between->skewX;
    target->skewY = _from->skewY + progress * _between->skewY;
    _bone->setTransformDirty(true);
    if (_between->usesColor)
        interpolateColorTo(progress, target);
    return target;
}

void Tween::interpolateColorTo(float progress, FrameData* target)
{
    const auto blend = [progress](int32_t from, int32_t between) {
        // The cast cuts towards zero: 255 with a change of -10 at 0.25 is 252.5, stored as 252.
        return static_cast<int32_t>(static_cast<float>(from)
                                    + progress * static_cast<float>(between));
    };
    target->a = blend(_from->a, _between->a);
    target->r = blend(_from->r, _between->r);
    target->g = blend(_from->g, _between->g);
    target->b = blend(_from->b, _between->b);
    _bone->updateColor();
}

void Tween::gotoAndPlay(int frameIndex)
{
    // Comes first, as it sets the _nextFrameIndex and _currentFrameIndex read below. Frame 5 of 21
    // raw frames is 0.25, and with _durationTween 40 the counter stands at 10.
    ProcessBase::gotoFrame(frameIndex);
    resetPair();
    _playing = true;
    _complete = false;
    _paused = false;
    _currentPercent = progressAtFrameIndex(_currentFrameIndex);
    _currentFrame = static_cast<float>(_nextFrameIndex) * _currentPercent;
}

void Tween::gotoAndPause(int frameIndex)
{
    gotoAndPlay(frameIndex);
    // Has to follow, because gotoAndPlay clears the paused flag.
    pause();
}

} // namespace studio
