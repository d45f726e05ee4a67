#pragma once

#include "kite/editor-support/spine/runtime/spTexturedMeshAttachment.h"

#include <vector>

namespace spine {

struct spSlot;

// A mesh whose every vertex is a weighted blend of positions on several bones of the skeleton.
class spSkinnedMeshAttachment : public spTexturedMeshAttachment
{
public:
    explicit spSkinnedMeshAttachment(std::string name)
        : spTexturedMeshAttachment(std::move(name), spAttachmentType::SkinnedMesh)
    {
    }

    // uvs.size() floats in the skeleton's space, from the bones of the slot's skeleton, each
    // bone's share moved by the slot's deformation of this mesh when it has one.
    void computeWorldVertices(const spSlot& slot, float* worldVertices) const;

    // An x, y pair for each bone's share of each vertex: what deform keys move.
    std::size_t deformableFloatCount() const { return weights.size() / 3 * 2; }

    // Per vertex: its bone count, then that many bone indices.
    std::vector<int> bones;
    // Per bone of each vertex: x, y in that bone's space and the weight.
    std::vector<float> weights;
};

} // namespace spine
