/*
 * Carries out engine-wide chores for the Director: it applies texture settings from the
 * configuration and clears the shared caches. There are two levels of clearing: purgeSharedCaches
 * takes the shared instances down, while purgeCachedData keeps them and drops what they no longer
 * need.
 */
#include "kite/runtime/DirectorServices.h"

#include "kite/platform/FileUtils.h"
#include "kite/platform/Image.h"
#include "kite/render/GLProgramCache.h"
#include "kite/render/GLProgramStateCache.h"
#include "kite/render/GLStateCache.h"
#include "kite/render/Texture2D.h"
#include "kite/render/TextureCache.h"
#include "kite/runtime/AsyncTaskPool.h"
#include "kite/runtime/Configuration.h"
#include "kite/runtime/Director.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/UserDefault.h"
#include "kite/scene/AnimationCache.h"
#include "kite/scene/DrawPrimitives.h"
#include "kite/scene/SpriteFrameCache.h"
#include "kite/text/BMFontConfigurationCache.h"
#include "kite/text/FontAtlasCache.h"
#include "kite/text/FontFreeType.h"

namespace kite {

void DirectorServices::applyTextureDefaults(Configuration& configuration)
{
    // The fallback Value is a temporary that getValue may return by reference; it lives until the
    // end of this statement, long enough for the text to be copied out. A missing key therefore
    // selects RGBA8888, while a text that matches none of the names below leaves the texture
    // default as it was.
    const std::string pixelFormat =
        configuration.getValue("kite.texture.pixel_format_for_png", Value("rgba8888")).asString();
    if (pixelFormat == "rgba8888")
        Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA8888);
    else if (pixelFormat == "rgba4444")
        Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA4444);
    else if (pixelFormat == "rgba5551")
        Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGB5A1);

    Image::setPVRImagesHavePremultipliedAlpha(
        configuration.getValue("kite.texture.pvrv2_has_alpha_premultiplied", Value(false))
            .asBool());
}

// Labels, font and sprite caches arrive with text; until then these have nothing to act on.
void DirectorServices::createStatsLabel(Director*)
{
}
void DirectorServices::releaseStatsLabels()
{
}
void DirectorServices::showStats(Director*)
{
}
void DirectorServices::calculateMPF(Director*)
{
}

// Here the caches themselves go, not just their unused entries, so pointers obtained earlier from
// their getInstance must not be used afterwards.
void DirectorServices::purgeSharedCaches()
{
    BMFontConfigurationCache::purge();
    FontFreeType::shutdownFreeType();
    DrawPrimitives::free();
    AnimationCache::destroyInstance();
    SpriteFrameCache::destroyInstance();
    GLProgramCache::destroyInstance();
    GLProgramStateCache::destroyInstance();
    // The pool goes before the scheduler its workers report to; the settings are written out.
    AsyncTaskPool::destoryInstance();
    UserDefault::destroyInstance();
    GLStateCache::invalidateStateCache();
}

void DirectorServices::purgeCachedData(Director* director)
{
    BMFontConfigurationCache::purge();
    FontAtlasCache::purgeCachedData();
    // The frame and texture caches are trimmed only while there is a GL view; the font purges
    // above and the file entries below do not depend on it.
    if (director->getOpenGLView())
    {
        // Frames first: a frame the cache alone holds keeps its texture in use.
        SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
        TextureCache* textureCache = director->getTextureCache();
        textureCache->removeUnusedTextures();
        // Logged after the removal, so the report describes the textures that remain. The text is
        // passed as an argument, not as the format, so percent signs in it do no harm.
        log("%s\n", textureCache->getCachedTextureInfo().c_str());
    }
    FileUtils::getInstance()->purgeCachedEntries();
}

} // namespace kite
