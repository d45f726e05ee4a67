#pragma once

#include "kite/particle3d/pu/PUScriptTranslator.h"

namespace kite {

class PUBehaviour;

// Turns a "behaviour" block into a behaviour template of the technique it stands in.
class PUBehaviourTranslator : public PUScriptTranslator
{
public:
    void translate(PUScriptCompiler* compiler, PUAbstractNode* node) override;

private:
    PUBehaviour* _behaviour = nullptr;
};

} // namespace kite
