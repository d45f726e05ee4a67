#pragma once

#include "kite/particle3d/pu/PUScriptTranslator.h"

namespace kite {

// The "OnCollision" observer has no keywords of its own: the base translator takes none.
class PUOnCollisionObserverTranslator : public PUScriptTranslator
{};

} // namespace kite
