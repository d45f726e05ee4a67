#pragma once

#include "kite/editor-support/studio/timeline/Frame.h"
#include <string>

namespace studio::timeline {

// Starts, or pauses at one frame, the timeline action that runs on the node itself (a nested node
// file's own animation). The range is either given by frame numbers or, in enter-with-name mode, by
// the name of one of the inner action's ranges; the setters of the other mode are refused.
class InnerActionFrame : public Frame
{
public:
    // Values of the inner action type.
    enum InnerActionType
    {
        LoopAction = 0,
        NoLoopAction = 1,
        SingleFrame = 2
    };

    // The range name that stands for every frame of the inner action.
    static const std::string kAllFramesName;

    static InnerActionFrame* create() { return createKind<InnerActionFrame>(); }

    void onEnter(Frame* next, int currentFrameIndex) override;
    Frame* clone() override;

    void setInnerActionType(int innerActionType) { _innerActionType = innerActionType; }
    int getInnerActionType() const { return _innerActionType; }
    // Refused with a log line in enter-with-name mode.
    void setStartFrameIndex(int frameIndex);
    int getStartFrameIndex() const { return _startFrameIndex; }
    // Refused with a log line in enter-with-name mode.
    void setEndFrameIndex(int frameIndex);
    int getEndFrameIndex() const { return _endFrameIndex; }
    // Refused with a log line unless in enter-with-name mode.
    void setAnimationName(const std::string& animationName);
    const std::string& getAnimationName() const { return _animationName; }
    void setSingleFrameIndex(int frameIndex) { _singleFrameIndex = frameIndex; }
    int getSingleFrameIndex() const { return _singleFrameIndex; }
    void setEnterWithName(bool enterWithName) { _enterWithName = enterWithName; }
    bool isEnterWithName() const { return _enterWithName; }

private:
    int _innerActionType = SingleFrame;
    int _startFrameIndex = 0;
    int _endFrameIndex = 0;
    int _singleFrameIndex = 0;
    std::string _animationName;
    bool _enterWithName = false;
};

} // namespace studio::timeline
