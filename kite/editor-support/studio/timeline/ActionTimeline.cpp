/*
 * Plays a set of timelines over a node tree by turning elapsed seconds into a frame number and
 * passing that number to each timeline. Starting on a target binds the timelines to nodes by
 * action tag; after that a step adds time, derives the frame, applies it, and then wraps or stops
 * at the end of the range. The timelines are held twice, in a list that gives the walking order
 * and in a map by tag that serves the binding, and both must change together. Walks over the list
 * work on a copy, because callbacks may add or remove timelines meanwhile.
 */
#include "kite/editor-support/studio/timeline/ActionTimeline.h"

#include "kite/editor-support/studio/ObjectExtensionData.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/RefGuard.h"
#include "kite/scene/Node.h"

#include <climits>
#include <new>

namespace studio::timeline {

namespace {

// Seconds at a frame, as a single-precision product.
float timeAtFrame(int frameIndex)
{
    return static_cast<float>(frameIndex) * ActionTimeline::kFrameInterval;
}

} // namespace

ActionTimeline* ActionTimeline::create()
{
    auto* action = new (std::nothrow) ActionTimeline();
    if (!action)
        return nullptr;
    action->init();
    action->autorelease();
    return action;
}

ActionTimeline* ActionTimeline::clone() const
{
    // The copy takes duration, speed, timelines and named ranges. Target, play position, loop flag
    // and callbacks stay behind, so a clone starts stopped at frame 0 and needs its own callbacks.
    ActionTimeline* action = create();
    if (!action)
        return nullptr;
    action->setDuration(_duration);
    action->setTimeSpeed(_timeSpeed);
    for (const auto& entry : _timelineMap)
    {
        for (Timeline* timeline : entry.second)
        {
            if (Timeline* copy = timeline->clone())
                action->addTimeline(copy);
        }
    }
    for (const auto& entry : _animationInfos)
        action->addAnimationInfo(entry.second);
    return action;
}

void ActionTimeline::startWithTarget(kite::Node* target)
{
    kite::Action::startWithTarget(target);
    if (!target)
        return;
    setTag(target->getTag());
    // A rebind starts from nothing, so no timeline keeps a node of an earlier target.
    for (Timeline* timeline : _timelineList)
        timeline->setNode(nullptr);
    bindTimelines(target);
}

void ActionTimeline::bindTimelines(kite::Node* root)
{
    // Depth first, each node before its children; a later node of the same tag wins.
    std::vector<kite::Node*> pending{root};
    while (!pending.empty())
    {
        kite::Node* node = pending.back();
        pending.pop_back();
        if (auto* data = dynamic_cast<ObjectExtensionData*>(node->getUserObject()))
        {
            // Nodes without extension data are passed over, but their children are still searched.
            auto found = _timelineMap.find(data->getActionTag());
            if (found != _timelineMap.end())
            {
                for (Timeline* timeline : found->second)
                    timeline->setNode(node);
            }
        }
        const auto& children = node->getChildren();
        // Pushed in reverse because the stack hands out the last entry first: children A, B, C are
        // pushed as C, B, A and visited as A, B, C.
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            pending.push_back(*child);
    }
}

void ActionTimeline::step(float delta)
{
    // A duration of 0 blocks stepping altogether, even when a range has been set by hand.
    if (!_playing || _timelineMap.empty() || _duration == 0)
        return;
    // Callbacks may stop the action or free its tree; the step still ends on a live object.
    kite::RefGuard keepAlive(this);
    // The sum is kept in double so that many small deltas do not lose precision over a long run.
    _time += static_cast<double>(delta * _timeSpeed);
    _currentFrame = frameAtTime();
    stepToFrame(_currentFrame);
    // The test is strict, so a time exactly at the end frame waits for the next step. On a loop
    // the surplus is dropped: with a range of 0 to 60, reaching 1.09 s restarts at 0 s, not 0.09
    // s.
    if (_time > static_cast<double>(timeAtFrame(_endFrame)))
    {
        if (_lastFrameCallback)
        {
            // A copy, so that a callback that replaces or clears itself is not destroyed while
            // it runs.
            const LastFrameCallback callback = _lastFrameCallback;
            callback();
        }
        _playing = _loop;
        if (_playing)
            gotoFrameAndPlay(_startFrame, _endFrame, true);
        else
            _time = timeAtFrame(_endFrame);
    }
}

int ActionTimeline::frameAtTime() const
{
    // Files give any speed: a time past the int range of frames holds at its edge.
    const double frames = _time / static_cast<double>(kFrameInterval);
    // Written as a negated "less than" so that NaN lands here too; NaN is the one value unequal to
    // itself and gives frame 0. Converting an out-of-range double to int would be undefined
    // behaviour.
    if (!(frames < static_cast<double>(INT_MAX)))
        return frames != frames ? 0 : INT_MAX;
    if (frames <= static_cast<double>(INT_MIN))
        return INT_MIN;
    // The cast drops the fraction: 0.51 s is about 30.6 frames, which is frame 30.
    return static_cast<int>(frames);
}

void ActionTimeline::play(const std::string& name, bool loop)
{
    auto found = _animationInfos.find(name);
    if (found != _animationInfos.end())
        gotoFrameAndPlay(found->second.startIndex, found->second.endIndex, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startIndex)
{
    gotoFrameAndPlay(startIndex, true);
}

void ActionTimeline::gotoFrameAndPlay(int startIndex, bool loop)
{
    gotoFrameAndPlay(startIndex, _duration, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startIndex, int endIndex, bool loop)
{
    gotoFrameAndPlay(startIndex, endIndex, startIndex, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startIndex, int endIndex, int currentFrameIndex,
                                      bool loop)
{
    // The other overloads and play() all end here. The range and position are stored even without
    // a target; only the final gotoFrame needs one, so playback can be set up before the action is
    // run.
    _startFrame = startIndex;
    _endFrame = endIndex;
    _currentFrame = currentFrameIndex;
    _loop = loop;
    _time = timeAtFrame(_currentFrame);
    resume();
    gotoFrame(_currentFrame);
}

void ActionTimeline::gotoFrameAndPause(int startIndex)
{
    // The start of the range moves as well, so setCurrentFrame afterwards accepts frames from this
    // one up to the unchanged end frame.
    _startFrame = _currentFrame = startIndex;
    _time = timeAtFrame(_currentFrame);
    pause();
    gotoFrame(_currentFrame);
}

void ActionTimeline::setCurrentFrame(int frameIndex)
{
    if (frameIndex < _startFrame || frameIndex > _endFrame)
        return;
    _currentFrame = frameIndex;
    _time = timeAtFrame(_currentFrame);
}

void ActionTimeline::addTimeline(Timeline* timeline)
{
    if (!timeline)
    {
        kite::log("ActionTimeline: cannot add a null timeline");
        return;
    }
    // Looking up a new tag creates its empty list, which the push below fills.
    kite::Vector<Timeline*>& timelines = _timelineMap[timeline->getActionTag()];
    if (timelines.contains(timeline))
        return;
    _timelineList.pushBack(timeline);
    timelines.pushBack(timeline);
    timeline->setActionTimeline(this);
}

void ActionTimeline::removeTimeline(Timeline* timeline)
{
    if (!timeline)
    {
        kite::log("ActionTimeline: cannot remove a null timeline");
        return;
    }
    // The search goes by the tag the timeline carries now, so a tag changed after adding would
    // make it impossible to find here.
    auto found = _timelineMap.find(timeline->getActionTag());
    if (found == _timelineMap.end() || !found->second.contains(timeline))
        return;
    // The two erasures may release the last references, yet the timeline is still used to clear
    // its back pointer.
    kite::RefGuard keepAlive(timeline);
    found->second.eraseObject(timeline);
    _timelineList.eraseObject(timeline);
    timeline->setActionTimeline(nullptr);
}

void ActionTimeline::addAnimationInfo(const AnimationInfo& info)
{
    _animationInfos.emplace(info.name, info);
}

void ActionTimeline::removeAnimationInfo(const std::string& name)
{
    _animationInfos.erase(name);
}

bool ActionTimeline::IsAnimationInfoExists(const std::string& name) const
{
    return _animationInfos.count(name) != 0;
}

AnimationInfo ActionTimeline::getAnimationInfo(const std::string& name) const
{
    auto found = _animationInfos.find(name);
    return found == _animationInfos.end() ? AnimationInfo() : found->second;
}

template <class Step>
void ActionTimeline::forEachTimeline(Step step)
{
    kite::RefGuard keepAlive(this);
    // The copy holds every timeline through the walk, whatever the callbacks remove.
    const kite::Vector<Timeline*> timelines = _timelineList;
    for (Timeline* timeline : timelines)
    {
        // removeTimeline clears this back pointer, which is how a timeline removed by an earlier
        // callback is recognised in the copied list. One added during the walk is not in the copy
        // and waits for the next.
        if (timeline->getActionTimeline() == this)
            step(timeline);
    }
}

void ActionTimeline::gotoFrame(int frameIndex)
{
    if (!_target)
        return;
    forEachTimeline([frameIndex](Timeline* timeline) { timeline->gotoFrame(frameIndex); });
}

void ActionTimeline::stepToFrame(int frameIndex)
{
    forEachTimeline([frameIndex](Timeline* timeline) { timeline->stepToFrame(frameIndex); });
}

void ActionTimeline::emitFrameEvent(Frame* frame)
{
    if (!frame)
    {
        kite::log("ActionTimeline: cannot send the event of a null frame");
        return;
    }
    if (!_frameEventCallback)
        return;
    // A copy, so that a callback that replaces or clears itself is not destroyed while it runs.
    const FrameEventCallback callback = _frameEventCallback;
    // The callback may remove the timeline that owns the frame, so the frame is held until the
    // call returns.
    kite::RefGuard keepFrame(frame);
    callback(frame);
}

} // namespace studio::timeline
