/*
 * Holds what to switch and to which state; the settings are stored by the setters and read when
 * handle runs, so the component is looked up by name at each event and no pointer to it is kept.
 */
#pragma once

#include "kite/particle3d/pu/PUEventHandler.h"

#include <cstdint>

namespace kite {

// Switches a named technique, emitter, affector or observer of the effect on or off.
class PUDoEnableComponentEventHandler : public PUEventHandler
{
public:
    // Selects the kind of component that the name refers to, as the same name is looked up
    // differently for each.
    enum ComponentType : uint32_t
    {
        CT_TECHNIQUE = 2,
        CT_EMITTER = 3,
        CT_AFFECTOR = 4,
        CT_OBSERVER = 5,
    };

    static PUDoEnableComponentEventHandler* create()
    {
        return createAutoreleased<PUDoEnableComponentEventHandler>();
    }

    void handle(PUParticleSystem3D* system, PUParticle3D* particle, float deltaTime) override;
    void copyAttributesTo(PUEventHandler* eventHandler) override;

    const std::string& getComponentName() const { return _componentName; }
    void setComponentName(const std::string& name) { _componentName = name; }
    ComponentType getComponentType() const { return _componentType; }
    void setComponentType(ComponentType type) { _componentType = type; }
    bool isComponentEnabled() const { return _componentEnabled; }
    void setComponentEnabled(bool enabled) { _componentEnabled = enabled; }

private:
    std::string _componentName;
    // Until set otherwise, the handler enables an emitter.
    ComponentType _componentType = CT_EMITTER;
    bool _componentEnabled = true;
};

} // namespace kite
