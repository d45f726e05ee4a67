#pragma once

#include "kite/particle3d/pu/PUScriptTranslator.h"

namespace kite {

// The point emitter has no keywords of its own: the base translator takes none.
class PUPointEmitterTranslator : public PUScriptTranslator
{};

} // namespace kite
