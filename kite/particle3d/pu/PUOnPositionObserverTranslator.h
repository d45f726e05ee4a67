/*
 * Maps the three position keywords to axis numbers and passes the operator and threshold read to
 * the observer in the parent node's context. Each property sets one axis and leaves the other two
 * as they were.
 */
#pragma once

#include "kite/particle3d/pu/PUObserverTranslator.h"
#include "kite/particle3d/pu/PUOnPositionObserver.h"
#include "kite/particle3d/pu/PUPropertyValues.h"

namespace kite {

// Reads "position_x", "position_y" and "position_z" of the "OnPosition" observer.
class PUOnPositionObserverTranslator : public PUScriptTranslator
{
public:
    bool translateChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override
    {
        auto* property = static_cast<PUPropertyAbstractNode*>(node);
        auto* target = contextOf<PUOnPositionObserver>(property->parent);
        if (!target)
            return false;
        static const char* const AXES[] = {"position_x", "position_y", "position_z"};
        for (int axis = 0; axis < 3; ++axis)
        {
            // The index of the keyword is the axis: "position_y greater_than 5" sets axis 1.
            if (property->name != AXES[axis])
                continue;
            // Starts from the current operator, because an unknown comparison word leaves it
            // unchanged.
            PUObserver::ComparisonOperator op = target->getCompare(axis);
            float threshold = 0.0f;
            // The observer is not touched until the number is read, so a failed property does not
            // switch the axis on.
            if (!PUObserverTranslator::readComparison(compiler, property, &op, &threshold))
                return false;
            target->setAxisThreshold(axis, op, threshold);
            return true;
        }
        return false;
    }
    bool translateChildObject(PUScriptCompiler* compiler, PUAbstractNode* node) override
    {
        return false;
    }
};

} // namespace kite
