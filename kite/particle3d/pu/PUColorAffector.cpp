/*
 * Colours a particle from a time line of key colours, by the share of its life that has passed.
 * Each update turns the particle's remaining time into a position on that line, interpolates
 * between the neighbouring keys, and then either sets the result or multiplies it with the colour
 * the particle started with. The keys are held in a map sorted by time, which the translator fills
 * one property at a time.
 */
#include "kite/particle3d/pu/PUColorAffector.h"

#include "kite/particle3d/pu/PUColorAffectorTranslator.h"
#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/particle3d/pu/PUPropertyValues.h"

#include <iterator>

namespace kite {

// The map must not be empty, since stepping back from end() needs a key to land on;
// updatePUAffector checks this first.
Vec4 PUColorAffector::colourAt(float time) const
{
    // upper_bound gives the first key later than `time`, so the key before it opens the segment.
    // Past the last key the step back lands on that key, which has no successor, and its colour is
    // held.
    auto first = _colourMap.upper_bound(time);
    if (first == _colourMap.end())
        first = std::prev(first);
    else if (first != _colourMap.begin())
        first = std::prev(first);
    const auto second = std::next(first);
    if (second == _colourMap.end())
        return first->second;
    // Map keys are distinct, so the divisor is never zero. Keys at 0.2 and 0.6 give weight 0.5 at
    // time 0.4 and -0.5 at time 0; the result is not clamped.
    const float weight = (time - first->first) / (second->first - first->first);
    return first->second + (second->second - first->second) * weight;
}

void PUColorAffector::updatePUAffector(PUParticle3D* particle, float deltaTime)
{
    if (_colourMap.empty())
        return;
    // This is the fraction of life used up: a total of 4 with 3 left gives 0.25.
    const float time =
        (particle->totalTimeToLive - particle->timeToLive) / particle->totalTimeToLive;
    const Vec4 colour = colourAt(time);
    if (_colourOperation == CAO_SET)
        particle->color = colour;
    else
        particle->color =
            Vec4(colour.x * particle->startColor.x, colour.y * particle->startColor.y,
                 colour.z * particle->startColor.z, colour.w * particle->startColor.w);
}

void PUColorAffector::copyAttributesTo(PUAffector* affector)
{
    PUAffector::copyAttributesTo(affector);
    auto* colour = static_cast<PUColorAffector*>(affector);
    colour->_colourMap = _colourMap;
    colour->_colourOperation = _colourOperation;
}

bool PUColorAffectorTranslator::translateChildProperty(PUScriptCompiler* compiler,
                                                       PUAbstractNode* node)
{
    auto* property = static_cast<PUPropertyAbstractNode*>(node);
    auto* affector = contextOf<PUColorAffector>(property->parent);
    if (!affector)
        return false;
    const std::string& name = property->name;
    if (name == "time_colour" || name == "colour_aff_time_colour")
    {
        // The values are a time, three colour components and an optional fourth. The count check
        // also guarantees that the first value can be read below.
        if (!validatePropertyNumberOfValuesRange(compiler, property, name, 4, 5))
            return false;
        auto value = property->values.begin();
        float time = 0.0f;
        // A key without a time has no place on the time line.
        if (!getFloat(*value, &time))
            return false;
        // Colour values that are no numbers stay 0, and a missing alpha too.
        float rgba[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        for (float& component : rgba)
        {
            // The iterator moves on before each read, which skips the time on the first pass.
            if (++value == property->values.end())
                break;
            getFloat(*value, &component);
        }
        affector->addColour(time, Vec4(rgba[0], rgba[1], rgba[2], rgba[3]));
        return true;
    }
    if (name == "colour_operation")
    {
        std::string word;
        if (!puproperty::readString(compiler, property, &word))
            return false;
        // Any other word is rejected and leaves the operation unchanged.
        if (word == "set")
            affector->setColourOperation(PUColorAffector::CAO_SET);
        else if (word == "multiply")
            affector->setColourOperation(PUColorAffector::CAO_MULTIPLY);
        else
            return false;
        return true;
    }
    return false;
}

} // namespace kite
