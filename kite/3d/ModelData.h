#pragma once

#include "kite/runtime/Mat4.h"

#include <string>
#include <vector>

namespace kite {

// One model part of a node: a sub-mesh paired with a material and, when skinned, with its bones.
class ModelData
{
public:
    virtual ~ModelData() { ModelData::resetData(); }

    // Drops the bones; the ids stay.
    virtual void resetData()
    {
        bones.clear();
        invBindPose.clear();
    }

    std::string subMeshId;
    std::string materialId;
    std::vector<std::string> bones;
    // One inverse bind pose per entry of bones.
    std::vector<Mat4> invBindPose;
};

} // namespace kite
