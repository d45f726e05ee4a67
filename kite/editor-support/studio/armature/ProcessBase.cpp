/*
 * Counts frames within a phase and turns them into a fraction that update passes on to
 * handleProgress. A new object is complete and paused until play clears both flags, and update
 * does nothing while _rawDuration is below 1.
 */
#include "kite/editor-support/studio/armature/ProcessBase.h"

#include <cmath>

namespace studio {

void ProcessBase::play(int durationTo, int /*durationTween*/, int /*loop*/, int tweenEasing)
{
    _complete = false;
    _paused = false;
    _playing = true;
    _currentFrame = 0.0f;
    _nextFrameIndex = durationTo;
    _tweenEasing = tweenEasing;
}

void ProcessBase::pause()
{
    _paused = true;
    _playing = false;
}

void ProcessBase::resume()
{
    _paused = false;
    _playing = true;
}

void ProcessBase::stop()
{
    _complete = true;
    _playing = false;
}

void ProcessBase::update(float dt)
{
    if (_complete || _paused || dt > 1.0f || _rawDuration < 1)
        return;
    // A phase without length is over at once; the other branch would divide by zero.
    if (_nextFrameIndex < 1)
    {
        _currentPercent = 1.0f;
        _currentFrame = 0.0f;
    }
    else
    {
        // At frame 9.5 of 10, a 60th of a second at scale 1 gives 10.5: the percent becomes 1.05
        // and _currentFrame wraps to 0.5.
        const float frames = _currentFrame + _playbackScale * (dt / _frameInterval);
        // The percent comes before the remainder so that it reaches 1 on the advance that ends
        // the phase.
        _currentPercent = frames / static_cast<float>(_nextFrameIndex);
        _currentFrame = std::fmod(frames, static_cast<float>(_nextFrameIndex));
    }
    handleProgress();
}

int ProcessBase::getPlayedFrameIndex()
{
    // The fraction is cut off: 0.5 of 20 raw frames is 9.5, giving frame 9.
    _currentFrameIndex = static_cast<int>(_currentPercent * static_cast<float>(_rawDuration - 1));
    return _currentFrameIndex;
}

void ProcessBase::gotoFrame(int frameIndex)
{
    if (_playPhase == PHASE_LOOP_BLEND)
        _playPhase = PHASE_LOOP;
    else if (_playPhase == PHASE_ONCE_BLEND)
        _playPhase = PHASE_ONCE;
    _currentFrameIndex = frameIndex;
    _nextFrameIndex = _durationTween;
}

float ProcessBase::progressAtFrameIndex(int frameIndex) const
{
    const int span = _rawDuration - 1;
    return span == 0 ? 0.0f : static_cast<float>(frameIndex) / static_cast<float>(span);
}

} // namespace studio
