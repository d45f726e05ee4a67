#pragma once

#include "kite/particle3d/pu/PUEventHandler.h"

namespace kite {

// Runs a named affector on the particle directly, whether or not the affector is enabled; with
// pre-post its per-update steps run around it as well.
class PUDoAffectorEventHandler : public PUEventHandler
{
public:
    static PUDoAffectorEventHandler* create()
    {
        return createAutoreleased<PUDoAffectorEventHandler>();
    }

    void handle(PUParticleSystem3D* system, PUParticle3D* particle, float deltaTime) override;
    void copyAttributesTo(PUEventHandler* eventHandler) override;

    const std::string& getAffectorName() const { return _affectorName; }
    void setAffectorName(const std::string& name) { _affectorName = name; }
    bool getPrePost() const { return _prePost; }
    void setPrePost(bool prePost) { _prePost = prePost; }

private:
    std::string _affectorName;
    bool _prePost = false;
};

} // namespace kite
