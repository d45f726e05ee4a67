#pragma once

#include "kite/particle3d/pu/PUScriptTranslator.h"

namespace kite {

// The "OnEmission" observer has no keywords of its own: the base translator takes none.
class PUOnEmissionObserverTranslator : public PUScriptTranslator
{};

} // namespace kite
