#pragma once

#include "kite/editor-support/spine/runtime/spAttachment.h"
#include "kite/editor-support/spine/runtime/spColor.h"

#include <cstdint>
#include <vector>

namespace spine {

struct spAtlasRegion;

// What plain and skinned meshes share: triangles over an atlas region, their texture coordinates
// and colour. The two differ in how their vertices reach the skeleton's space.
class spTexturedMeshAttachment : public spAttachment
{
public:
    // Maps the region texture coordinates into the region's page (null: draws nothing).
    void configure(const spAtlasRegion* region);

    std::string path;
    // u, v pairs over the region's own picture, and the same mapped into the page.
    std::vector<float> regionUVs;
    std::vector<float> uvs;
    std::vector<std::uint16_t> triangles;
    int hullLength = 0;
    spColor color;
    const spAtlasRegion* region = nullptr;

protected:
    using spAttachment::spAttachment;
};

} // namespace spine
