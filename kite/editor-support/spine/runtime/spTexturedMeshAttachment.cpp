/*
 * Fills the page texture coordinates from those over the region.
 */
#include "kite/editor-support/spine/runtime/spTexturedMeshAttachment.h"

#include "kite/editor-support/spine/runtime/spRegionUVs.h"

namespace spine {

void spTexturedMeshAttachment::configure(const spAtlasRegion* atlasRegion)
{
    region = atlasRegion;
    // Sized even for a null region, so uvs.size() always matches regionUVs after this call.
    uvs.assign(regionUVs.size(), 0.0f);
    if (region != nullptr)
        mapRegionUVs(*region, regionUVs.data(), uvs.data(), static_cast<int>(regionUVs.size()));
}

} // namespace spine
