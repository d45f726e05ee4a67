#include "kite/text/FontAtlasCache.h"

#include "kite/platform/WindowMetrics.h"
#include "kite/render/Texture2D.h"
#include "kite/text/FontAtlas.h"
#include "kite/text/FontCharMap.h"
#include "kite/text/FontFNT.h"
#include "kite/text/FontFreeType.h"
#include "kite/text/TTFConfig.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <vector>

namespace kite {

namespace {

// Built on first use and never destroyed: labels released during static destruction still give
// their atlases back here.
std::unordered_map<std::string, FontAtlas*>& atlasMap()
{
    static auto* atlases = new std::unordered_map<std::string, FontAtlas*>();
    return *atlases;
}

// Atlases a purge took out of sharing while some holders still had them; they go when the last
// holder gives them back.
std::vector<FontAtlas*>& retiredAtlases()
{
    static auto* retired = new std::vector<FontAtlas*>();
    return *retired;
}

// The atlas whose purge events are running: the labels give it back so that their reset builds a
// fresh one, so its entry leaves the map at the first release.
FontAtlas* s_atlasBeingPurged = nullptr;

// The part of a character map's key after its source: the cell size and the first character.
std::string cellsKey(int itemWidth, int itemHeight, int startCharMap)
{
    return "_" + std::to_string(itemWidth) + "_" + std::to_string(itemHeight) + "_"
           + std::to_string(startCharMap);
}

// The cached atlas retained for the caller, or a new one from the font that makeFont builds.
FontAtlas* findOrBuild(const std::string& atlasName, const std::function<Font*()>& makeFont)
{
    auto& atlases = atlasMap();
    auto cached = atlases.find(atlasName);
    if (cached != atlases.end())
    {
        cached->second->retain();
        return cached->second;
    }
    Font* font = makeFont();
    if (!font)
        return nullptr;
    FontAtlas* atlas = font->createFontAtlas();
    if (atlas)
        atlases.emplace(atlasName, atlas);
    return atlas;
}

const char* tagOf(GlyphCollection glyphs)
{
    switch (glyphs)
    {
    case GlyphCollection::DYNAMIC:
        return "_DYNAMIC_";
    case GlyphCollection::NEHE:
        return "_NEHE_";
    case GlyphCollection::ASCII:
        return "_ASCII_";
    case GlyphCollection::CUSTOM:
        return "_CUSTOM_";
    }
    return "";
}

std::string customName(const std::string& name)
{
    return FontAtlasCache::generateFontName(name, 0, GlyphCollection::CUSTOM, false);
}

} // namespace

std::string FontAtlasCache::generateFontName(const std::string& fontFileName, int size,
                                             GlyphCollection glyphs, bool useDistanceField)
{
    std::string name = fontFileName + tagOf(glyphs);
    if (useDistanceField)
        name += "df";
    return name + std::to_string(size);
}

FontAtlas* FontAtlasCache::getFontAtlasTTF(const TTFConfig& config)
{
    const bool distanceField = config.distanceFieldEnabled && config.outlineSize <= 0;
    int fontSize = config.fontSize;
    if (distanceField)
        fontSize = static_cast<int>(DistanceFieldFontSize / WindowMetrics::ofWindow().contentScale);
    const std::string atlasName =
        generateFontName(config.fontFilePath, fontSize, GlyphCollection::DYNAMIC, distanceField)
        + "_outline_" + std::to_string(config.outlineSize);
    return findOrBuild(atlasName, [&]() -> Font* {
        return FontFreeType::create(config.fontFilePath, fontSize, config.glyphs,
                                    config.customGlyphs, distanceField, config.outlineSize);
    });
}

FontAtlas* FontAtlasCache::getFontAtlasFNT(const std::string& fontFileName, const Vec2& imageOffset)
{
    return findOrBuild(customName(fontFileName),
                       [&]() -> Font* { return FontFNT::create(fontFileName, imageOffset); });
}

FontAtlas* FontAtlasCache::getFontAtlasCharMap(const std::string& plistFile)
{
    return findOrBuild(customName(plistFile),
                       [&]() -> Font* { return FontCharMap::create(plistFile); });
}

FontAtlas* FontAtlasCache::getFontAtlasCharMap(Texture2D* texture, int itemWidth, int itemHeight,
                                               int startCharMap)
{
    const std::string name = "name:" + std::to_string(texture ? texture->getName() : 0u)
                             + cellsKey(itemWidth, itemHeight, startCharMap);
    return findOrBuild(customName(name), [&]() -> Font* {
        return texture ? FontCharMap::create(texture, itemWidth, itemHeight, startCharMap)
                       : nullptr;
    });
}

FontAtlas* FontAtlasCache::getFontAtlasCharMap(const std::string& charMapFile, int itemWidth,
                                               int itemHeight, int startCharMap)
{
    // Long file names are cut so that keys stay bounded.
    static constexpr size_t kMaxNameLength = 249;
    std::string name = "name:" + charMapFile + cellsKey(itemWidth, itemHeight, startCharMap);
    if (name.size() > kMaxNameLength)
        name.resize(kMaxNameLength);
    return findOrBuild(customName(name), [&]() -> Font* {
        return FontCharMap::create(charMapFile, itemWidth, itemHeight, startCharMap);
    });
}

bool FontAtlasCache::releaseFontAtlas(FontAtlas* atlas)
{
    if (!atlas)
        return false;
    auto& atlases = atlasMap();
    auto& retired = retiredAtlases();
    auto entry = std::find_if(atlases.begin(), atlases.end(),
                              [atlas](const auto& named) { return named.second == atlas; });
    if (entry != atlases.end())
    {
        if (atlas == s_atlasBeingPurged)
        {
            atlases.erase(entry);
            retired.push_back(atlas);
        }
        else if (atlas->getReferenceCount() == 1)
        {
            atlases.erase(entry);
        }
    }
    else
    {
        auto held = std::find(retired.begin(), retired.end(), atlas);
        if (held == retired.end())
            return false;
        if (atlas->getReferenceCount() == 1)
            retired.erase(held);
    }
    atlas->release();
    return true;
}

void FontAtlasCache::purgeCachedData()
{
    // The purge events make labels give atlases back, which erases entries and may destroy
    // atlases: walk a snapshot and hold each atlas while its events run.
    std::vector<FontAtlas*> snapshot;
    for (auto& entry : atlasMap())
    {
        entry.second->retain();
        snapshot.push_back(entry.second);
    }
    auto& retired = retiredAtlases();
    for (FontAtlas* atlas : snapshot)
    {
        s_atlasBeingPurged = atlas;
        atlas->purgeTextures();
        s_atlasBeingPurged = nullptr;
        // Only the snapshot still holds an atlas that every label gave back.
        if (atlas->getReferenceCount() == 1)
            retired.erase(std::remove(retired.begin(), retired.end(), atlas), retired.end());
        atlas->release();
    }
}

} // namespace kite
