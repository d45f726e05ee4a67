#pragma once

#include "kite/particle3d/pu/PUScriptTranslator.h"

namespace kite {

class PUParticleSystem3D;

// Makes one child system of the effect per "technique" object and fills its settings; the objects
// inside reach their own translators and attach to it through the node's context.
class PUTechniqueTranslator : public PUScriptTranslator
{
public:
    void translate(PUScriptCompiler* compiler, PUAbstractNode* node) override;

private:
    // Applies one of the technique's keywords; false for a keyword it does not know.
    bool applyProperty(PUScriptCompiler* compiler, PUPropertyAbstractNode* property);

    PUParticleSystem3D* _system = nullptr;
};

} // namespace kite
