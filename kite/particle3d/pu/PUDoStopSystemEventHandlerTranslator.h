#pragma once

#include "kite/particle3d/pu/PUScriptTranslator.h"

namespace kite {

// The "DoStopSystem" handler has no keywords of its own: the base translator takes none.
class PUDoStopSystemEventHandlerTranslator : public PUScriptTranslator
{};

} // namespace kite
