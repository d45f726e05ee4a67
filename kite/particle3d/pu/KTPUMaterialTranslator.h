#pragma once

#include "kite/particle3d/pu/PUScriptTranslator.h"

namespace kite {

class PUMaterial;
class PUMaterialCache;

// Turns a top-level object of a material script into a material in a cache, whatever the
// object's class keyword; its techniques fill the same material.
class KTPUMaterialTranslator : public PUScriptTranslator
{
public:
    // The cache the next `translate` adds to; null for the process-wide cache.
    void setMaterialSystem(PUMaterialCache* cache) { _cache = cache; }

    void translate(PUScriptCompiler* compiler, PUAbstractNode* node) override;

private:
    PUMaterialCache* _cache = nullptr;
    PUMaterial* _material = nullptr;
};

} // namespace kite
