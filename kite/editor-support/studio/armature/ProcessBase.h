#pragma once

#include "kite/runtime/Ref.h"

#include <cstdint>

namespace studio {

// Where a player stands in a movement. Negative phases blend from the old pose into the movement's
// first pose; the others follow key frames.
enum PlayPhase : int32_t
{
    PHASE_SINGLE_FRAME = -4,
    PHASE_ONCE_BLEND = -3,
    PHASE_LOOP_BLEND = -2,
    PHASE_LOOP = 0,
    PHASE_INITIAL = 1,
    PHASE_ONCE = 2,
};

// The frame counter shared by the movement player and the per-bone key-frame players: counts
// frames at 60 per second times the playback scale and hands the progress to handleProgress.
class ProcessBase : public kite::Ref
{
public:
    ProcessBase() = default;
    ~ProcessBase() override = default;

    // durationTween and loop are for the subclasses.
    virtual void play(int durationTo, int durationTween, int loop, int tweenEasing);
    virtual void pause();
    virtual void resume();
    virtual void stop();
    // A frame longer than a second is dropped rather than caught up.
    virtual void update(float dt);
    virtual int getPlayedFrameIndex();

    virtual void setPlaybackScale(float scale) { _playbackScale = scale; }
    virtual float getPlaybackScale() const { return _playbackScale; }
    virtual void setPaused(bool paused) { _paused = paused; }
    virtual bool isPaused() const { return _paused; }
    virtual void setCompleted(bool completed) { _complete = completed; }
    virtual bool isCompleted() const { return _complete; }
    virtual void setPlaying(bool playing) { _playing = playing; }
    virtual bool isPlaying() const { return _playing; }
    virtual float getProgress() const { return _currentPercent; }
    virtual int getDurationFrames() const { return _rawDuration; }
    int getPlayPhase() const { return _playPhase; }

    // Jumps into the key-frame phase at a frame.
    virtual void gotoFrame(int frameIndex);

protected:
    // Turns the current percent into poses or events.
    virtual void handleProgress() {}

    // The frame index reached over (raw duration - 1) frames; 0 for a movement of one frame.
    float progressAtFrameIndex(int frameIndex) const;

    float _playbackScale = 1.0f;
    bool _paused = true;
    bool _complete = true;
    bool _playing = false;
    float _currentPercent = 0.0f;
    int _rawDuration = 0;
    int _playPhase = PHASE_INITIAL;
    int _tweenEasing = 0;
    const float _frameInterval = 1.0f / 60.0f;
    int _durationTween = 0;
    float _currentFrame = 0.0f;
    int _currentFrameIndex = 0;
    int _nextFrameIndex = 0;
};

} // namespace studio
