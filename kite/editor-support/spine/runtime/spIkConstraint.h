#pragma once

#include "kite/editor-support/spine/runtime/spIkConstraintData.h"

#include <vector>

namespace spine {

struct spBone;

// One skeleton's instance of an inverse-kinematics constraint: after the bones' world transforms
// are computed from their pose, it turns its bones towards the target and recomputes the world
// transforms of its bones and of every bone below them. The pose itself (each bone's `rotation`)
// is left alone, so animations keep blending from it.
class spIkConstraint
{
public:
    // `bones` are the skeleton's, in data order; they must outlive the constraint.
    spIkConstraint(const spIkConstraintData& constraintData, std::vector<spBone>& bones);

    void setToSetupPose();
    // From the world transforms as they stand; a target out of reach leaves the chain stretched
    // straight towards it.
    void apply();

    const spIkConstraintData* data;
    float mix;
    int bendDirection;

private:
    // Turns the bone's x axis towards (targetX, targetY).
    void aim(spBone& bone, float targetX, float targetY) const;
    // Bends parent and child so that the child's tip lies at (targetX, targetY) when in reach.
    void bend(spBone& parent, spBone& child, float targetX, float targetY) const;
    // The bone's applied rotation moved `mix` of the shorter way from its pose to `rotation`.
    void blendRotation(spBone& bone, float rotation) const;

    spBone* _first;
    spBone* _second;
    const spBone* _target;
    // The constrained bones and every bone below them, parents first: what apply recomputes.
    std::vector<spBone*> _moved;
};

} // namespace spine
