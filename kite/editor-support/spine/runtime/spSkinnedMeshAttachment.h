#pragma once

#include "kite/editor-support/spine/runtime/spAttachment.h"
#include "kite/editor-support/spine/runtime/spColor.h"

#include <cstdint>
#include <vector>

namespace spine {

struct spAtlasRegion;
struct spSlot;

// A mesh whose every vertex is a weighted blend of positions on several bones of the skeleton.
class spSkinnedMeshAttachment : public spAttachment
{
public:
    explicit spSkinnedMeshAttachment(std::string name)
        : spAttachment(std::move(name), spAttachmentType::SkinnedMesh)
    {
    }

    void configure(const spAtlasRegion* region);

    // uvs.size() floats in the skeleton's space, from the bones of the slot's skeleton.
    void computeWorldVertices(const spSlot& slot, float* worldVertices) const;

    std::string path;
    // Per vertex: its bone count, then that many bone indices.
    std::vector<int> bones;
    // Per bone of each vertex: x, y in that bone's space and the weight.
    std::vector<float> weights;
    std::vector<float> regionUVs;
    std::vector<float> uvs;
    std::vector<std::uint16_t> triangles;
    int hullLength = 0;
    spColor color;
    const spAtlasRegion* region = nullptr;
};

} // namespace spine
