/*
 * Places a mesh in the skeleton's space by passing the slot's deformed vertices, or the mesh's own
 * when the slot returns none, through the bone's transform.
 */
#include "kite/editor-support/spine/runtime/spMeshAttachment.h"

#include "kite/editor-support/spine/runtime/spBone.h"
#include "kite/editor-support/spine/runtime/spSlot.h"

namespace spine {

void spMeshAttachment::computeWorldVertices(const spSlot& slot, float* worldVertices) const
{
    const float* local = slot.deformationOf(this, vertices.size());
    slot.bone->transformPoints(local != nullptr ? local : vertices.data(), worldVertices,
                               static_cast<int>(vertices.size()));
}

} // namespace spine
