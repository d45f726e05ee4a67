/*
 * Delegates the making of a ContourData to the createInitialisedData template.
 */
#include "kite/editor-support/studio/armature/ContourData.h"

#include "kite/editor-support/studio/armature/ArmatureDataUtils.h"

namespace studio {

ContourData* ContourData::create()
{
    return createInitialisedData<ContourData>();
}

} // namespace studio
