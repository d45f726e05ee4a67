/*
 * Brings a list of key frames to a given frame number in two ways: a jump finds the key frame by
 * binary search, while a playback step walks on from the last position and enters passed frames
 * that ask for it. Both record the key frame in force, its start index and the distance to the
 * next one in shared members, from which apply works out the fraction. Both rely on ascending
 * frame order, which adding and inserting do not check.
 */
#include "kite/editor-support/studio/timeline/Timeline.h"

#include "kite/editor-support/studio/timeline/ActionTimeline.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/RefGuard.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <new>

namespace studio::timeline {

namespace {

// Key frames are ordered by their indexes read as unsigned numbers.
bool keyBefore(int a, int b)
{
    // An index of -1 reads as 4294967295 and so sorts after every index from 0 up.
    return static_cast<uint32_t>(a) < static_cast<uint32_t>(b);
}

// Frames from files can hold any index: the distance between two is made wide and kept to int.
int framesBetween(int from, int to)
{
    return static_cast<int>(std::clamp<int64_t>(int64_t{to} - from, INT_MIN, INT_MAX));
}

} // namespace

Timeline* Timeline::create()
{
    auto* timeline = new (std::nothrow) Timeline();
    if (timeline)
        timeline->autorelease();
    return timeline;
}

Timeline::~Timeline()
{
    setCurrentKeyFrame(nullptr);
}

void Timeline::setActionTimeline(ActionTimeline* action)
{
    _action.reset(action);
}

void Timeline::gotoFrame(int frameIndex)
{
    if (_frames.empty())
        return;
    // Entering a frame can run callbacks that drop the last reference to this timeline, whose
    // members apply still reads afterwards.
    kite::RefGuard keepAlive(this);
    searchKeyFrame(frameIndex);
    apply(frameIndex);
}

void Timeline::stepToFrame(int frameIndex)
{
    if (_frames.empty())
        return;
    kite::RefGuard keepAlive(this);
    updateCurrentKeyFrame(frameIndex);
    apply(frameIndex);
}

void Timeline::addFrame(Frame* frame)
{
    if (!frame)
    {
        kite::log("Timeline: cannot add a null frame");
        return;
    }
    _frames.pushBack(frame);
    frame->setTimeline(this);
}

void Timeline::insertFrame(Frame* frame, int index)
{
    if (!frame)
    {
        kite::log("Timeline: cannot insert a null frame");
        return;
    }
    // An index equal to the frame count is accepted and appends.
    if (index < 0 || index > _frames.size())
    {
        kite::log("Timeline: cannot insert a frame at %d of %zd frames", index, _frames.size());
        return;
    }
    _frames.insert(index, frame);
    frame->setTimeline(this);
}

void Timeline::removeFrame(Frame* frame)
{
    if (!frame)
    {
        kite::log("Timeline: cannot remove a null frame");
        return;
    }
    // The list may hold the last reference, and the frame is still used after it is erased.
    kite::RefGuard keepAlive(frame);
    _frames.eraseObject(frame);
    frame->setTimeline(nullptr);
    // The next step finds the key frame in force afresh.
    if (frame == _currentKeyFrame && !_frames.contains(frame))
    {
        setCurrentKeyFrame(nullptr);
        // A duration of 0 makes the range test in updateCurrentKeyFrame fail for any frame number,
        // so the next step cannot return there with no key frame in force.
        _betweenDuration = 0;
    }
}

void Timeline::setNode(kite::Node* node)
{
    _node.reset(node);
    for (Frame* frame : _frames)
        frame->setNode(node);
}

Timeline* Timeline::clone()
{
    Timeline* timeline = create();
    if (!timeline)
        return nullptr;
    timeline->setActionTag(_actionTag);
    for (Frame* frame : _frames)
    {
        if (Frame* copy = frame->clone())
            timeline->addFrame(copy);
    }
    return timeline;
}

void Timeline::apply(int frameIndex)
{
    if (!_currentKeyFrame)
        return;
    // With keys at 10 and 30, frame 15 gives 5 / 20 = 0.25. On the last key the duration is 0, and
    // the test avoids dividing by it.
    const float p = _betweenDuration == 0
                        ? 0.0f
                        : static_cast<float>(framesBetween(_currentKeyFrameIndex, frameIndex))
                              / static_cast<float>(_betweenDuration);
    kite::RefGuard keepAlive(_currentKeyFrame);
    _currentKeyFrame->apply(p);
}

void Timeline::searchKeyFrame(int frameIndex)
{
    const int count = static_cast<int>(_frames.size());
    Frame* first = _frames.front();
    Frame* last = _frames.back();
    Frame* from = nullptr;
    Frame* to = nullptr;
    bool mustEnter = false;
    if (keyBefore(frameIndex, first->getFrameIndex()))
    {
        // The first frame may already be in force, but entered with the second as its next. Going
        // back before its index enters it again with itself as next, though the frame pointer has
        // not changed.
        mustEnter = !keyBefore(_currentKeyFrameIndex, first->getFrameIndex());
        from = to = first;
        _fromIndex = _toIndex = 0;
        _currentKeyFrameIndex = 0;
        _betweenDuration = first->getFrameIndex();
    }
    else if (!keyBefore(frameIndex, last->getFrameIndex()))
    {
        from = to = last;
        _fromIndex = count - 1;
        // A playback step starts its walk at _toIndex, so 0 lets a looping action carry on from
        // the first key.
        _toIndex = 0;
        _currentKeyFrameIndex = last->getFrameIndex();
        _betweenDuration = 0;
    }
    else
    {
        // The last key frame lies after frameIndex here, so frames[mid + 1] is only read for a
        // mid before the last.
        int target = 0;
        // For keys 0, 10, 30 and frame 15, the first mid is 1 and fits, as 10 <= 15 < 30. Among
        // keys sharing an index the last wins, because an earlier one fails the strict test
        // against its neighbour.
        int low = 0;
        int high = count - 1;
        while (low <= high)
        {
            const int mid = (low + high) / 2;
            const int midIndex = _frames.at(mid)->getFrameIndex();
            if (!keyBefore(frameIndex, midIndex)
                && keyBefore(frameIndex, _frames.at(mid + 1)->getFrameIndex()))
            {
                target = mid;
                break;
            }
            if (keyBefore(frameIndex, midIndex))
                high = mid - 1;
            else
                low = mid + 1;
        }
        _fromIndex = target;
        _toIndex = count == 1 ? target : target + 1;
        from = _frames.at(_fromIndex);
        to = _frames.at(_toIndex);
        // The opposite crossing: the first frame was entered with itself as next while playback
        // was before it, and now needs the second frame as its real next.
        mustEnter = target == 0 && keyBefore(_currentKeyFrameIndex, first->getFrameIndex());
        _currentKeyFrameIndex = from->getFrameIndex();
        _betweenDuration = framesBetween(from->getFrameIndex(), to->getFrameIndex());
    }
    if (mustEnter || _currentKeyFrame != from)
    {
        // Set before entering: if the callback removes this frame, removeFrame clears it again and
        // apply then does nothing.
        setCurrentKeyFrame(from);
        enter(from, to, frameIndex);
    }
}

void Timeline::updateCurrentKeyFrame(int frameIndex)
{
    // Still inside the current half-open range, so nothing is entered. The sum is made in 64 bits
    // because an index near INT_MAX plus the duration would overflow int.
    if (_currentKeyFrameIndex <= frameIndex
        && int64_t{frameIndex} < int64_t{_currentKeyFrameIndex} + _betweenDuration)
        return;

    Frame* first = _frames.front();
    if (keyBefore(frameIndex, first->getFrameIndex()))
    {
        setCurrentKeyFrame(first);
        // Treats the lead-in as a range starting at 0. With the first key at 10, frames 0 to 9
        // then take the early return above, and frame 4 is applied with 0.4.
        _currentKeyFrameIndex = 0;
        _betweenDuration = first->getFrameIndex();
        enter(first, first, frameIndex);
        return;
    }
    const int lastIndex = _frames.back()->getFrameIndex();
    int target = frameIndex;
    if (!keyBefore(frameIndex, lastIndex))
    {
        if (_currentKeyFrameIndex >= lastIndex)
            return;
        // Past the end the walk aims at the last key, since no key range contains a later number.
        target = lastIndex;
    }

    // Walks on from where the last step stopped, wrapping past the end, and enters every frame
    // passed that asks for it. Those callbacks may change the frame list, so it is re-read on every
    // turn, and the walk gives up after going round twice (a list out of order never settles).
    Frame* from = nullptr;
    Frame* to = nullptr;
    int count = 0;
    bool settled = false;
    for (int turn = 0; !settled; ++turn)
    {
        count = static_cast<int>(_frames.size());
        if (count == 0 || turn > 2 * count + 1)
            return;
        // A callback may have shortened the list since _toIndex was stored; an index beyond its
        // end restarts at 0.
        _fromIndex = _toIndex < count ? std::max(_toIndex, 0) : 0;
        from = _frames.at(_fromIndex);
        _currentKeyFrameIndex = from->getFrameIndex();
        _toIndex = _fromIndex + 1 == count ? 0 : _fromIndex + 1;
        to = _frames.at(_toIndex);
        settled =
            target == from->getFrameIndex()
            || (keyBefore(from->getFrameIndex(), target) && keyBefore(target, to->getFrameIndex()));
        // The frame settled on is left to the enter call after the loop, so it is not entered
        // twice. As that turn runs no callback, from and to still match the list when the loop
        // ends.
        if (!settled && from->isEnterWhenPassed())
            enter(from, to, from->getFrameIndex());
    }
    // The last frame's next has wrapped to the first. Using the frame itself gives a duration of 0
    // instead of a negative distance back to the start.
    if (_fromIndex == count - 1)
        to = from;
    _betweenDuration = framesBetween(from->getFrameIndex(), to->getFrameIndex());
    setCurrentKeyFrame(from);
    enter(from, to, target);
}

void Timeline::setCurrentKeyFrame(Frame* frame)
{
    // Retained before the old one is released, because both may be the same frame and releasing
    // first could destroy it.
    if (frame)
        frame->retain();
    if (_currentKeyFrame)
        _currentKeyFrame->release();
    _currentKeyFrame = frame;
}

void Timeline::enter(Frame* frame, Frame* next, int frameIndex)
{
    kite::RefGuard keepFrame(frame);
    kite::RefGuard keepNext(next);
    frame->onEnter(next, frameIndex);
}

} // namespace studio::timeline
