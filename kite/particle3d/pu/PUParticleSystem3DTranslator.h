#pragma once

#include "kite/particle3d/pu/PUScriptTranslator.h"

namespace kite {

class PUParticleSystem3D;

// Fills the system being made from a script with the top-level "system" object: its name, scale,
// velocity scale and keep-local setting; its techniques go to their own translator.
class PUParticleSystem3DTranslator : public PUScriptTranslator
{
public:
    void translate(PUScriptCompiler* compiler, PUAbstractNode* node) override;
    bool isParticleSystemTranslator() const override { return true; }

    // The system the next translation fills; not owned.
    void setParticleSystem3D(PUParticleSystem3D* system) { _system = system; }

private:
    PUParticleSystem3D* _system = nullptr;
};

} // namespace kite
