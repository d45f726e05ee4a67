/*
 * Holds the positions, the picking mode and the place in the list, from which the emitter limits
 * its request count and places its particles.
 */
#pragma once

#include "kite/particle3d/pu/PUEmitter.h"

#include <vector>

namespace kite {

// Emits from a list of positions, picked at random or once each in order per start.
class PUPositionEmitter : public PUEmitter
{
public:
    static PUPositionEmitter* create() { return createAutoreleased<PUPositionEmitter>(); }
    PUEmitter* clone() override { return cloneAs<PUPositionEmitter>(); }
    void copyAttributesTo(PUEmitter* emitter) override;
    void notifyStart() override;
    unsigned short calculateRequestedParticles(float timeElapsed) override;
    void initParticlePosition(PUParticle3D* particle) override;

    void addPosition(const Vec3& position) { _positionList.push_back(position); }
    const std::vector<Vec3>& getPositions() const { return _positionList; }
    void removeAllPositions() { _positionList.clear(); }
    bool isRandomized() const { return _randomized; }
    void setRandomized(bool randomized) { _randomized = randomized; }

private:
    std::vector<Vec3> _positionList;
    // Starts true, so the list is used in order only once this is turned off.
    bool _randomized = true;
    // Next entry in ordered mode; random picks neither read nor move it, and copying the
    // attributes leaves it out.
    unsigned _index = 0;
};

} // namespace kite
