#pragma once

#include "kite/particle3d/pu/PUScriptTranslator.h"

namespace kite {

// The "DoFreeze" handler has no keywords of its own: the base translator takes none.
class PUDoFreezeEventHandlerTranslator : public PUScriptTranslator
{};

} // namespace kite
