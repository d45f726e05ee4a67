#pragma once

#include "kite/editor-support/studio/armature/BaseData.h"
#include "kite/runtime/AffineTransform.h"
#include "kite/runtime/Mat4.h"

namespace studio {

// Converts between the decomposed transform of a BaseData (position, skews in radians, scales)
// and a matrix, and adds or subtracts decomposed values. Every scratch value is local to the
// call: the loading thread decodes files with these while the main thread animates with them.
class ArmatureTransformHelper
{
public:
    ArmatureTransformHelper() = delete;

    static void nodeToMatrix(const BaseData& node, kite::AffineTransform& matrix);
    // The identity outside elements 0, 1, 4, 5, 12 and 13.
    static void nodeToMatrix(const BaseData& node, kite::Mat4& matrix);
    // Position, skews and scales; z order, extra turns and colour stay.
    static void matrixToNode(const kite::AffineTransform& matrix, BaseData& node);
    static void matrixToNode(const kite::Mat4& matrix, BaseData& node);
    // Rewrites the node's transform into the space of the parent's.
    static void transformFromParent(BaseData& node, const BaseData& parent);
    // Adds (subtracts) the source's position, skews and scales to (from) the target's.
    static void nodeConcat(BaseData& target, BaseData& source);
    static void nodeSub(BaseData& target, BaseData& source);
};

} // namespace studio
