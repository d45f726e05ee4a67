#include "kite/runtime/DirectorServices.h"

#include "kite/render/GLProgramCache.h"
#include "kite/render/GLProgramStateCache.h"
#include "kite/render/GLStateCache.h"
#include "kite/runtime/Configuration.h"
#include "kite/runtime/Director.h"

namespace kite {

// Pixel formats, labels, font and sprite caches arrive with textures and text; until then these
// have nothing to act on.
void DirectorServices::applyTextureDefaults(Configuration&) {}
void DirectorServices::createStatsLabel(Director*) {}
void DirectorServices::releaseStatsLabels() {}
void DirectorServices::showStats(Director*) {}
void DirectorServices::calculateMPF(Director*) {}

void DirectorServices::purgeSharedCaches()
{
    GLProgramCache::destroyInstance();
    GLProgramStateCache::destroyInstance();
    GLStateCache::invalidateStateCache();
}

void DirectorServices::purgeCachedData(Director*) {}

} // namespace kite
