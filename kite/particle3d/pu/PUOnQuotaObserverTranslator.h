#pragma once

#include "kite/particle3d/pu/PUScriptTranslator.h"

namespace kite {

// The "OnQuota" observer has no keywords of its own: the base translator takes none.
class PUOnQuotaObserverTranslator : public PUScriptTranslator
{};

} // namespace kite
