/*
 * Turns a bone's local pose into a world matrix and origin, and maps points through them. The
 * parent's result is read as it stands, so parents must be updated before their children.
 */
#include "kite/editor-support/spine/runtime/spBone.h"

#include "kite/editor-support/spine/runtime/spBoneData.h"

#include <cmath>

namespace spine {

spBone::spBone(const spBoneData& boneData, spBone* parentBone)
    : data(&boneData)
    , parent(parentBone)
{
    setToSetupPose();
}

// Leaves appliedRotation and the world transform as they were until they are next updated.
void spBone::setToSetupPose()
{
    x = data->x;
    y = data->y;
    rotation = data->rotation;
    scaleX = data->scaleX;
    scaleY = data->scaleY;
}

void spBone::updateWorldTransform()
{
    if (parent == nullptr)
    {
        worldX = x;
        worldY = y;
        worldRotation = appliedRotation;
        worldScaleX = scaleX;
        worldScaleY = scaleY;
    }
    else
    {
        // The position goes through the parent's whole matrix even when scale or rotation is not
        // inherited; those flags affect only this bone's own axes.
        worldX = x * parent->m00 + y * parent->m01 + parent->worldX;
        worldY = x * parent->m10 + y * parent->m11 + parent->worldY;
        worldScaleX = data->inheritScale ? parent->worldScaleX * scaleX : scaleX;
        worldScaleY = data->inheritScale ? parent->worldScaleY * scaleY : scaleY;
        worldRotation =
            data->inheritRotation ? parent->worldRotation + appliedRotation : appliedRotation;
    }
    const double radians = static_cast<double>(worldRotation) * M_PI / 180;
    const float cosine = static_cast<float>(std::cos(radians));
    const float sine = static_cast<float>(std::sin(radians));
    m00 = cosine * worldScaleX;
    m10 = sine * worldScaleX;
    m01 = -sine * worldScaleY;
    m11 = cosine * worldScaleY;
}

void spBone::transformPoints(const float* local, float* world, int count) const
{
    // A leftover odd float is skipped. Both inputs are copied before writing, so `local` and
    // `world` may be the same array.
    for (int i = 0; i + 1 < count; i += 2)
    {
        const float px = local[i];
        const float py = local[i + 1];
        world[i] = px * m00 + py * m01 + worldX;
        world[i + 1] = px * m10 + py * m11 + worldY;
    }
}

} // namespace spine
