#pragma once

#include "kite/editor-support/studio/armature/BoneData.h"
#include "kite/runtime/Map.h"

#include <string>

namespace studio {

// The skeleton of an armature: its bones by name.
class ArmatureData : public kite::Ref
{
public:
    static ArmatureData* create();

    ArmatureData() = default;

    bool init() { return true; }

    // Replaces (releases) an older bone of the same name.
    void addBoneData(BoneData* boneData);
    // Null when there is no bone of that name.
    BoneData* getBoneData(const std::string& boneName);

    std::string name;
    kite::Map<std::string, BoneData*> boneDataByName;
    // The version of the file that defined it; bones and displays branch on it.
    float dataVersion = 0.1f;
};

} // namespace studio
