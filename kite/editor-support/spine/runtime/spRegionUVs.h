#pragma once

namespace spine {

struct spAtlasRegion;

// Maps `count` floats of (u, v) pairs given over a region's own picture (0 to 1, v down) into
// texture coordinates of its page, turning them for a region stored rotated.
void mapRegionUVs(const spAtlasRegion& region, const float* pictureUVs, float* pageUVs, int count);

} // namespace spine
