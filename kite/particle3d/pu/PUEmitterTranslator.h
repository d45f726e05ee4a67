#pragma once

#include "kite/particle3d/pu/PUScriptTranslator.h"

namespace kite {

class PUEmitter;

// Turns an "emitter" block into an emitter of the type named after the keyword, applies the keywords
// every emitter shares and hands the rest to the type's own translator.
class PUEmitterTranslator : public PUScriptTranslator
{
public:
    void translate(PUScriptCompiler* compiler, PUAbstractNode* node) override;

private:
    // Applies a shared keyword; false when the keyword is not one of them.
    bool applyProperty(PUScriptCompiler* compiler, PUPropertyAbstractNode* property);
    // Builds the attribute of a shared keyword's nested block; false when the block is none of them.
    bool applyAttributeObject(PUScriptCompiler* compiler, PUObjectAbstractNode* object);

    PUEmitter* _emitter = nullptr;
};

} // namespace kite
