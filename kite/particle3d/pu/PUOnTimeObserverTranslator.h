/*
 * Applies the child properties of an observer's script block to the PUOnTimeObserver found as the
 * context of the property's parent node. The flag is handled here, while any other name goes on to
 * the shared comparison helper, whose result becomes the answer.
 */
#pragma once

#include "kite/particle3d/pu/PUObserverTranslator.h"
#include "kite/particle3d/pu/PUOnTimeObserver.h"
#include "kite/particle3d/pu/PUPropertyValues.h"

namespace kite {

// Reads "on_time" and "since_start_system" of the "OnTime" observer.
class PUOnTimeObserverTranslator : public PUScriptTranslator
{
public:
    bool translateChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override
    {
        // The cast is unchecked, so callers must pass a property node.
        auto* property = static_cast<PUPropertyAbstractNode*>(node);
        auto* target = contextOf<PUOnTimeObserver>(property->parent);
        if (!target)
            return false;
        if (property->name == "since_start_system")
        {
            bool sinceStart = false;
            if (!puproperty::readBool(compiler, property, &sinceStart))
                return false;
            // Reached only after the value has parsed; a bad value leaves the observer's flag as
            // it was.
            target->setSinceStartSystem(sinceStart);
            return true;
        }
        return PUObserverTranslator::applyComparison<PUOnTimeObserver, float>(compiler, property,
                                                                              "on_time", target);
    }
    bool translateChildObject(PUScriptCompiler* compiler, PUAbstractNode* node) override
    {
        return false;
    }
};

} // namespace kite
