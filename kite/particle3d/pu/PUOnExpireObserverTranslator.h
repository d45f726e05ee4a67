#pragma once

#include "kite/particle3d/pu/PUScriptTranslator.h"

namespace kite {

// The "OnExpire" observer has no keywords of its own: the base translator takes none.
class PUOnExpireObserverTranslator : public PUScriptTranslator
{};

} // namespace kite
