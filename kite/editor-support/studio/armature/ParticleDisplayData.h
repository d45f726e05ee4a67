#pragma once

#include "kite/editor-support/studio/armature/DisplayData.h"

namespace studio {

// A particle system, displayName being its plist path.
class ParticleDisplayData : public DisplayData
{
public:
    static ParticleDisplayData* create();

    ParticleDisplayData()
        : DisplayData(DisplayType::PARTICLE)
    {
    }
};

} // namespace studio
