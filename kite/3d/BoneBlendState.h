#pragma once

#include "kite/runtime/Quaternion.h"
#include "kite/runtime/Vec3.h"

namespace kite {

// One pending contribution to a bone's local transform, from the writer its tag names.
struct BoneBlendState
{
    Vec3 localTranslate;
    Quaternion localRot{0.0f, 0.0f, 0.0f, 1.0f};
    Vec3 localScale{1.0f, 1.0f, 1.0f};
    float weight = 1.0f;
    const void* tag = nullptr;
};

} // namespace kite
