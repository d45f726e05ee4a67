#include "kite/editor-support/spine/runtime/spIkConstraint.h"

#include "kite/editor-support/spine/runtime/spBone.h"
#include "kite/editor-support/spine/runtime/spBoneData.h"
#include "kite/editor-support/spine/runtime/spTurn.h"

#include <algorithm>
#include <cmath>

namespace spine {

namespace {

constexpr float kDegreesPerRadian = static_cast<float>(180 / M_PI);
// Bones shorter than this have no direction to bend along.
constexpr float kShortestBone = 1e-4f;

// The world rotation a bone's own rotation adds to.
float inheritedRotation(const spBone& bone)
{
    return bone.parent != nullptr && bone.data->inheritRotation ? bone.parent->worldRotation : 0;
}

// A bone scaled by a negative x points its x axis half a turn away from its rotation.
float mirrorTurn(const spBone& bone)
{
    return bone.worldScaleX < 0 ? 180.0f : 0.0f;
}

} // namespace

spIkConstraint::spIkConstraint(const spIkConstraintData& constraintData, std::vector<spBone>& bones)
    : data(&constraintData)
    , mix(constraintData.mix)
    , bendDirection(constraintData.bendDirection)
    // The reader checked the indices: one or two bones, the second a child of the first.
    , _first(&bones[static_cast<std::size_t>(constraintData.boneIndices.front())])
    , _second(constraintData.boneIndices.size() > 1
                  ? &bones[static_cast<std::size_t>(constraintData.boneIndices[1])]
                  : nullptr)
    , _target(&bones[static_cast<std::size_t>(constraintData.targetIndex)])
{
    // Parents come before their children, so one pass from the first bone finds all below it.
    const std::size_t first = static_cast<std::size_t>(constraintData.boneIndices.front());
    std::vector<bool> below(bones.size(), false);
    for (std::size_t i = first; i < bones.size(); ++i)
    {
        const int parent = bones[i].data->parentIndex;
        if (i == first || (parent >= 0 && below[static_cast<std::size_t>(parent)]))
        {
            below[i] = true;
            _moved.push_back(&bones[i]);
        }
    }
}

void spIkConstraint::setToSetupPose()
{
    mix = data->mix;
    bendDirection = data->bendDirection;
}

void spIkConstraint::apply()
{
    if (mix == 0)
        return;
    const float targetX = _target->worldX;
    const float targetY = _target->worldY;
    if (_second != nullptr)
        bend(*_first, *_second, targetX, targetY);
    else
        aim(*_first, targetX, targetY);
    for (spBone* bone : _moved)
        bone->updateWorldTransform();
}

void spIkConstraint::aim(spBone& bone, float targetX, float targetY) const
{
    const float toTarget =
        std::atan2(targetY - bone.worldY, targetX - bone.worldX) * kDegreesPerRadian;
    blendRotation(bone, toTarget - inheritedRotation(bone) - mirrorTurn(bone));
}

void spIkConstraint::bend(spBone& parent, spBone& child, float targetX, float targetY) const
{
    const float toTargetX = targetX - parent.worldX;
    const float toTargetY = targetY - parent.worldY;
    // The parent's turn leaves both lengths as they are: only directions change.
    const float upper = std::hypot(child.worldX - parent.worldX, child.worldY - parent.worldY);
    const float lower = child.data->length * std::fabs(child.worldScaleX);
    // Radians: where the parent-to-child line points, and how far the child turns from it.
    float reach = std::atan2(toTargetY, toTargetX);
    float joint = 0;
    if (upper > kShortestBone && lower > kShortestBone)
    {
        // The law of cosines; beyond reach (or too close) the chain opens (or folds) fully.
        const float distanceSquared = toTargetX * toTargetX + toTargetY * toTargetY;
        const float cosine = std::clamp(
            (distanceSquared - upper * upper - lower * lower) / (2 * upper * lower), -1.0f, 1.0f);
        joint = std::acos(cosine) * static_cast<float>(bendDirection);
        reach -= std::atan2(lower * std::sin(joint), upper + lower * std::cos(joint));
    }
    // The child sits at (x, y) in the parent's space: its line is turned from the parent's axis.
    const float childLine = std::atan2(child.y * parent.worldScaleY, child.x * parent.worldScaleX);
    const float parentWorld = (reach - childLine) * kDegreesPerRadian;
    blendRotation(parent, parentWorld - inheritedRotation(parent));
    const float childWorld = (reach + joint) * kDegreesPerRadian - mirrorTurn(child);
    blendRotation(child, childWorld - (child.data->inheritRotation ? parentWorld : 0));
}

void spIkConstraint::blendRotation(spBone& bone, float rotation) const
{
    bone.appliedRotation = bone.rotation + shortestTurn(rotation - bone.rotation) * mix;
}

} // namespace spine
