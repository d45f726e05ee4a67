#include "kite/runtime/DirectorServices.h"

#include "kite/platform/Image.h"
#include "kite/render/GLStateCache.h"
#include "kite/render/Texture2D.h"
#include "kite/runtime/Configuration.h"
#include "kite/runtime/Director.h"

namespace kite {

void DirectorServices::applyTextureDefaults(Configuration& configuration)
{
    const std::string pixelFormat =
        configuration.getValue("kite.texture.pixel_format_for_png", Value("rgba8888")).asString();
    if (pixelFormat == "rgba8888")
        Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA8888);
    else if (pixelFormat == "rgba4444")
        Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA4444);
    else if (pixelFormat == "rgba5551")
        Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGB5A1);

    Image::setPVRImagesHavePremultipliedAlpha(
        configuration.getValue("kite.texture.pvrv2_has_alpha_premultiplied", Value(false)).asBool());
}

// Labels, font and sprite caches arrive with text; until then these have nothing to act on.
void DirectorServices::createStatsLabel(Director*) {}
void DirectorServices::releaseStatsLabels() {}
void DirectorServices::showStats(Director*) {}
void DirectorServices::calculateMPF(Director*) {}

void DirectorServices::purgeSharedCaches()
{
    GLStateCache::invalidateStateCache();
}

void DirectorServices::purgeCachedData(Director*) {}

} // namespace kite
