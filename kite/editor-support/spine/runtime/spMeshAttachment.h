#pragma once

#include "kite/editor-support/spine/runtime/spTexturedMeshAttachment.h"

#include <vector>

namespace spine {

struct spSlot;

// Triangles of an atlas region, their vertices in the space of the slot's bone.
class spMeshAttachment : public spTexturedMeshAttachment
{
public:
    explicit spMeshAttachment(std::string name)
        : spTexturedMeshAttachment(std::move(name), spAttachmentType::Mesh)
    {
    }

    // vertices.size() floats in the skeleton's space, from the slot's bone and the slot's
    // deformation of this mesh when it has one.
    void computeWorldVertices(const spSlot& slot, float* worldVertices) const;

    // x, y pairs in the bone's space.
    std::vector<float> vertices;
};

} // namespace spine
