/*
 * Turns the two script properties of the handler into setter calls; a value that cannot be read
 * leaves the handler unchanged and reports the property as not handled.
 */
#pragma once

#include "kite/particle3d/pu/PUDoAffectorEventHandler.h"
#include "kite/particle3d/pu/PUPropertyValues.h"

namespace kite {

// Reads "force_affector" and "pre_post" of the "DoAffector" handler.
class PUDoAffectorEventHandlerTranslator : public PUScriptTranslator
{
public:
    bool translateChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override
    {
        auto* property = static_cast<PUPropertyAbstractNode*>(node);
        auto* target = contextOf<PUDoAffectorEventHandler>(property->parent);
        if (!target)
            return false;
        if (property->name == "force_affector")
        {
            std::string name;
            if (!puproperty::readString(compiler, property, &name))
                return false;
            target->setAffectorName(name);
            return true;
        }
        bool prePost = false;
        // The name is tested first, so the value of an unrelated property is never read as a
        // boolean. Reaching this line already rules out "force_affector".
        if (property->name != "pre_post" || !puproperty::readBool(compiler, property, &prePost))
            return false;
        target->setPrePost(prePost);
        return true;
    }
    bool translateChildObject(PUScriptCompiler* compiler, PUAbstractNode* node) override
    {
        // The handler takes properties only, so every nested object is reported as not handled.
        return false;
    }
};

} // namespace kite
