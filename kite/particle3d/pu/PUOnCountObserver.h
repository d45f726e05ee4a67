#pragma once

#include "kite/particle3d/pu/PUObserver.h"

namespace kite {

// Counts the particles emitted since the start and fires while the count compares to the threshold.
class PUOnCountObserver : public PUObserver
{
public:
    static PUOnCountObserver* create() { return createAutoreleased<PUOnCountObserver>(); }

    void notifyStart() override;
    bool observe(PUParticle3D* particle, float deltaTime) override;
    void copyAttributesTo(PUObserver* observer) override;

    uint32_t getCount() const { return _count; }
    uint32_t getThreshold() const { return _threshold; }
    void setThreshold(uint32_t threshold) { _threshold = threshold; }
    ComparisonOperator getCompare() const { return _compare; }
    void setCompare(ComparisonOperator op) { _compare = op; }

private:
    uint32_t _count = 1;
    uint32_t _threshold = 0;
    ComparisonOperator _compare = CO_LESS_THAN;
};

} // namespace kite
