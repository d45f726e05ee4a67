/*
 * Reads the "random_threshold" number into the observer held by the parent node's context.
 */
#pragma once

#include "kite/particle3d/pu/PUOnRandomObserver.h"
#include "kite/particle3d/pu/PUPropertyValues.h"

namespace kite {

// Reads "random_threshold" of the "OnRandom" observer.
class PUOnRandomObserverTranslator : public PUScriptTranslator
{
public:
    bool translateChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override
    {
        auto* property = static_cast<PUPropertyAbstractNode*>(node);
        auto* target = contextOf<PUOnRandomObserver>(property->parent);
        if (!target)
            return false;
        float threshold = 0.0f;
        // The keyword test comes first, so other properties are not read. When the number cannot
        // be read the observer keeps its present threshold, 0.5 unless it was set before.
        if (property->name != "random_threshold"
            || !puproperty::readReal(compiler, property, &threshold))
            return false;
        target->setThreshold(threshold);
        return true;
    }
    bool translateChildObject(PUScriptCompiler* compiler, PUAbstractNode* node) override
    {
        return false;
    }
};

} // namespace kite
