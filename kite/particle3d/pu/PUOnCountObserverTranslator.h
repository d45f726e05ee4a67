/*
 * Hands the "count_threshold" property to the shared comparison reader, with the observer found
 * through the parent node's context as the target.
 */
#pragma once

#include "kite/particle3d/pu/PUObserverTranslator.h"
#include "kite/particle3d/pu/PUOnCountObserver.h"
#include "kite/particle3d/pu/PUPropertyValues.h"

namespace kite {

// Reads "count_threshold" of the "OnCount" observer.
class PUOnCountObserverTranslator : public PUScriptTranslator
{
public:
    bool translateChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override
    {
        auto* property = static_cast<PUPropertyAbstractNode*>(node);
        auto* target = contextOf<PUOnCountObserver>(property->parent);
        if (!target)
            return false;
        // The number type appears in no parameter, so it has to be spelled out; unsigned int
        // selects the overload that reads with getUInt.
        return PUObserverTranslator::applyComparison<PUOnCountObserver, unsigned int>(
            compiler, property, "count_threshold", target);
    }
    bool translateChildObject(PUScriptCompiler* compiler, PUAbstractNode* node) override
    {
        return false;
    }
};

} // namespace kite
