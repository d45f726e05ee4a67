#pragma once

#include "kite/editor-support/studio/armature/DisplayData.h"

namespace studio {

// A nested armature, named by displayName.
class ArmatureDisplayData : public DisplayData
{
public:
    static ArmatureDisplayData* create();

    ArmatureDisplayData()
        : DisplayData(DisplayType::ARMATURE)
    {
    }
};

} // namespace studio
