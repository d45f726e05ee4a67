/*
 * Puts the two settings of a scale block into the handler found in the parent node's context. A
 * setting is changed only after its value was read and recognised, so a false result leaves the
 * handler as it was.
 */
#pragma once

#include "kite/particle3d/pu/PUDoScaleEventHandler.h"
#include "kite/particle3d/pu/PUPropertyValues.h"

namespace kite {

// Reads "scale_fraction" and "scale_type" of the "DoScale" handler.
class PUDoScaleEventHandlerTranslator : public PUScriptTranslator
{
public:
    bool translateChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override
    {
        auto* property = static_cast<PUPropertyAbstractNode*>(node);
        auto* target = contextOf<PUDoScaleEventHandler>(property->parent);
        if (!target)
            return false;
        if (property->name == "scale_fraction")
        {
            float fraction = 0.0f;
            if (!puproperty::readReal(compiler, property, &fraction))
                return false;
            target->setScaleFraction(fraction);
            return true;
        }
        std::string word;
        // The value is read only when the keyword is "scale_type"; any other keyword ends here
        // with false.
        if (property->name != "scale_type" || !puproperty::readString(compiler, property, &word))
            return false;
        // Both the short word and the one with the "st_" prefix are accepted.
        if (word == "time_to_live" || word == "st_time_to_live")
            target->setScaleType(PUDoScaleEventHandler::ST_TIME_TO_LIVE);
        else if (word == "velocity" || word == "st_velocity")
            target->setScaleType(PUDoScaleEventHandler::ST_VELOCITY);
        else
            return false;
        return true;
    }
    bool translateChildObject(PUScriptCompiler* compiler, PUAbstractNode* node) override
    {
        return false;
    }
};

} // namespace kite
