/*
 * Checks how font atlases are shared, counted, refused and rebuilt by the cache. A getter returns
 * the atlas already held for an equivalent font, with one more reference, or builds a new one, so
 * each successful get here is paired with a release through the cache. Purging works through two
 * custom events that carry the atlas: holders give it back on the first and ask for a replacement
 * on the second.
 */
#include "kite/events/EventCustom.h"
#include "kite/events/EventDispatcher.h"
#include "kite/events/EventListenerCustom.h"
#include "kite/text/FontFreeType.h"
#include "tests/text/TextFixture.h"

#include <gtest/gtest.h>

namespace kite {
namespace {

class FontAtlasCacheTest : public test::TextFixture
{
protected:
    static int lineHeightAt(int size)
    {
        FontFreeType* font =
            FontFreeType::create(test::kDejaVuSans, size, GlyphCollection::DYNAMIC, nullptr);
        const int height = font->getFontLineHeight();
        font->release();
        return height;
    }
    // Valid just for atlases made from a TTF config; the cast is unchecked, and another kind of
    // font behind the atlas would make it undefined.
    static FontFreeType* fontOf(FontAtlas* atlas)
    {
        return static_cast<FontFreeType*>(atlas->getFont());
    }
};

TEST_F(FontAtlasCacheTest, NamesCarryFileCollectionFieldAndSize)
{
    EXPECT_EQ(FontAtlasCache::generateFontName("font.ttf", 24, GlyphCollection::DYNAMIC, false),
              "font.ttf_DYNAMIC_24");
    EXPECT_EQ(FontAtlasCache::generateFontName("font.ttf", 25, GlyphCollection::DYNAMIC, true),
              "font.ttf_DYNAMIC_df25");
    EXPECT_EQ(FontAtlasCache::generateFontName("a.fnt", 0, GlyphCollection::CUSTOM, false),
              "a.fnt_CUSTOM_0");
    EXPECT_EQ(FontAtlasCache::generateFontName("x", 3, GlyphCollection::NEHE, false), "x_NEHE_3");
    EXPECT_EQ(FontAtlasCache::generateFontName("x", 3, GlyphCollection::ASCII, false), "x_ASCII_3");
    // A value outside the enum has no collection name, and the underscores around it go as well,
    // leaving the file name and size joined.
    EXPECT_EQ(FontAtlasCache::generateFontName("x", 3, static_cast<GlyphCollection>(9), false),
              "x3");
}

TEST_F(FontAtlasCacheTest, LabelsOfOneFontShareItsAtlasUntilTheLastRelease)
{
    FontAtlas* first = FontAtlasCache::getFontAtlasTTF(dejaVu(24));
    ASSERT_NE(first, nullptr);
    // The glyph set is not part of the key: the second config gets the first one's atlas.
    TTFConfig ascii = dejaVu(24);
    ascii.glyphs = GlyphCollection::ASCII;
    FontAtlas* second = FontAtlasCache::getFontAtlasTTF(ascii);
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->getReferenceCount(), 2u);

    // A second add of the same letters through the shared atlas uploads nothing.
    first->addLettersToAtlas(u"Shared");
    const uint64_t before = uploads();
    second->addLettersToAtlas(u"Shared");
    EXPECT_EQ(uploads(), before);

    EXPECT_TRUE(FontAtlasCache::releaseFontAtlas(first));
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_TRUE(FontAtlasCache::releaseFontAtlas(second));
    // The entry went with the last reference: the next getter builds a new atlas.
    FontAtlas* fresh = FontAtlasCache::getFontAtlasTTF(dejaVu(24));
    // The count and the missing letter show that this is a new atlas. Comparing pointers would
    // not, because the freed address may be used again.
    EXPECT_EQ(fresh->getReferenceCount(), 1u);
    LetterDefinition letter;
    EXPECT_FALSE(fresh->getLetterDefinition(u'S', letter));
    EXPECT_TRUE(FontAtlasCache::releaseFontAtlas(fresh));
}

TEST_F(FontAtlasCacheTest, OutlinesRuleOutDistanceFieldsAndFieldsUseOneSize)
{
    TTFConfig outlined = dejaVu(24);
    outlined.outlineSize = 2;
    outlined.distanceFieldEnabled = true;
    FontAtlas* withField = FontAtlasCache::getFontAtlasTTF(outlined);
    outlined.distanceFieldEnabled = false;
    FontAtlas* withoutField = FontAtlasCache::getFontAtlasTTF(outlined);
    // With an outline set, the distance-field flag changes nothing, so both calls find one atlas.
    // Each call took a reference, hence the two releases.
    EXPECT_EQ(withField, withoutField);
    EXPECT_FALSE(fontOf(withField)->isDistanceFieldEnabled());
    FontAtlasCache::releaseFontAtlas(withField);
    FontAtlasCache::releaseFontAtlas(withoutField);

    // Content scale 2: every distance-field size becomes 25 pixels.
    setContentScaleFactor(2.0f);
    TTFConfig small = dejaVu(10);
    small.distanceFieldEnabled = true;
    TTFConfig large = dejaVu(40);
    large.distanceFieldEnabled = true;
    FontAtlas* smallAtlas = FontAtlasCache::getFontAtlasTTF(small);
    FontAtlas* largeAtlas = FontAtlasCache::getFontAtlasTTF(large);
    // Sizes 10 and 40 end up in one atlas. Its line height is then compared with that of a font
    // opened directly at 25.
    EXPECT_EQ(smallAtlas, largeAtlas);
    EXPECT_TRUE(fontOf(smallAtlas)->isDistanceFieldEnabled());
    EXPECT_EQ(fontOf(smallAtlas)->getFontLineHeight(), lineHeightAt(25));
    FontAtlasCache::releaseFontAtlas(smallAtlas);
    FontAtlasCache::releaseFontAtlas(largeAtlas);
}

TEST_F(FontAtlasCacheTest, UnknownFontsAndAtlasesAreRefused)
{
    EXPECT_EQ(FontAtlasCache::getFontAtlasTTF(TTFConfig("/no/such/font.ttf", 12)), nullptr);
    EXPECT_EQ(FontAtlasCache::getFontAtlasFNT("/no/such/font.fnt"), nullptr);
    EXPECT_EQ(FontAtlasCache::getFontAtlasCharMap("/no/such/map.plist"), nullptr);
    EXPECT_EQ(FontAtlasCache::getFontAtlasCharMap("/no/such/map.png", 8, 8, 32), nullptr);
    EXPECT_EQ(FontAtlasCache::getFontAtlasCharMap(static_cast<Texture2D*>(nullptr), 8, 8, 32),
              nullptr);

    EXPECT_FALSE(FontAtlasCache::releaseFontAtlas(nullptr));
    FontFreeType* font =
        FontFreeType::create(test::kDejaVuSans, 12, GlyphCollection::DYNAMIC, nullptr);
    FontAtlas* stranger = font->createFontAtlas();
    // This atlas was built without the cache, which must refuse it and leave its count alone; the
    // test then releases it directly.
    EXPECT_FALSE(FontAtlasCache::releaseFontAtlas(stranger));
    EXPECT_EQ(stranger->getReferenceCount(), 1u);
    stranger->release();
}

// Stands in for the labels of one atlas: gives it back on the purge and takes a new one on the reset.
class AtlasHolder
{
public:
    // Takes the atlas before listening, so the handlers have something to compare with. They
    // capture this, so a holder must stay at its address while they are registered.
    AtlasHolder(EventDispatcher* dispatcher, const TTFConfig& config)
        : _dispatcher(dispatcher)
        , _config(config)
        , atlas(FontAtlasCache::getFontAtlasTTF(config))
    {
        _purge = _dispatcher->addCustomEventListener(
            FontAtlas::CMD_PURGE_FONTATLAS, [this](EventCustom* event) {
                // The pointer is kept after the release, since the reset event is matched against
                // the same address. It is compared there, not dereferenced, so it may already be
                // dangling.
                if (event->getUserData() == atlas)
                    FontAtlasCache::releaseFontAtlas(atlas);
            });
        _reset = _dispatcher->addCustomEventListener(
            FontAtlas::CMD_RESET_FONTATLAS, [this](EventCustom* event) {
                if (event->getUserData() == atlas)
                    atlas = FontAtlasCache::getFontAtlasTTF(_config);
            });
    }
    ~AtlasHolder()
    {
        // Both listeners must go before the holder does, or a later event would run a handler on a
        // destroyed object.
        _dispatcher->removeEventListener(_purge);
        _dispatcher->removeEventListener(_reset);
        FontAtlasCache::releaseFontAtlas(atlas);
    }

private:
    EventDispatcher* _dispatcher;
    TTFConfig _config;
    EventListenerCustom* _purge = nullptr;
    EventListenerCustom* _reset = nullptr;

public:
    FontAtlas* atlas;
};

TEST_F(FontAtlasCacheTest, PurgeRebuildsMultiPageAtlasesFromOnePage)
{
    TTFConfig big = dejaVu(96);
    big.glyphs = GlyphCollection::ASCII;
    EventDispatcher* dispatcher = eventDispatcher;
    AtlasHolder one(dispatcher, big);
    AtlasHolder two(dispatcher, big);
    ASSERT_EQ(one.atlas, two.atlas);
    FontAtlas* old = one.atlas;
    // The purge rebuilds atlases with more than one page, so the test is meaningful just when size
    // 96 has overflowed the first.
    ASSERT_GT(old->getTextures().size(), 1u);
    // Someone besides the labels keeps the old atlas; it must outlive the purge.
    FontAtlas* kept = FontAtlasCache::getFontAtlasTTF(big);

    FontAtlas* single = FontAtlasCache::getFontAtlasTTF(dejaVu(12));
    FontAtlasCache::purgeCachedData();

    // The extra reference keeps the old atlas alive, so its address cannot be reused and a
    // different pointer proves a new atlas.
    EXPECT_NE(one.atlas, old);
    EXPECT_EQ(one.atlas, two.atlas);
    // The first holder to handle the reset gets a new atlas and the second finds it in the cache,
    // one reference each. Of the old atlas's three references, the holders returned two.
    EXPECT_EQ(one.atlas->getReferenceCount(), 2u);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    // The old atlas left the cache but its holder still gives it back through it.
    EXPECT_TRUE(FontAtlasCache::releaseFontAtlas(kept));
    // A single-page atlas is left as it was.
    EXPECT_EQ(single->getReferenceCount(), 1u);
    // This lookup adds a second reference, which is why two releases follow.
    EXPECT_EQ(FontAtlasCache::getFontAtlasTTF(dejaVu(12)), single);
    FontAtlasCache::releaseFontAtlas(single);
    FontAtlasCache::releaseFontAtlas(single);
}

} // namespace
} // namespace kite
