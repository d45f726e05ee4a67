#pragma once

#include "kite/runtime/Ref.h"
#include "kite/runtime/WeakRef.h"
#include "kite/scene/Node.h"

#include <new>

namespace studio::timeline {

class Timeline;

// One key frame of one node property. Its timeline enters it when playback reaches it, and applies
// it with the fraction of the way to the next key frame in between. The node is held weakly: a game
// may free an animated node while the animation plays, and a frame without its node changes nothing.
class Frame : public kite::Ref
{
public:
    ~Frame() override = default;

    virtual void setFrameIndex(int frameIndex) { _frameIndex = frameIndex; }
    virtual int getFrameIndex() const { return _frameIndex; }
    // Set by the timeline that holds the frame, which clears it when it lets the frame go. Held
    // weakly: null once that timeline is destroyed.
    virtual void setTimeline(Timeline* timeline);
    virtual Timeline* getTimeline() const { return _timeline.get(); }
    virtual void setNode(kite::Node* node) { _node.reset(node); }
    // Null before binding and once the node is destroyed.
    virtual kite::Node* getNode() const { return _node.get(); }
    virtual void setTween(bool tween) { _tween = tween; }
    virtual bool isTween() const { return _tween; }
    virtual bool isEnterWhenPassed() const { return _enterWhenPassed; }

    // next is the following key frame of the timeline, or this frame when there is none ahead.
    virtual void onEnter(Frame* next, int currentFrameIndex) = 0;
    // p runs from 0 at this key frame to 1 at the next.
    virtual void apply(float) {}
    // A new autoreleased frame of the same kind and values, bound to nothing; null when out of
    // memory.
    virtual Frame* clone() = 0;
    // Hands this frame to the frame-event callback of its timeline's action, when there is one.
    virtual void emitEvent();
    // Takes the frame index and tween flag of another frame.
    virtual void cloneProperty(Frame* frame);

protected:
    Frame() = default;

    // Allocation that does not throw, then autorelease; null when memory runs out.
    template <class Kind>
    static Kind* createKind()
    {
        Kind* frame = new (std::nothrow) Kind();
        if (frame)
            frame->autorelease();
        return frame;
    }

    // Makes a frame of the same kind, lets copyValues fill in the kind's own values, then takes
    // this frame's index and tween flag.
    template <class Kind, class CopyValues>
    Frame* cloneAs(CopyValues copyValues)
    {
        Kind* copy = Kind::create();
        if (!copy)
            return nullptr;
        copyValues(copy);
        copy->cloneProperty(this);
        return copy;
    }
    // The next frame as this frame's kind; this frame when next is of another kind (a timeline
    // that mixes kinds), so that nothing is read through the wrong type.
    template <class Kind>
    Kind* sameKind(Frame* next)
    {
        Kind* typed = dynamic_cast<Kind*>(next);
        return typed ? typed : static_cast<Kind*>(this);
    }

    int _frameIndex = 0;
    bool _tween = true;
    bool _enterWhenPassed = false;
    kite::WeakRef<Timeline> _timeline;
    kite::WeakRef<kite::Node> _node;
};

} // namespace studio::timeline
