#pragma once

#include "kite/runtime/Ref.h"
#include "kite/runtime/Vec3.h"

#include <cstddef>

namespace kite {

class PUBillboardChain;

// The beam of one particle: the chain it draws with and the inner points of its spline, which move
// toward destinations drawn afresh at a fixed interval.
class PUParticle3DBeamVisualData : public Ref
{
public:
    // The most inner points a beam can have.
    static constexpr size_t MAX_SEGMENTS = 100;

    PUParticle3DBeamVisualData(size_t chainIndex, PUBillboardChain* beamChain)
        : chainIndex(chainIndex)
        , beamChain(beamChain)
    {
    }

    // Shows the beam at that width, or hides it by giving every element width 0.
    void setVisible(bool visible, float width);

    size_t chainIndex;
    // Offsets from the system's position.
    Vec3 half[MAX_SEGMENTS];
    Vec3 destinationHalf[MAX_SEGMENTS];
    // Seconds until the next destinations are drawn.
    float timeSinceLastUpdate = 0.0f;
    // The render's chain; not owned.
    PUBillboardChain* beamChain;
};

} // namespace kite
