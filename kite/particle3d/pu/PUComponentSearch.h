#pragma once

#include "kite/particle3d/pu/PUParticleSystem3D.h"

#include <string>

namespace kite {

// Finds a named component the way event handlers address one: first in `system`, else in every
// system under the same parent in child order (`system` itself among them, on its turn), first hit
// winning. Null when `system` is null or nobody has the name. `holder`, when given, receives the
// system the component was found in.
template <class Component>
Component* findComponent(PUParticleSystem3D* system,
                         Component* (PUParticleSystem3D::*lookup)(const std::string&) const,
                         const std::string& name, PUParticleSystem3D** holder = nullptr)
{
    if (!system)
        return nullptr;
    if (Component* component = (system->*lookup)(name))
    {
        if (holder)
            *holder = system;
        return component;
    }
    PUParticleSystem3D* parent = system->getParentParticleSystem();
    if (!parent)
        return nullptr;
    for (Node* child : parent->getChildren())
    {
        auto* sibling = dynamic_cast<PUParticleSystem3D*>(child);
        if (!sibling)
            continue;
        if (Component* component = (sibling->*lookup)(name))
        {
            if (holder)
                *holder = sibling;
            return component;
        }
    }
    return nullptr;
}

} // namespace kite
