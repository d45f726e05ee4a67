#pragma once

#include "kite/particle3d/pu/PUScriptTranslator.h"

namespace kite {

// A "technique" block of a material: its passes fill the enclosing material.
class PUMaterialTechniqueTranslator : public PUScriptTranslator
{
public:
    void translate(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

} // namespace kite
