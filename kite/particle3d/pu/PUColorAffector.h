#pragma once

#include "kite/particle3d/pu/PUAffector.h"
#include "kite/runtime/Vec4.h"

#include <map>

namespace kite {

// Colours particles along a time line of key colours over their lives.
class PUColorAffector : public PUAffector
{
public:
    enum ColourOperation
    {
        CAO_MULTIPLY = 0,
        CAO_SET = 1,
    };

    static PUColorAffector* create() { return createAutoreleased<PUColorAffector>(); }
    void updatePUAffector(PUParticle3D* particle, float deltaTime) override;
    void copyAttributesTo(PUAffector* affector) override;

    // `time` runs from 0 to 1 over a particle's life; a key at the same time is replaced.
    void addColour(float time, const Vec4& colour) { _colourMap[time] = colour; }
    const std::map<float, Vec4>& getTimeAndColour() const { return _colourMap; }
    void clearColourMap() { _colourMap.clear(); }
    ColourOperation getColourOperation() const { return _colourOperation; }
    void setColourOperation(ColourOperation operation) { _colourOperation = operation; }

private:
    // The colour at `time`, between its two neighbouring keys; before the first key the first
    // segment goes on backwards.
    Vec4 colourAt(float time) const;

    std::map<float, Vec4> _colourMap;
    ColourOperation _colourOperation = CAO_SET;
};

} // namespace kite
