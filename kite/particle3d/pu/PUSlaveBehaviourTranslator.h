#pragma once

#include "kite/particle3d/pu/PUScriptTranslator.h"

namespace kite {

// The slave behaviour has no keywords of its own: the base translator takes none.
class PUSlaveBehaviourTranslator : public PUScriptTranslator
{};

} // namespace kite
