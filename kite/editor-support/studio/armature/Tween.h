#pragma once

#include "kite/editor-support/studio/armature/FrameData.h"
#include "kite/editor-support/studio/armature/MovementBoneData.h"
#include "kite/editor-support/studio/armature/ProcessBase.h"

namespace studio {

class ArmatureAnimation;
class Bone;

// The key-frame player of one bone: finds the pair of key frames around the played time, eases
// the local progress and interpolates the bone's tween data; at each key frame it switches the
// bone's display, z order and blend and reports the frame's event.
class Tween : public ProcessBase
{
public:
    // The easing kind that stops interpolation until the next key frame.
    static constexpr int NO_INTERPOLATION = 10000;

    static Tween* create(Bone* bone);

    Tween() = default;
    ~Tween() override;

    virtual bool init(Bone* bone);
    // Does nothing for a bone outside any armature.
    virtual void play(MovementBoneData* movementBoneData, int durationTo, int durationTween,
                      int loop, int tweenEasing);
    virtual void gotoAndPlay(int frameIndex);
    virtual void gotoAndPause(int frameIndex);

    void setAnimation(ArmatureAnimation* animation) { _animation = animation; }
    ArmatureAnimation* getAnimation() const { return _animation; }
    void assignMovementBoneData(MovementBoneData* data) { _movementBoneData = data; }
    MovementBoneData* currentMovementBoneData() const { return _movementBoneData; }

    // The movement's progress as progress between the current pair of key frames.
    virtual float seekKeyFrames(float progress);
    virtual void setFramePair(FrameData* from, FrameData* to, bool limit);
    // Into target, or the tween data when null.
    virtual FrameData* interpolateTo(float progress, FrameData* target);
    virtual void interpolateColorTo(float progress, FrameData* target);
    virtual void enterKeyFrame(FrameData* keyFrame);

protected:
    void handleProgress() override;

private:
    void finish(float& progress);
    void resetPair();
    float easedProgress(float local) const;

    MovementBoneData* _movementBoneData = nullptr;
    FrameData* _tweenData = nullptr;
    FrameData* _from = nullptr;
    FrameData* _between = nullptr;
    Bone* _bone = nullptr;
    int _frameTweenEasing = 0;
    int _betweenDuration = 0;
    int _totalDuration = 0;
    int _fromIndex = 0;
    int _toIndex = 0;
    ArmatureAnimation* _animation = nullptr;
    bool _passLastFrame = false;
};

} // namespace studio
