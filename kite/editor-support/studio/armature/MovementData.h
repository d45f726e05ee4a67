#pragma once

#include "kite/editor-support/studio/armature/MovementBoneData.h"
#include "kite/runtime/Map.h"

#include <cstdint>
#include <string>

namespace studio {

// One movement: a named animation clip with the key frames of each bone.
class MovementData : public kite::Ref
{
public:
    static MovementData* create();

    MovementData() = default;

    // Replaces (releases) an older entry of the same bone name.
    void addMovementBoneData(MovementBoneData* movementBoneData);
    // Null when the movement has no key frames for that bone.
    MovementBoneData* getMovementBoneData(const std::string& boneName);

    std::string name;
    // Length in frames.
    int32_t duration = 0;
    // Speed scale.
    float scale = 1.0f;
    // Frames used to blend into this movement.
    int32_t durationTo = 0;
    // Frames the movement's own tween takes.
    int32_t durationTween = 0;
    bool loop = true;
    // Numbered as FrameData::tweenEasing.
    int32_t tweenEasing = 0;
    kite::Map<std::string, MovementBoneData*> movementBoneDataByName;
};

} // namespace studio
