#include "kite/frame/DirectorServices.h"

#include "kite/scene/vector/NVGNode.h"
#include "kite/platform/FileUtils.h"
#include "kite/platform/Image.h"
#include "kite/render/GLProgramCache.h"
#include "kite/render/GLProgramStateCache.h"
#include "kite/render/GLStateCache.h"
#include "kite/render/Renderer.h"
#include "kite/render/Texture2D.h"
#include "kite/render/TextureCache.h"
#include "kite/events/AsyncTaskPool.h"
#include "kite/3d/Animation3DCache.h"
#include "kite/3d/Sprite3D.h"
#include "kite/3d/Sprite3DCache.h"
#include "kite/render/Configuration.h"
#include "kite/frame/Director.h"
#include "kite/runtime/FrameClock.h"
#include "kite/runtime/StatsFont.h"
#include "kite/runtime/Log.h"
#include "kite/platform/UserDefault.h"
#include "kite/extra/StoreLinux.h"
#include "kite/scene/AnimationCache.h"
#include "kite/scene/DrawPrimitives.h"
#include "kite/scene/SpriteFrameCache.h"
#include "kite/text/BMFontConfigurationCache.h"
#include "kite/text/FontAtlasCache.h"
#include "kite/text/FontFreeType.h"
#include "kite/text/LabelAtlas.h"

#include <cmath>
#include <cstdio>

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
        configuration.getValue("kite.texture.pvrv2_has_alpha_premultiplied", Value(false))
            .asBool());
}

namespace {

const char* const kStatsTextureKey = "/kt_fps_images";
const int kStatsCellWidth = 12;
const int kStatsCellHeight = 32;
const char kStatsFirstCharacter = '.';

// Smoothing of the statistics, shared by every Director of the process so that it survives a
// purge.
struct StatsSmoothing
{
    float previousDelta = 0.016f;
    ssize_t previousDrawCalls = 0;
    ssize_t previousVertices = 0;
    float previousSecondsPerFrame = 0.0f;
};

StatsSmoothing& statsSmoothing()
{
    static StatsSmoothing smoothing;
    return smoothing;
}

// The font the labels are drawn with: the built-in one unless a test put another in its place.
const unsigned char* statsFontData = nullptr;
unsigned int statsFontLength = 0;

void setCounterLabel(LabelAtlas* label, const char* title, ssize_t count, ssize_t& previous)
{
    if (count == previous)
        return;
    char text[32];
    snprintf(text, sizeof(text), "%s%6lu", title, static_cast<unsigned long>(count));
    label->setString(text);
    previous = count;
}

} // namespace

void DirectorServices::setStatsFont(const unsigned char* data, unsigned int length)
{
    statsFontData = data;
    statsFontLength = length;
}

void DirectorServices::createStatsLabel(Director* director)
{
    std::string texts[] = {"00.0", "000", "00000"};
    LabelAtlas** labels[] = {&director->_FPSLabel, &director->_drawnBatchesLabel,
                             &director->_drawnVerticesLabel};
    if (director->_FPSLabel != nullptr)
    {
        for (int i = 0; i < 3; ++i)
            texts[i] = (*labels[i])->getString();
        releaseStatsLabels(director);
        director->getTextureCache()->removeTextureForKey(kStatsTextureKey);
        FileUtils::getInstance()->purgeCachedEntries();
    }

    const PixelFormat previousFormat = Texture2D::getDefaultAlphaPixelFormat();
    Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA4444);
    auto* image = new Image();
    const bool decoded =
        statsFontData != nullptr
            ? image->initWithImageData(statsFontData, ssize_t(statsFontLength))
            : image->initWithImageData(getFPSImageData(), ssize_t(getFPSImageDataLength()));
    if (!decoded)
    {
        log("Director: the statistics font cannot be read; no statistics are shown");
        image->release();
        Texture2D::setDefaultAlphaPixelFormat(previousFormat);
        return;
    }
    Texture2D* texture = director->getTextureCache()->addImage(image, kStatsTextureKey);
    image->release();

    const float factor = director->getContentScaleFactor();
    for (int i = 0; i < 3; ++i)
    {
        LabelAtlas* label = LabelAtlas::create();
        label->retain();
        label->setIgnoreContentScaleFactor(true);
        label->initWithString(texts[i], texture, kStatsCellWidth, kStatsCellHeight,
                              kStatsFirstCharacter);
        label->setScale(1.0f / factor);
        *labels[i] = label;
    }
    Texture2D::setDefaultAlphaPixelFormat(previousFormat);

    // Truncated as a float: a tiny factor gives a spacing no int holds.
    const float spacing = std::trunc(22 / factor);
    const Vec2 origin = director->getVisibleOrigin();
    director->_FPSLabel->setPosition(origin);
    director->_drawnBatchesLabel->setPosition(origin + Vec2(0, spacing));
    director->_drawnVerticesLabel->setPosition(origin + Vec2(0, 2 * spacing));
}

void DirectorServices::releaseStatsLabels(Director* director)
{
    for (LabelAtlas** label :
         {&director->_FPSLabel, &director->_drawnBatchesLabel, &director->_drawnVerticesLabel})
    {
        if (*label != nullptr)
            (*label)->release();
        *label = nullptr;
    }
}

void DirectorServices::showStats(Director* director)
{
    director->_accumDt += director->_deltaTime;
    if (!director->_displayStats || director->_FPSLabel == nullptr
        || director->_drawnBatchesLabel == nullptr || director->_drawnVerticesLabel == nullptr)
        return;

    StatsSmoothing& smoothing = statsSmoothing();
    smoothing.previousDelta = director->_deltaTime * 0.1f + smoothing.previousDelta * 0.9f;
    director->_frameRate = 1.0f / smoothing.previousDelta;
    if (director->_accumDt > 0.1f)
    {
        char text[32];
        snprintf(text, sizeof(text), "%.1f / %.3f", director->_frameRate,
                 director->_secondsPerFrame);
        director->_FPSLabel->setString(text);
        director->_accumDt = 0;
    }

    Renderer* renderer = director->getRenderer();
    setCounterLabel(director->_drawnBatchesLabel, "GL calls:", renderer->getDrawnBatches(),
                    smoothing.previousDrawCalls);
    setCounterLabel(director->_drawnVerticesLabel, "GL verts:", renderer->getDrawnVertices(),
                    smoothing.previousVertices);

    director->_drawnVerticesLabel->visit(renderer, Mat4::IDENTITY, 0);
    director->_drawnBatchesLabel->visit(renderer, Mat4::IDENTITY, 0);
    director->_FPSLabel->visit(renderer, Mat4::IDENTITY, 0);
}

void DirectorServices::calculateMPF(Director* director)
{
    StatsSmoothing& smoothing = statsSmoothing();
    const float raw = float(FrameClock::now() - director->_lastUpdate);
    director->_secondsPerFrame = raw * 0.1f + smoothing.previousSecondsPerFrame * 0.9f;
    smoothing.previousSecondsPerFrame = director->_secondsPerFrame;
}

void DirectorServices::purgeSharedCaches()
{
    BMFontConfigurationCache::purge();
    FontFreeType::shutdownFreeType();
    DrawPrimitives::free();
    AnimationCache::destroyInstance();
    SpriteFrameCache::destroyInstance();
    GLProgramCache::destroyInstance();
    extension::NVGNode::purgeSharedContext();
    GLProgramStateCache::destroyInstance();
    // The pool goes before the scheduler its workers report to, and before the file utilities a
    // running task may still read through; loads it dropped are then freed, calling nobody.
    AsyncTaskPool::destoryInstance();
    Sprite3D::releasePendingLoads();
    // Loaded models hold program states of the view that goes with the Director.
    Sprite3DCache::destroyInstance();
    Animation3DCache::destroyInstance();
    // Search paths, lookup names and folders a game set are forgotten with the Director.
    FileUtils::destroyInstance();
    // The settings are written out, and the store's receipts that a busy lock held back.
    UserDefault::destroyInstance();
    StoreLinux::writeHeldChanges();
    GLStateCache::invalidateStateCache();
}

void DirectorServices::purgeCachedData(Director* director)
{
    BMFontConfigurationCache::purge();
    FontAtlasCache::purgeCachedData();
    if (director->getOpenGLView())
    {
        // Frames first: a frame the cache alone holds keeps its texture in use.
        SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
        TextureCache* textureCache = director->getTextureCache();
        textureCache->removeUnusedTextures();
        log("%s\n", textureCache->getCachedTextureInfo().c_str());
    }
    FileUtils::getInstance()->purgeCachedEntries();
}

} // namespace kite
