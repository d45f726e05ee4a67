/*
 * Counts the lights a draw takes by walking the frame's lights, skipping the disabled ones and
 * those whose flag shares no bit with the mask, then caps each kind at the configured maximum.
 */
#include "kite/render/LightCounts.h"

#include "kite/render/Configuration.h"
#include "kite/render/FrameState.h"

#include <algorithm>

namespace kite {

LightCounts LightCounts::reaching(const FrameState& frame, std::uint32_t lightMask)
{
    LightCounts counts;
    for (std::size_t i = 0; i < frame.lightCount; ++i)
    {
        const FrameLight& light = frame.lights[i];
        if (!light.enabled || (light.flag & lightMask) == 0)
            continue;
        switch (light.kind)
        {
        case FrameLight::Kind::DIRECTIONAL:
            ++counts.directional;
            break;
        case FrameLight::Kind::POINT:
            ++counts.point;
            break;
        case FrameLight::Kind::SPOT:
            ++counts.spot;
            break;
        // Ambient light is not counted: MeshCommand sums it into one colour, so it needs no slot.
        case FrameLight::Kind::AMBIENT:
            break;
        }
    }
    // Capped after counting: six point lights under a maximum of 4 give 4.
    const LightCounts maxima = configuredMaxima();
    counts.directional = std::min(counts.directional, maxima.directional);
    counts.point = std::min(counts.point, maxima.point);
    counts.spot = std::min(counts.spot, maxima.spot);
    return counts;
}

LightCounts LightCounts::configuredMaxima()
{
    const Configuration* configuration = Configuration::getInstance();
    return {configuration->getMaxDirLightsInShader(), configuration->getMaxPointLightsInShader(),
            configuration->getMaxSpotLightsInShader()};
}

} // namespace kite
