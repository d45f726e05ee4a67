/*
 * Creates sprite displays and copies them together with their skin transform.
 */
#include "kite/editor-support/studio/armature/SpriteDisplayData.h"

#include "kite/editor-support/studio/armature/ArmatureDataUtils.h"

namespace studio {

SpriteDisplayData* SpriteDisplayData::create()
{
    return createData<SpriteDisplayData>();
}

void SpriteDisplayData::copy(DisplayData* other)
{
    DisplayData::copy(other);
    // For a display of another type the cast gives null and skinData keeps its values.
    if (auto* sprite = dynamic_cast<SpriteDisplayData*>(other))
        skinData.copy(&sprite->skinData);
}

} // namespace studio
