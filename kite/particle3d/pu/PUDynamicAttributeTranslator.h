#pragma once

#include "kite/particle3d/pu/PUScriptTranslator.h"

namespace kite {

class PUDynamicAttribute;
class PUPropertyAbstractNode;

// Reads a dynamic-attribute block of a particle script: the object's name picks the kind
// ("dyn_random", "dyn_curved_linear", "dyn_curved_spline", "dyn_oscillate", else a fixed value 0)
// and its properties set it. The attribute becomes the node's context, from which the owner's
// translator takes it.
class PUDynamicAttributeTranslator : public PUScriptTranslator
{
public:
    void translate(PUScriptCompiler* compiler, PUAbstractNode* node) override;

    // The attribute built last; whoever takes it owns it.
    PUDynamicAttribute* getDynamicAttribute() const { return _dynamicAttribute; }

private:
    // Applies one property to the attribute; false when its keyword is of no kind.
    bool applyProperty(PUScriptCompiler* compiler, PUPropertyAbstractNode* property);

    PUDynamicAttribute* _dynamicAttribute = nullptr;
};

} // namespace kite
