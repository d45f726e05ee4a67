#pragma once

namespace spine {

struct spBoneData;

// A bone's current pose relative to its parent, and its world transform as last computed.
struct spBone
{
    spBone(const spBoneData& boneData, spBone* parentBone);

    void setToSetupPose();
    // From the parent's world transform, which must be current, and `appliedRotation`.
    void updateWorldTransform();
    // `count` floats of x, y pairs in the bone's space to the skeleton's space.
    void transformPoints(const float* local, float* world, int count) const;

    const spBoneData* data;
    spBone* parent;
    float x = 0;
    float y = 0;
    float rotation = 0;
    float scaleX = 1;
    float scaleY = 1;
    // The rotation the world transform is made of: `rotation`, or what an inverse-kinematics
    // constraint turned it to. The skeleton sets it before each world transform pass.
    float appliedRotation = 0;

    // World transform: the matrix (m00 m01 / m10 m11) and the origin, with the rotation in degrees
    // and the scale it was made of.
    float m00 = 1;
    float m01 = 0;
    float m10 = 0;
    float m11 = 1;
    float worldX = 0;
    float worldY = 0;
    float worldRotation = 0;
    float worldScaleX = 1;
    float worldScaleY = 1;
};

} // namespace spine
