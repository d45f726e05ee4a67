/*
 * Reads one unsigned number and stores it as the mask of the observer in the parent node's
 * context.
 */
#pragma once

#include "kite/particle3d/pu/PUOnEventFlagObserver.h"
#include "kite/particle3d/pu/PUPropertyValues.h"

namespace kite {

// Reads "event_flag" of the "OnEventFlag" observer.
class PUOnEventFlagObserverTranslator : public PUScriptTranslator
{
public:
    bool translateChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override
    {
        auto* property = static_cast<PUPropertyAbstractNode*>(node);
        auto* target = contextOf<PUOnEventFlagObserver>(property->parent);
        if (!target)
            return false;
        unsigned int mask = 0;
        // The keyword is compared first, so the value of another property is never read here. A
        // repeated "event_flag" replaces the earlier mask instead of adding its bits.
        if (property->name != "event_flag" || !puproperty::readUInt(compiler, property, &mask))
            return false;
        target->setEventFlag(mask);
        return true;
    }
    bool translateChildObject(PUScriptCompiler* compiler, PUAbstractNode* node) override
    {
        return false;
    }
};

} // namespace kite
