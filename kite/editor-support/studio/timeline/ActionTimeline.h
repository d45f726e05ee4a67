#pragma once

#include "kite/scene/Action.h"
#include "kite/editor-support/studio/timeline/AnimationInfo.h"
#include "kite/editor-support/studio/timeline/Timeline.h"
#include "kite/runtime/Vector.h"

#include <functional>
#include <map>
#include <string>

namespace studio::timeline {

class Frame;

// The animation of a studio node file, run as one action on the root of its node tree. It counts
// frames at 1/60 s scaled by its speed and makes every timeline step to the current frame; each
// timeline animates the node of the tree whose action tag it carries. It never finishes: it loops,
// or stays at its end frame, until it is stopped. Callbacks may change the action while it steps:
// the action stays alive for the whole step, and changes show from the next frame.
class ActionTimeline : public kite::Action
{
public:
    // Scripts make them with `new` too; nothing is initialised then.
    ActionTimeline() = default;
    using FrameEventCallback = std::function<void(Frame*)>;
    using LastFrameCallback = std::function<void()>;

    // Autoreleased, or null when out of memory.
    static ActionTimeline* create();

    ActionTimeline* clone() const override;
    ActionTimeline* reverse() const override { return nullptr; }
    bool isDone() const override { return false; }
    // Takes the target's tag and binds every timeline to the node of its action tag in the
    // target's tree.
    void startWithTarget(kite::Node* target) override;
    void step(float delta) override;

    // Plays the named range; an unknown name does nothing.
    virtual void play(const std::string& name, bool loop);
    virtual bool init() { return true; }

    virtual void gotoFrameAndPlay(int startIndex);
    virtual void gotoFrameAndPlay(int startIndex, bool loop);
    virtual void gotoFrameAndPlay(int startIndex, int endIndex, bool loop);
    virtual void gotoFrameAndPlay(int startIndex, int endIndex, int currentFrameIndex, bool loop);
    // Shows the frame and stops there; the end frame and loop flag stay.
    virtual void gotoFrameAndPause(int startIndex);

    virtual void pause() { _playing = false; }
    virtual void resume() { _playing = true; }
    virtual bool isPlaying() const { return _playing; }

    virtual void setTimeSpeed(float speed) { _timeSpeed = speed; }
    virtual float getTimeSpeed() const { return _timeSpeed; }
    virtual void setDuration(int duration) { _duration = duration; }
    virtual int getDuration() const { return _duration; }
    virtual int getStartFrame() const { return _startFrame; }
    virtual int getEndFrame() const { return _endFrame; }
    // Moves within the playing range without applying any frame; outside it nothing changes.
    virtual void setCurrentFrame(int frameIndex);
    virtual int getCurrentFrame() const { return _currentFrame; }

    // A timeline already held is not added twice. Null timelines are refused with a log line.
    virtual void addTimeline(Timeline* timeline);
    virtual void removeTimeline(Timeline* timeline);
    virtual const kite::Vector<Timeline*>& getTimelines() const { return _timelineList; }

    // The first range stored under a name stays.
    virtual void addAnimationInfo(const AnimationInfo& info);
    virtual void removeAnimationInfo(const std::string& name);
    virtual bool IsAnimationInfoExists(const std::string& name) const;
    // The stored range; for an unknown name, a range with an empty name and indexes 0 and 0.
    virtual AnimationInfo getAnimationInfo(const std::string& name) const;

    // Shows the frame on every timeline; only while the action has a target.
    virtual void gotoFrame(int frameIndex);
    virtual void stepToFrame(int frameIndex);
    virtual void emitFrameEvent(Frame* frame);

    void setFrameEventCallFunc(const FrameEventCallback& callback)
    {
        _frameEventCallback = callback;
    }
    void clearFrameEventCallFunc() { _frameEventCallback = nullptr; }
    void setLastFrameCallFunc(const LastFrameCallback& callback) { _lastFrameCallback = callback; }
    void clearLastFrameCallFunc() { _lastFrameCallback = nullptr; }

    // Seconds per frame.
    static constexpr float kFrameInterval = 1.0f / 60;

private:
    // Runs action on every timeline of the list as it stood when the walk began, skipping those
    // that left this action on the way.
    template <class Step>
    void forEachTimeline(Step step);
    void bindTimelines(kite::Node* root);
    // The frame that a playback time falls in.
    int frameAtTime() const;

    std::map<int, kite::Vector<Timeline*>> _timelineMap;
    kite::Vector<Timeline*> _timelineList;
    int _duration = 0;
    double _time = 0;
    float _timeSpeed = 1.0f;
    bool _playing = false;
    int _currentFrame = 0;
    int _startFrame = 0;
    int _endFrame = 0;
    bool _loop = false;
    FrameEventCallback _frameEventCallback;
    LastFrameCallback _lastFrameCallback;
    std::map<std::string, AnimationInfo> _animationInfos;
};

} // namespace studio::timeline
