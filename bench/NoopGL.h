#pragma once

#include "kite/platform/GLDispatch.h"
#include "kite/render/GLStateCache.h"
#include "kite/render/Configuration.h"

namespace kite::bench {

// Every GL call becomes a no-op, so a benchmark measures only the engine's own work.
inline void useNoopGL()
{
    GLDispatch::useNoopGL();
    Configuration::getInstance()->gatherGPUInfo();
    GLStateCache::invalidateStateCache();
}

} // namespace kite::bench
