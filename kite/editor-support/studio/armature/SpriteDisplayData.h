#pragma once

#include "kite/editor-support/studio/armature/BaseData.h"
#include "kite/editor-support/studio/armature/DisplayData.h"

namespace studio {

// A sprite frame, named by displayName, with the skin's own transform relative to its bone.
class SpriteDisplayData : public DisplayData
{
public:
    static SpriteDisplayData* create();

    SpriteDisplayData()
        : DisplayData(DisplayType::SPRITE)
    {
    }

    // The display part; the skin transform too when other is a sprite display.
    void copy(DisplayData* other) override;

    // Held by value: each display has its own.
    BaseData skinData;
};

} // namespace studio
