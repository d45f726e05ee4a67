/*
 * Creates particle displays through the shared data factory, their type set by the constructor.
 */
#include "kite/editor-support/studio/armature/ParticleDisplayData.h"

#include "kite/editor-support/studio/armature/ArmatureDataUtils.h"

namespace studio {

ParticleDisplayData* ParticleDisplayData::create()
{
    return createData<ParticleDisplayData>();
}

} // namespace studio
