/*
 * Creates key frames and copies one into another; easing parameters are copied into a new array,
 * so two frames do not share one.
 */
#include "kite/editor-support/studio/armature/FrameData.h"

#include "kite/editor-support/studio/armature/ArmatureDataUtils.h"

#include <algorithm>

namespace studio {

FrameData* FrameData::create()
{
    return createData<FrameData>();
}

void FrameData::copy(const BaseData* other)
{
    BaseData::copy(other);
    const auto* frame = dynamic_cast<const FrameData*>(other);
    // Any other BaseData has already passed on what the base copies; the fields of a frame then
    // keep their values.
    if (frame == nullptr)
        return;
    duration = frame->duration;
    tweenEasing = frame->tweenEasing;
    displayIndex = frame->displayIndex;
    blendFunc = frame->blendFunc;
    isTween = frame->isTween;
    // A source without parameters clears those held here, so no old curve survives a copy.
    setEasingParams(frame->easingParams.get(), frame->easingParamCount);
}

void FrameData::setEasingParams(const float* params, int32_t count)
{
    if (params == nullptr || count <= 0)
    {
        easingParams.reset();
        easingParamCount = 0;
        return;
    }
    // Filled before the old array goes: params may point into it.
    auto fresh = std::make_unique<float[]>(static_cast<size_t>(count));
    std::copy(params, params + count, fresh.get());
    easingParams = std::move(fresh);
    easingParamCount = count;
}

} // namespace studio
