#include "kite/editor-support/spine/runtime/spRegionUVs.h"

#include "kite/editor-support/spine/runtime/spAtlasRegion.h"

namespace spine {

void mapRegionUVs(const spAtlasRegion& region, const float* pictureUVs, float* pageUVs, int count)
{
    const float width = region.u2 - region.u;
    const float height = region.v2 - region.v;
    for (int i = 0; i + 1 < count; i += 2)
    {
        const float s = pictureUVs[i];
        const float t = pictureUVs[i + 1];
        if (region.rotate)
        {
            // Stored a quarter turn clockwise: the picture's left edge is the page's top row,
            // its bottom at the left.
            pageUVs[i] = region.u + (1 - t) * width;
            pageUVs[i + 1] = region.v + s * height;
        }
        else
        {
            pageUVs[i] = region.u + s * width;
            pageUVs[i + 1] = region.v + t * height;
        }
    }
}

} // namespace spine
