#pragma once

#include "kite/editor-support/spine/runtime/spAttachment.h"
#include "kite/editor-support/spine/runtime/spColor.h"

#include <cstdint>
#include <vector>

namespace spine {

struct spAtlasRegion;
struct spSlot;

// Triangles of an atlas region, their vertices in the space of the slot's bone.
class spMeshAttachment : public spAttachment
{
public:
    explicit spMeshAttachment(std::string name)
        : spAttachment(std::move(name), spAttachmentType::Mesh)
    {
    }

    // Maps the region texture coordinates into the region's page (null: draws nothing).
    void configure(const spAtlasRegion* region);

    // vertices.size() floats in the skeleton's space, from the slot's bone.
    void computeWorldVertices(const spSlot& slot, float* worldVertices) const;

    std::string path;
    // x, y pairs in the bone's space.
    std::vector<float> vertices;
    // u, v pairs over the region's own picture, and the same mapped into the page.
    std::vector<float> regionUVs;
    std::vector<float> uvs;
    std::vector<std::uint16_t> triangles;
    int hullLength = 0;
    spColor color;
    const spAtlasRegion* region = nullptr;
};

} // namespace spine
