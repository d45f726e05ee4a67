#pragma once

#include "kite/editor-support/studio/timeline/Frame.h"
#include "kite/runtime/Ref.h"
#include "kite/runtime/Vector.h"
#include "kite/runtime/WeakRef.h"
#include "kite/scene/Node.h"

namespace studio::timeline {

class ActionTimeline;

// The key frames of one property of one node, in ascending frame order. For any frame number it
// finds the key frame in force, enters it, and applies it with the fraction of the way to the next
// one. Frame callbacks may change the timeline while it steps: the step keeps the timeline and the
// frame it enters alive, and never reads past the end of the changed frame list.
class Timeline : public kite::Ref
{
public:
    // Scripts make them with `new` too; nothing is initialised then.
    Timeline() = default;
    // Autoreleased, or null when out of memory.
    static Timeline* create();
    ~Timeline() override;

    // For jumps: finds the key frame of frameIndex, enters it when it changed, applies it.
    virtual void gotoFrame(int frameIndex);
    // For playback: moves on from the last key frame to that of frameIndex, entering every frame
    // that asks to be entered on the way (event frames), then applies it.
    virtual void stepToFrame(int frameIndex);

    virtual const kite::Vector<Frame*>& getFrames() const { return _frames; }
    // Null frames, and an index outside 0 to the frame count, are refused with a log line.
    virtual void addFrame(Frame* frame);
    virtual void insertFrame(Frame* frame, int index);
    virtual void removeFrame(Frame* frame);

    virtual void setActionTag(int tag) { _actionTag = tag; }
    virtual int getActionTag() const { return _actionTag; }
    // Binds the timeline and all its frames to a node, held weakly.
    virtual void setNode(kite::Node* node);
    virtual kite::Node* getNode() const { return _node.get(); }
    // Set by the action that holds the timeline, which clears it when it lets the timeline go.
    // Held weakly: null once that action is destroyed.
    virtual void setActionTimeline(ActionTimeline* action);
    virtual ActionTimeline* getActionTimeline() const { return _action.get(); }

    // A new autoreleased timeline with the same tag and clones of every frame; no node, no action.
    virtual Timeline* clone();

protected:
    virtual void apply(int frameIndex);
    virtual void searchKeyFrame(int frameIndex);
    virtual void updateCurrentKeyFrame(int frameIndex);

private:
    // The key frame in force is held, so that a callback that removes it leaves nothing dangling.
    void setCurrentKeyFrame(Frame* frame);
    // Enters a frame, keeping it alive through its own callbacks.
    static void enter(Frame* frame, Frame* next, int frameIndex);

    kite::Vector<Frame*> _frames;
    Frame* _currentKeyFrame = nullptr;
    int _currentKeyFrameIndex = 0;
    int _fromIndex = 0;
    int _toIndex = 0;
    int _betweenDuration = 0;
    int _actionTag = 0;
    kite::WeakRef<ActionTimeline> _action;
    kite::WeakRef<kite::Node> _node;
};

} // namespace studio::timeline
