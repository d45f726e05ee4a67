#pragma once

#include "kite/particle3d/pu/PUScriptTranslator.h"

namespace kite {

class PUEventHandler;

// Turns a "handler" block into an event handler of the type named after the keyword. The handler
// joins the observer it stands in only when that parent really built an observer: a "handler"
// under any other context is not kept.
class PUEventHandlerTranslator : public PUScriptTranslator
{
public:
    void translate(PUScriptCompiler* compiler, PUAbstractNode* node) override;

private:
    PUEventHandler* _eventHandler = nullptr;
};

} // namespace kite
