#pragma once

#include "kite/particle3d/pu/PUScriptTranslator.h"

namespace kite {

// The "DoExpire" handler has no keywords of its own: the base translator takes none.
class PUDoExpireEventHandlerTranslator : public PUScriptTranslator
{};

} // namespace kite
