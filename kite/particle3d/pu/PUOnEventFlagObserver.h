#pragma once

#include "kite/particle3d/pu/PUObserver.h"

namespace kite {

// Fires for a particle carrying any of the event flags of its mask.
class PUOnEventFlagObserver : public PUObserver
{
public:
    static PUOnEventFlagObserver* create() { return createAutoreleased<PUOnEventFlagObserver>(); }

    bool observe(PUParticle3D* particle, float deltaTime) override;
    void copyAttributesTo(PUObserver* observer) override;

    uint32_t getEventFlag() const { return _eventFlag; }
    void setEventFlag(uint32_t eventFlag) { _eventFlag = eventFlag; }

private:
    uint32_t _eventFlag = 0;
};

} // namespace kite
