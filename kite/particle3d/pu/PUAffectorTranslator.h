#pragma once

#include "kite/particle3d/pu/PUScriptTranslator.h"

namespace kite {

class PUAffector;

// Turns an "affector" block into an affector of the type named after the keyword, applies the
// keywords every affector shares and hands the rest to the type's own translator.
class PUAffectorTranslator : public PUScriptTranslator
{
public:
    void translate(PUScriptCompiler* compiler, PUAbstractNode* node) override;
    // Applies the keywords every affector shares to `affector`; false for any other keyword.
    static bool applyCommonProperty(PUScriptCompiler* compiler, PUPropertyAbstractNode* property,
                                    PUAffector* affector);

private:
    PUAffector* _affector = nullptr;
};

} // namespace kite
