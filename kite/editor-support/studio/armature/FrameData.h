#pragma once

#include "kite/editor-support/studio/armature/BaseData.h"
#include "kite/runtime/BlendFunc.h"

#include <cstdint>
#include <memory>
#include <string>

namespace studio {

// One key frame of one bone in one movement.
class FrameData : public BaseData
{
public:
    static FrameData* create();

    FrameData() = default;

    // The transform and colour; from another frame also its timing, easing, display and blend, but
    // never its keyFrameIndex nor its four names.
    void copy(const BaseData* other) override;

    // Keeps easingParams holding exactly easingParamCount floats, and null for none.
    void setEasingParams(const float* params, int32_t count);

    // Where the frame starts in its movement, in frames.
    int32_t keyFrameIndex = 0;
    // Frames until the next key frame.
    int32_t duration = 1;
    // The easing kind of the tween to the next key frame; -1 uses easingParams.
    int32_t tweenEasing = 0;
    int32_t easingParamCount = 0;
    std::unique_ptr<float[]> easingParams;
    bool isTween = true;
    // Into the bone's display list.
    int32_t displayIndex = 0;
    kite::BlendFunc blendFunc = kite::BlendFunc::ALPHA_PREMULTIPLIED;
    // Empty: none.
    std::string eventName;
    // The movement a nested armature switches to.
    std::string movementName;
    std::string soundName;
    std::string soundEffectName;
};

} // namespace studio
