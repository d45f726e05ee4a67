/*
 * Blends each vertex of a skinned mesh from its bones into the skeleton's space. One pass walks
 * three lists in step: the bone list, the weight triples and, when the slot holds a deformation of
 * this mesh, the offsets.
 */
#include "kite/editor-support/spine/runtime/spSkinnedMeshAttachment.h"

#include "kite/editor-support/spine/runtime/spBone.h"
#include "kite/editor-support/spine/runtime/spSkeleton.h"
#include "kite/editor-support/spine/runtime/spSlot.h"

namespace spine {

void spSkinnedMeshAttachment::computeWorldVertices(const spSlot& slot, float* worldVertices) const
{
    const std::vector<spBone>& skeletonBones = slot.skeleton->bones;
    const float* offsets = slot.deformationOf(this, deformableFloatCount());
    std::size_t weight = 0;
    float* out = worldVertices;
    // The reader checked every count and index against the lists.
    for (std::size_t b = 0; b < bones.size();)
    {
        // A run of 2, 0, 3 is one vertex shared by bones 0 and 3; it takes six floats from the
        // weights.
        const int count = bones[b++];
        float wx = 0;
        float wy = 0;
        for (int i = 0; i < count; ++i, weight += 3)
        {
            const spBone& bone = skeletonBones[static_cast<std::size_t>(bones[b++])];
            float local[2] = {weights[weight], weights[weight + 1]};
            if (offsets != nullptr)
            {
                // Added before the bone's transform, since the offsets are in that bone's space. A
                // vertex on two bones uses four of them.
                local[0] += *offsets++;
                local[1] += *offsets++;
            }
            float point[2];
            bone.transformPoints(local, point, 2);
            wx += point[0] * weights[weight + 2];
            wy += point[1] * weights[weight + 2];
        }
        *out++ = wx;
        *out++ = wy;
    }
}

} // namespace spine
