/*
 * Parses a single three-value property into the handler's type, name and state. The values are
 * first read into locals, so a count or value that fails leaves the handler untouched.
 */
#pragma once

#include "kite/particle3d/pu/PUDoEnableComponentEventHandler.h"
#include "kite/particle3d/pu/PUPropertyValues.h"

namespace kite {

// Reads "enable_component" of the "DoEnableComponent" handler: a component word, its name and the
// value to set, all three or nothing.
class PUDoEnableComponentEventHandlerTranslator : public PUScriptTranslator
{
public:
    bool translateChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override
    {
        auto* property = static_cast<PUPropertyAbstractNode*>(node);
        auto* target = contextOf<PUDoEnableComponentEventHandler>(property->parent);
        if (!target)
            return false;
        if (property->name != "enable_component")
            return false;
        // One or two values pass the range check but are still turned down by the exact count,
        // which also makes the three reads below valid.
        if (!validatePropertyNumberOfValuesRange(compiler, property, property->name, 1, 3)
            || property->values.size() != 3)
            return false;
        auto value = property->values.begin();
        std::string word;
        std::string name;
        bool enabled = true;
        // The || operators run left to right and stop at the first failure, so the iterator
        // advances in step with the reads: word, name, then state.
        if (!getString(*value, &word) || !getString(*++value, &name)
            || !getBoolean(*++value, &enabled))
            return false;
        // A word outside these four leaves the type as it was, CT_EMITTER on a new handler, while
        // the name and state are still stored.
        if (word == "emitter_component")
            target->setComponentType(PUDoEnableComponentEventHandler::CT_EMITTER);
        else if (word == "affector_component")
            target->setComponentType(PUDoEnableComponentEventHandler::CT_AFFECTOR);
        else if (word == "observer_component")
            target->setComponentType(PUDoEnableComponentEventHandler::CT_OBSERVER);
        else if (word == "technique_component")
            target->setComponentType(PUDoEnableComponentEventHandler::CT_TECHNIQUE);
        target->setComponentName(name);
        target->setComponentEnabled(enabled);
        return true;
    }
    bool translateChildObject(PUScriptCompiler* compiler, PUAbstractNode* node) override
    {
        return false;
    }
};

} // namespace kite
