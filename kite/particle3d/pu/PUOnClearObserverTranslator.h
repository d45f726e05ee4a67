#pragma once

#include "kite/particle3d/pu/PUScriptTranslator.h"

namespace kite {

// The "OnClear" observer has no keywords of its own: the base translator takes none.
class PUOnClearObserverTranslator : public PUScriptTranslator
{};

} // namespace kite
