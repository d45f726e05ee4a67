/*
 * Turns the properties of a handler block in a script into settings of the handler that the parent
 * node's context holds. The two keywords with a name or number are tried first, then the ten flags
 * through a pair of parallel tables. False covers an unknown keyword, a value that cannot be read
 * and a missing handler alike. Child objects are refused.
 */
#pragma once

#include "kite/particle3d/pu/PUDoPlacementParticleEventHandler.h"
#include "kite/particle3d/pu/PUPropertyValues.h"

namespace kite {

// Reads the emitter, the count and the inherit flags of the "DoPlacementParticle" handler.
class PUDoPlacementParticleEventHandlerTranslator : public PUScriptTranslator
{
public:
    bool translateChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override
    {
        auto* property = static_cast<PUPropertyAbstractNode*>(node);
        auto* target = contextOf<PUDoPlacementParticleEventHandler>(property->parent);
        if (!target)
            return false;
        const std::string& keyword = property->name;
        if (keyword == "force_emitter")
        {
            std::string name;
            if (!puproperty::readString(compiler, property, &name))
                return false;
            target->setForceEmitterName(name);
            return true;
        }
        if (keyword == "number_of_particles")
        {
            // Read into a local first, so a value that fails to read leaves the handler's count as
            // it was.
            unsigned int number = 0;
            if (!puproperty::readUInt(compiler, property, &number))
                return false;
            target->setNumberOfParticles(number);
            return true;
        }
        // Entry n here belongs to word n in FLAG_WORDS: "inherit_mass" is index 4 and so sets
        // inheritMass. A new flag needs an entry at the same place in both tables and a higher
        // loop bound.
        bool* const flags[] = {&target->inheritPosition,    &target->inheritDirection,
                               &target->inheritOrientation, &target->inheritTimeToLive,
                               &target->inheritMass,        &target->inheritTextureCoordinate,
                               &target->inheritColour,      &target->inheritWidth,
                               &target->inheritHeight,      &target->inheritDepth};
        static const char* const FLAG_WORDS[] = {"inherit_position",    "inherit_direction",
                                                 "inherit_orientation", "inherit_time_to_live",
                                                 "inherit_mass",        "inherit_texture_coord",
                                                 "inherit_colour",      "inherit_width",
                                                 "inherit_height",      "inherit_depth"};
        for (size_t index = 0; index < 10; ++index)
        {
            if (keyword == FLAG_WORDS[index])
                return puproperty::readBool(compiler, property, flags[index]);
        }
        return false;
    }
    bool translateChildObject(PUScriptCompiler* compiler, PUAbstractNode* node) override
    {
        return false;
    }
};

} // namespace kite
