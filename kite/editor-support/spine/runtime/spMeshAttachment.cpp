#include "kite/editor-support/spine/runtime/spMeshAttachment.h"

#include "kite/editor-support/spine/runtime/spBone.h"
#include "kite/editor-support/spine/runtime/spRegionUVs.h"
#include "kite/editor-support/spine/runtime/spSlot.h"

namespace spine {

void spMeshAttachment::configure(const spAtlasRegion* atlasRegion)
{
    region = atlasRegion;
    uvs.assign(regionUVs.size(), 0.0f);
    if (region != nullptr)
        mapRegionUVs(*region, regionUVs.data(), uvs.data(), static_cast<int>(regionUVs.size()));
}

void spMeshAttachment::computeWorldVertices(const spSlot& slot, float* worldVertices) const
{
    slot.bone->transformPoints(vertices.data(), worldVertices, static_cast<int>(vertices.size()));
}

} // namespace spine
