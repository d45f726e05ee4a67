/*
 * Makes autoreleased display data for a nested armature, which a caller must retain to keep.
 */
#include "kite/editor-support/studio/armature/ArmatureDisplayData.h"

#include "kite/editor-support/studio/armature/ArmatureDataUtils.h"

namespace studio {

ArmatureDisplayData* ArmatureDisplayData::create()
{
    return createData<ArmatureDisplayData>();
}

} // namespace studio
