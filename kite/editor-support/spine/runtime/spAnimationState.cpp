/*
 * Steps tracks through their animation entries while holding back the consequences: changes append
 * to a list of pending events and a list of retired entries, and deliver works through both once
 * the step is over. update moves the clocks and brings queued entries in; apply poses the
 * skeleton, raises key and completion events and records how far each entry has been applied.
 * update reads that record, so an entry that does not loop ends only after an apply has reached
 * its end. A new current entry is installed through setCurrent, which also sets up the fade from
 * the old one.
 */
#include "kite/editor-support/spine/runtime/spAnimationState.h"

#include "kite/editor-support/spine/runtime/spAnimation.h"
#include "kite/editor-support/spine/runtime/spAnimationStateData.h"
#include "kite/runtime/Log.h"

#include <algorithm>
#include <cmath>

namespace spine {

namespace {

// Whole passes of a looping entry completed by `time`.
int passesAt(float time, float endTime)
{
    // A time of 5 with an endTime of 2 gives 2 passes. The cap keeps the quotient within int
    // before the cast.
    return time <= 0 || endTime <= 0 ? 0 : static_cast<int>(std::min(time / endTime, 1e9f));
}

} // namespace

spAnimationState::spAnimationState(spAnimationStateData& stateData)
    : _data(stateData)
{
    // Room for a busy frame, so steady play allocates nothing.
    _pending.reserve(32);
    _retired.reserve(8);
    _fired.reserve(32);
}

spAnimationState::~spAnimationState()
{
    // No events now: the owner is going away.
    _pending.clear();
    // Entries still fading out or queued are collected too, so the loop below deletes each one
    // once.
    for (spTrackEntry* entry : _tracks)
        if (entry != nullptr)
            retireQueue(entry);
    _tracks.clear();
    for (spTrackEntry* entry : _retired)
    {
        if (disposeTrackEntry != nullptr)
            disposeTrackEntry(this, entry);
        delete entry;
    }
}

bool spAnimationState::validTrack(int trackIndex) const
{
    if (trackIndex >= 0 && trackIndex < kMaxTracks)
        return true;
    kite::log("spine: track %d is out of range (0 to %d)", trackIndex, kMaxTracks - 1);
    return false;
}

spTrackEntry* spAnimationState::getCurrent(int trackIndex) const
{
    // An index out of range gives null without a log line, unlike validTrack.
    return trackIndex >= 0 && static_cast<std::size_t>(trackIndex) < _tracks.size()
               ? _tracks[static_cast<std::size_t>(trackIndex)]
               : nullptr;
}

void spAnimationState::raise(int trackIndex, int type, const spEvent* event, int loopCount)
{
    _pending.push_back({trackIndex, type, event, loopCount});
}

void spAnimationState::retire(spTrackEntry* entry)
{
    if (entry != nullptr)
        _retired.push_back(entry);
}

void spAnimationState::retireQueue(spTrackEntry* entry)
{
    // Only the head can have an entry it fades from, because setCurrent sets that link when an
    // entry becomes current.
    retire(entry->previous);
    entry->previous = nullptr;
    while (entry != nullptr)
    {
        spTrackEntry* next = entry->next;
        entry->next = nullptr;
        retire(entry);
        entry = next;
    }
}

void spAnimationState::deliver()
{
    // A listener's own changes add to the lists this loop is working through.
    if (_delivering)
        return;
    // While this is set, a listener that changes a track only appends to the lists; its nested
    // deliver returns at once and this loop picks up the additions.
    _delivering = true;
    for (std::size_t i = 0; i < _pending.size(); ++i)
    {
        // Copied, and walked by index, because a listener's changes can grow the vector and move
        // its elements.
        const Pending pending = _pending[i];
        if (listener != nullptr)
            listener(this, pending.trackIndex, pending.type, pending.event, pending.loopCount);
    }
    _pending.clear();
    // Entries are deleted only after the event loop, so a listener can still look at an entry that
    // has just been replaced.
    for (std::size_t i = 0; i < _retired.size(); ++i)
    {
        spTrackEntry* entry = _retired[i];
        if (disposeTrackEntry != nullptr)
            disposeTrackEntry(this, entry);
        delete entry;
    }
    _retired.clear();
    _delivering = false;
}

// Expects an index that is not negative and leaves delivery to the caller.
void spAnimationState::setCurrent(int trackIndex, spTrackEntry* entry)
{
    if (static_cast<std::size_t>(trackIndex) >= _tracks.size())
        _tracks.resize(static_cast<std::size_t>(trackIndex) + 1, nullptr);
    spTrackEntry*& slot = _tracks[static_cast<std::size_t>(trackIndex)];
    spTrackEntry* old = slot;
    if (old != nullptr)
    {
        raise(trackIndex, End);
        // Only one level of fading: what the old entry faded from goes now.
        retire(old->previous);
        old->previous = nullptr;
        // The old queue is dropped, except the entry taking over.
        spTrackEntry* queued = old->next;
        old->next = nullptr;
        // When update promotes the head of the queue, queued equals entry and the rest of the
        // queue stays linked behind it. An entry from setAnimation is new, so the whole old queue
        // is retired.
        if (queued != entry && queued != nullptr)
            retireQueue(queued);
        const float mix = _data.getMix(old->animation, entry->animation);
        if (mix > 0)
        {
            // The old entry now belongs to the new one as its fade source, and apply retires it
            // when the fade completes.
            entry->mixDuration = mix;
            entry->mixTime = 0;
            entry->previous = old;
        }
        else
            retire(old);
    }
    slot = entry;
    raise(trackIndex, Start);
}

spTrackEntry* spAnimationState::setAnimation(int trackIndex, const spAnimation& animation,
                                             bool loop)
{
    if (!validTrack(trackIndex))
        return nullptr;
    auto* entry = new spTrackEntry(trackIndex, animation, loop);
    setCurrent(trackIndex, entry);
    deliver();
    return entry;
}

spTrackEntry* spAnimationState::addAnimation(int trackIndex, const spAnimation& animation,
                                             bool loop, float delay)
{
    if (!validTrack(trackIndex))
        return nullptr;
    auto* entry = new spTrackEntry(trackIndex, animation, loop);
    spTrackEntry* last = getCurrent(trackIndex);
    if (last == nullptr)
    {
        setCurrent(trackIndex, entry);
        deliver();
        return entry;
    }
    while (last->next != nullptr)
        last = last->next;
    last->next = entry;
    // With an endTime of 2 and a mix of 0.2, a delay of 0 becomes 1.8 and a delay of -0.5 becomes
    // 1.3. A mix longer than the entry counts as no wait rather than a negative one.
    if (delay <= 0)
        delay += std::max(last->endTime - _data.getMix(last->animation, &animation), 0.0f);
    entry->delay = delay;
    return entry;
}

void spAnimationState::clearTrack(int trackIndex)
{
    spTrackEntry* entry = getCurrent(trackIndex);
    if (entry == nullptr)
        return;
    raise(trackIndex, End);
    // The slot is emptied but the vector keeps its size, so loops over the tracks can call this
    // midway.
    _tracks[static_cast<std::size_t>(trackIndex)] = nullptr;
    retireQueue(entry);
    deliver();
}

void spAnimationState::clearTracks()
{
    // Delivered together once every track is clear.
    asOneStep([this] {
        for (std::size_t i = 0; i < _tracks.size(); ++i)
            clearTrack(static_cast<int>(i));
    });
}

void spAnimationState::update(float delta)
{
    asOneStep([this, delta] {
        for (std::size_t i = 0; i < _tracks.size(); ++i)
        {
            spTrackEntry* entry = _tracks[i];
            if (entry == nullptr)
                continue;
            entry->time += delta;
            if (entry->previous != nullptr)
            {
                // The entry being faded out keeps moving, and the fade runs on the same clock.
                entry->previous->time += delta;
                entry->mixTime += delta;
            }
            spTrackEntry* next = entry->next;
            // At most one queued entry per track is promoted in a step. The ending test further
            // down uses lastTime rather than time, so the final pose is applied and completion
            // raised before the track is cleared.
            if (next != nullptr)
            {
                // The delay is measured on the current entry's clock: at time 2.1 with a delay of
                // 2, the next entry starts at 0.1.
                if (entry->time >= next->delay)
                {
                    // It starts late by what this step overshot.
                    next->time = entry->time - next->delay;
                    setCurrent(static_cast<int>(i), next);
                }
            }
            else if (!entry->loop && entry->lastTime >= entry->endTime)
                clearTrack(static_cast<int>(i));
        }
    });
}

void spAnimationState::apply(spSkeleton& skeleton)
{
    asOneStep([this, &skeleton] {
        for (std::size_t i = 0; i < _tracks.size(); ++i)
        {
            spTrackEntry* entry = _tracks[i];
            if (entry == nullptr)
                continue;
            const int track = static_cast<int>(i);
            float alpha = 1;
            if (spTrackEntry* previous = entry->previous)
            {
                // The outgoing animation goes first at full weight, so the current one blends over
                // it; the null event list means it reports no key events while fading.
                previous->animation->apply(skeleton, previous->lastTime, previous->time,
                                           previous->loop, nullptr);
                previous->lastTime = previous->time;
                // A mixTime of 0.1 out of 0.4 gives a weight of 0.25.
                alpha = entry->mixDuration > 0 ? std::min(entry->mixTime / entry->mixDuration, 1.0f)
                                               : 1;
                if (alpha >= 1)
                {
                    // Retiring only lists the entry; it is deleted after this step's events have
                    // gone out.
                    retire(previous);
                    entry->previous = nullptr;
                }
            }
            // One scratch list serves all tracks, so the previous track's events must be cleared
            // first.
            _fired.clear();
            entry->animation->apply(skeleton, entry->lastTime, entry->time, entry->loop, &_fired,
                                    alpha);
            for (const spEvent* event : _fired)
                raise(track, Event, event);
            // A completed pass: every whole pass of a loop, or reaching the end once.
            const int passes = passesAt(entry->time, entry->endTime);
            // Looping with an endTime of 2, a step from 1.9 to 4.1 goes from 0 passes to 2 and
            // raises a single completion with loop count 2.
            const int before = passesAt(entry->lastTime, entry->endTime);
            if (entry->loop ? passes > before
                            : entry->lastTime < entry->endTime && entry->time >= entry->endTime)
                raise(track, Complete, nullptr, std::max(passes, 1));
            // Must come last, since the key events and the completion test above both need the
            // earlier value.
            entry->lastTime = entry->time;
        }
    });
}

} // namespace spine
