#include "kite/runtime/DirectorServices.h"

#include "kite/render/GLStateCache.h"
#include "kite/runtime/Configuration.h"
#include "kite/runtime/Director.h"
#include "kite/text/BMFontConfigurationCache.h"
#include "kite/text/FontFreeType.h"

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
    BMFontConfigurationCache::purge();
    FontFreeType::shutdownFreeType();
    GLStateCache::invalidateStateCache();
}

void DirectorServices::purgeCachedData(Director*)
{
    BMFontConfigurationCache::purge();
}

} // namespace kite
