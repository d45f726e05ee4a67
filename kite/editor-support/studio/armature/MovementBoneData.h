#pragma once

#include "kite/editor-support/studio/armature/FrameData.h"
#include "kite/runtime/Vector.h"

#include <string>

namespace studio {

// The key frames of one bone in one movement.
class MovementBoneData : public kite::Ref
{
public:
    static MovementBoneData* create();

    MovementBoneData() = default;

    virtual bool init() { return true; }

    void addFrameData(FrameData* frameData);
    // Null, with a log line, for an index outside the list.
    FrameData* getFrameData(int index);

    float delay = 0.0f;
    float scale = 1.0f;
    // Total frames of the key frames.
    float duration = 0.0f;
    // The bone's name.
    std::string name;
    // Ascending keyFrameIndex.
    kite::Vector<FrameData*> frameList;
};

} // namespace studio
