#include "kite/editor-support/spine/runtime/spRegionAttachment.h"

#include "kite/editor-support/spine/runtime/spAtlasRegion.h"
#include "kite/editor-support/spine/runtime/spBone.h"
#include "kite/editor-support/spine/runtime/spRegionUVs.h"

#include <cmath>

namespace spine {

void spRegionAttachment::configure(const spAtlasRegion* atlasRegion)
{
    region = atlasRegion;
    if (region == nullptr)
        return;
    // A trimmed region covers only part of the full picture: scale the full rectangle to the
    // attachment's size and place the kept part at its offset inside it.
    const float fullWidth =
        region->originalWidth > 0 ? static_cast<float>(region->originalWidth) : 1;
    const float fullHeight =
        region->originalHeight > 0 ? static_cast<float>(region->originalHeight) : 1;
    const float regionScaleX = width / fullWidth * scaleX;
    const float regionScaleY = height / fullHeight * scaleY;
    const float left = -width / 2 * scaleX + static_cast<float>(region->offsetX) * regionScaleX;
    const float bottom = -height / 2 * scaleY + static_cast<float>(region->offsetY) * regionScaleY;
    const float right = left + static_cast<float>(region->width) * regionScaleX;
    const float top = bottom + static_cast<float>(region->height) * regionScaleY;

    const float radians = rotation * static_cast<float>(M_PI) / 180;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    const float corners[8] = {left, bottom, left, top, right, top, right, bottom};
    for (int i = 0; i < 8; i += 2)
    {
        offset[i] = corners[i] * cosine - corners[i + 1] * sine + x;
        offset[i + 1] = corners[i] * sine + corners[i + 1] * cosine + y;
    }
    // The corners' places in the picture (u right, v down), mapped into the page.
    const float picture[8] = {0, 1, 0, 0, 1, 0, 1, 1};
    mapRegionUVs(*region, picture, uvs, 8);
}

void spRegionAttachment::computeWorldVertices(const spBone& bone, float* worldVertices) const
{
    bone.transformPoints(offset, worldVertices, 8);
}

} // namespace spine
