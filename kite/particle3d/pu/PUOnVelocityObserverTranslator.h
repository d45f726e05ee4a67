/*
 * Passes a script property, together with the one name this observer knows, to the shared
 * comparison helper, which works on the PUOnVelocityObserver held by the parent node's context.
 */
#pragma once

#include "kite/particle3d/pu/PUObserverTranslator.h"
#include "kite/particle3d/pu/PUOnVelocityObserver.h"
#include "kite/particle3d/pu/PUPropertyValues.h"

namespace kite {

// Reads "velocity_threshold" of the "OnVelocity" observer.
class PUOnVelocityObserverTranslator : public PUScriptTranslator
{
public:
    bool translateChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override
    {
        auto* property = static_cast<PUPropertyAbstractNode*>(node);
        auto* target = contextOf<PUOnVelocityObserver>(property->parent);
        // Without an observer of this class as context there is nothing to set, so the property
        // counts as untranslated.
        if (!target)
            return false;
        return PUObserverTranslator::applyComparison<PUOnVelocityObserver, float>(
            compiler, property, "velocity_threshold", target);
    }
    bool translateChildObject(PUScriptCompiler* compiler, PUAbstractNode* node) override
    {
        return false;
    }
};

} // namespace kite
