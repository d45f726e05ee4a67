/*
 * Exercises Label across its kinds of font: TrueType with or without a distance field, bitmap and
 * system. The tests cover which font, shader and effect a label ends up with, how it survives its
 * atlas being purged, what it refuses and logs, and how it treats children. Some settings take
 * hold only when the content is rebuilt, so tests call updateContent, draw a frame or ask for the
 * size before looking at the result. The purge tests first put the label in an entered scene,
 * since the rebuild is for running labels.
 */
#include "kite/render/GLProgramCache.h"
#include "kite/render/TextureAtlas.h"
#include "kite/events/EventDispatcher.h"
#include "kite/scene/Scene.h"
#include "kite/text/FontAtlasCache.h"
#include "kite/text/FontFreeType.h"
#include "tests/support/LogCapture.h"
#include "tests/text/LabelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace kite {
namespace {

class LabelTest : public test::LabelFixture
{
protected:
    static TTFConfig dejaVu(int size) { return TTFConfig(test::kDejaVuSans, size); }
    // Tests compare the returned pointer with a label's program to tell which shader is in use,
    // which relies on the cache giving the same object for a name each time.
    static GLProgram* program(const char* name)
    {
        return GLProgramCache::getInstance()->getGLProgram(name);
    }
};

// A label no font has given a page has no atlas: a sprite added to it, as a scene file may do, is
// refused with a line, not put into an atlas that is not there.
TEST_F(LabelTest, ALabelWithoutAFontTakesNoSprites)
{
    Label* label = Label::create();
    ASSERT_NE(label, nullptr);
    // Starts after the label is made, so the log holds only what addChild writes.
    test::LogCapture log;
    label->addChild(Sprite::create(), 0, "letter");
    EXPECT_EQ(label->getChildrenCount(), 0);
    EXPECT_TRUE(log.contains("the batch has no texture atlas")) << log.text();
}

TEST_F(LabelTest, LabelsKeepTheirOwnCopyOfTheCustomGlyphs)
{
    // From a script the text lives in a string the label does not own.
    std::string glyphs = "XYZ";
    TTFConfig config(test::kDejaVuSans, 30, GlyphCollection::CUSTOM, glyphs.c_str());
    Label* label = Label::createWithTTF(config, "X");
    ASSERT_NE(label, nullptr);
    EXPECT_NE(label->getTTFConfig().customGlyphs, glyphs.c_str());
    EXPECT_STREQ(label->getTTFConfig().customGlyphs, "XYZ");
    // Overwrites the same buffer in place, so a label still pointing at it would now read QQQ.
    std::fill(glyphs.begin(), glyphs.end(), 'Q');

    // The atlas asks its running labels to drop it and build it again from their config.
    Scene* scene = Scene::create();
    scene->addChild(label);
    scene->onEnter();
    FontAtlas* old = label->getFontAtlas();
    // The label lets go of the atlas on the purge event, yet the pointer is used again for the
    // reset event; this reference keeps it alive between the two.
    old->retain();
    EventDispatcher* dispatcher = eventDispatcher;
    dispatcher->dispatchCustomEvent(FontAtlas::CMD_PURGE_FONTATLAS, old);
    dispatcher->dispatchCustomEvent(FontAtlas::CMD_RESET_FONTATLAS, old);
    old->release();

    FontAtlas* rebuilt = label->getFontAtlas();
    ASSERT_NE(rebuilt, nullptr);
    LetterDefinition letter;
    // The text is only X, so Y and Z can be there only if the rebuild read the label's own copy of
    // the glyph set. Q would show that it read the overwritten string.
    EXPECT_TRUE(rebuilt->getLetterDefinition(u'Y', letter));
    EXPECT_TRUE(rebuilt->getLetterDefinition(u'Z', letter));
    EXPECT_FALSE(rebuilt->getLetterDefinition(u'Q', letter));
    EXPECT_STREQ(label->getTTFConfig().customGlyphs, "XYZ");
    scene->onExit();

    // Applying the label's own config again keeps the text intact.
    label->setTTFConfig(label->getTTFConfig());
    EXPECT_STREQ(label->getTTFConfig().customGlyphs, "XYZ");
}

TEST_F(LabelTest, PurgedMultiPageAtlasesAreRebuiltForRunningLabels)
{
    TTFConfig big = dejaVu(96);
    big.glyphs = GlyphCollection::ASCII;
    Label* label = Label::createWithTTF(big, "Hi");
    Scene* scene = Scene::create();
    scene->addChild(label);
    scene->onEnter();
    FontAtlas* old = label->getFontAtlas();
    // At 96 the ASCII glyphs fill more than one page, which the rest of the test depends on.
    ASSERT_GT(old->getTextures().size(), 1u);
    FontAtlasCache::purgeCachedData();
    EXPECT_NE(label->getFontAtlas(), nullptr);
    // Only one reference may be held: a rebuild that retained the atlas again for each page would
    // show a higher count.
    EXPECT_EQ(label->getFontAtlas()->getReferenceCount(), 1u);
    EXPECT_GT(label->getContentSize().width, 0);
    scene->onExit();
}

TEST_F(LabelTest, ClippedMarginsHugTheInkOfTheLines)
{
    // HI has no descender, Hg has both a tall letter and a descender, ag has no tall letter.
    for (const char* text : {"HI", "Hg", "ag"})
    {
        SCOPED_TRACE(text);
        Label* label = Label::createWithTTF(text, test::kDejaVuSans, 24);
        const float lineHeight = label->getLineHeight();
        EXPECT_EQ(label->getContentSize().height, lineHeight);

        // The flag marks nothing: the next rebuild clips.
        label->setClipMarginEnabled(true);
        label->updateContent();
        const Size size = label->getContentSize();
        EXPECT_LT(size.height, lineHeight);
        // The start values lie far beyond any letter, so the first one replaces both. Positions
        // are top-left corners with y upwards, hence the bottom is y minus the height.
        float top = -1e9f, bottom = 1e9f;
        for (int i = 0; i < label->getLetterCount(); ++i)
        {
            const PlacedLetter& letter = label->getLetters()[i];
            top = std::max(top, letter.position.y);
            bottom = std::min(bottom, letter.position.y - letter.size.height);
        }
        EXPECT_EQ(top, size.height);
        EXPECT_EQ(bottom, 0.0f);
    }

    // Only TrueType labels clip.
    Label* bitmap = Label::createWithBMFont(kBlocks, "HI");
    bitmap->setClipMarginEnabled(true);
    EXPECT_EQ(bitmap->getContentSize().height, kLineHeight);
}

TEST_F(LabelTest, DistanceFieldsScaleTheFixedSizeToTheWantedOne)
{
    TTFConfig field = dejaVu(25);
    field.distanceFieldEnabled = true;
    Label* label = Label::createWithTTF(field, "A");
    ASSERT_NE(label, nullptr);
    // The field glyphs are built at a fixed size of 50, so a wanted size of 25 gives a factor of
    // 25 / 50 = 0.5. getScale includes that factor, while getScaleX reports only the owner's
    // scale.
    EXPECT_EQ(label->getScale(), 0.5f);
    EXPECT_EQ(label->getScaleX(), 1.0f);
    label->setScale(2);
    EXPECT_EQ(label->getScale(), 1.0f);
    EXPECT_EQ(label->getScaleX(), 2.0f);
    EXPECT_EQ(label->getGLProgram(), program("ShaderLabelDFNormal"));

    // Glow keeps the field; switching effects off leaves it on.
    label->enableGlow(Color4B(0, 255, 0, 255));
    EXPECT_EQ(label->getLabelEffect(), LabelEffect::GLOW);
    EXPECT_EQ(label->getGLProgram(), program("ShaderLabelDFGlow"));
    label->disableEffect();
    EXPECT_EQ(label->getGLProgram(), program("ShaderLabelDFNormal"));

    // An outline rules the field out, even when asked for; the glyphs are then built at the wanted
    // size and only the owner's scale stays.
    label->enableOutline(Color4B(0, 0, 255, 255), 2);
    EXPECT_EQ(label->getScale(), 2.0f);
    EXPECT_EQ(label->getScaleX(), 2.0f);
    EXPECT_FALSE(label->getTTFConfig().distanceFieldEnabled);
    EXPECT_FALSE(
        static_cast<FontFreeType*>(label->getFontAtlas()->getFont())->isDistanceFieldEnabled());
    EXPECT_EQ(label->getLabelEffect(), LabelEffect::OUTLINE);
    EXPECT_EQ(label->getGLProgram(), program("ShaderLabelOutline"));
}

TEST_F(LabelTest, EffectsOnlyApplyWhereTheyCan)
{
    Label* plain = Label::createWithTTF("A", test::kDejaVuSans, 20);
    EXPECT_EQ(plain->getGLProgram(), program("ShaderLabelNormal"));
    // A width of 0 stores the colour but gives no outline, so the effect stays NORMAL.
    plain->enableOutline(Color4B(1, 2, 3, 4), 0);
    EXPECT_EQ(plain->getEffectColor(), Color4B(1, 2, 3, 4));
    EXPECT_EQ(plain->getLabelEffect(), LabelEffect::NORMAL);

    Label* bitmap = Label::createWithBMFont(kBlocks, "A");
    EXPECT_EQ(bitmap->getGLProgram(), program("ShaderPositionTextureColor"));
    // A bitmap font has no distance field for a glow to work from, so the effect stays NORMAL.
    bitmap->enableGlow(Color4B(0, 255, 0, 255));
    EXPECT_EQ(bitmap->getLabelEffect(), LabelEffect::NORMAL);
}

TEST_F(LabelTest, SwitchingOffAnOutlineKeepsTheFontOfLabelsWithoutOutlinedAtlases)
{
    Label* bitmap = Label::createWithBMFont(kBlocks, "A");
    FontAtlas* blocks = bitmap->getFontAtlas();
    Label* system = Label::createWithSystemFont("A", "DejaVu Serif", 20);
    // Set before the outline, and checked at the end to have survived both switches.
    system->setTextColor(Color4B(255, 0, 0, 255));
    for (Label* label : {bitmap, system})
    {
        const LabelType type = label->getLabelType();
        label->enableOutline(Color4B(0, 0, 255, 255), 2);
        EXPECT_EQ(label->getLabelEffect(), LabelEffect::OUTLINE);
        label->disableEffect();
        EXPECT_EQ(label->getLabelEffect(), LabelEffect::NORMAL);
        EXPECT_EQ(label->getLabelType(), type);
    }
    // The pointer is compared, so even an equal atlas built afresh would fail here.
    EXPECT_EQ(bitmap->getFontAtlas(), blocks);
    EXPECT_EQ(bitmap->getContentSize(), Size(10, 20));
    EXPECT_EQ(system->getSystemFontName(), "DejaVu Serif");
    EXPECT_EQ(system->getSystemFontSize(), 20.0f);
    EXPECT_EQ(system->getTextColor(), Color4B(255, 0, 0, 255));
}

TEST_F(LabelTest, FontsThatCannotBeHadGiveNoLabel)
{
    EXPECT_EQ(Label::createWithTTF("A", "/no/such/font.ttf", 12), nullptr);
    EXPECT_EQ(Label::createWithTTF(TTFConfig("/no/such/font.ttf"), "A"), nullptr);
    // The file exists but is no font.
    EXPECT_EQ(Label::createWithTTF("A", kBlocks, 12), nullptr);
    EXPECT_EQ(Label::createWithBMFont("missing.fnt", "A"), nullptr);
    EXPECT_EQ(Label::createWithCharMap("missing.plist"), nullptr);

    // A failed setter falls back to the system font.
    Label* label = Label::createWithBMFont(kBlocks, "A");
    // Unlike the factories, which return null, a setter works on a label that already exists, so
    // it returns false and changes the label's type.
    EXPECT_FALSE(label->setTTFConfig(TTFConfig("/no/such/font.ttf")));
    EXPECT_EQ(label->getLabelType(), LabelType::SYSTEM_FONT);
    EXPECT_EQ(label->getFontAtlas(), nullptr);
    EXPECT_EQ(label->getSystemFontName(), "Helvetica");
}

TEST_F(LabelTest, AMissingTrueTypeFileIsSaidInTheLog)
{
    test::LogCapture log;
    EXPECT_EQ(Label::createWithTTF("A", "/no/such/font.ttf", 12), nullptr);
    EXPECT_EQ(Label::createWithTTF(TTFConfig("/no/such/other.ttf"), "A"), nullptr);
    // The whole log is compared, so each failure must write exactly one line and nothing else.
    EXPECT_EQ(log.text(), "Label: createWithTTF: no font file \"/no/such/font.ttf\"\n"
                          "Label: createWithTTF: no font file \"/no/such/other.ttf\"\n");
}

// Sizes whose glyphs no atlas page could hold are refused before FreeType is asked for them.
TEST_F(LabelTest, FontAndOutlineSizesAPageCannotHoldAreRefusedWithALogLine)
{
    // Zero and negative sizes are refused as well as large ones. FreeType takes sizes in 64ths,
    // and 1000000000 * 64 does not fit in 32 bits, so the check has to look at the plain number
    // before any scaling.
    const struct
    {
        TTFConfig config;
        const char* logged;
    } cases[] = {
        {TTFConfig(test::kDejaVuSans, 0), "font size 0 refused"},
        {TTFConfig(test::kDejaVuSans, -5), "font size -5 refused"},
        {TTFConfig(test::kDejaVuSans, 513), "font size 513 refused"},
        {TTFConfig(test::kDejaVuSans, 1000000000), "font size 1000000000 refused"},
        {TTFConfig(test::kDejaVuSans, 12, GlyphCollection::DYNAMIC, nullptr, false, 257),
         "outline size 257 refused"},
        {TTFConfig(test::kDejaVuSans, 12, GlyphCollection::DYNAMIC, nullptr, false, 1000000000),
         "outline size 1000000000 refused"},
    };
    for (const auto& c : cases)
    {
        test::LogCapture log;
        EXPECT_EQ(Label::createWithTTF(c.config, "A"), nullptr) << c.logged;
        EXPECT_TRUE(log.contains(c.logged)) << log.text();
    }
    Label* label = Label::createWithTTF(dejaVu(12), "A");
    ASSERT_NE(label, nullptr);
    test::LogCapture log;
    // An existing label meets the same refusal when its outline is set later.
    label->enableOutline(Color4B::RED, 1000000000);
    EXPECT_TRUE(log.contains("outline size 1000000000 refused")) << log.text();
}

// A page's batch holds 16384 letters: a longer text draws its first 16384 letters and says once
// that the rest are left out, whatever the font.
TEST_F(LabelTest, ALabelOfAHundredThousandLettersDrawsWhatAnAtlasHoldsAndSaysSoOnce)
{
    const std::string text(100000, 'A');
    Label* trueType = Label::createWithTTF(dejaVu(12), text);
    Label* bitmap = Label::createWithBMFont(kBlocks, text);
    // The font has no Z: 100000 letters without a definition give one warning and no quads.
    Label* missing = Label::createWithBMFont(kBlocks, std::string(100000, 'Z'));
    const struct
    {
        Label* label;
        const char* logged;
        ssize_t quads;
    } cases[] = {
        {trueType,
         "Label: the text has more letters than a label can draw (16384 a page); the rest are "
         "left out\n",
         16384},
        {bitmap,
         "Label: the text has more letters than a label can draw (16384 a page); the rest are "
         "left out\n",
         16384},
        {missing, "WARNING: can't find letter definition in font file for letter: Z\n", 0},
    };
    for (const auto& c : cases)
    {
        ASSERT_NE(c.label, nullptr);
        // The labels were made before the capture starts, so laying out and logging have to happen
        // in updateContent.
        test::LogCapture log;
        c.label->updateContent();
        // The exact comparison shows that the message comes once, though 100000 - 16384 = 83616
        // letters are left out.
        EXPECT_EQ(log.text(), c.logged);
        EXPECT_EQ(c.label->getTextureAtlas()->getTotalQuads(), c.quads);
        // Indices start at 0, so 16383 is the last letter drawn and 16384 the first left out.
        EXPECT_EQ(c.label->getLetter(16383) != nullptr, c.quads > 0);
        EXPECT_EQ(c.label->getLetter(16384), nullptr);
    }
}

TEST_F(LabelTest, SettingsMarkTheLabelAndFixedWidthsWin)
{
    Label* label = Label::createWithBMFont(kBlocks, "AB");
    label->setDimensions(30, 0);
    EXPECT_EQ(label->getMaxLineWidth(), 30.0f);
    // A fixed width is in force, so this limit is ignored; it takes hold only after setWidth(0).
    label->setMaxLineWidth(10);
    EXPECT_EQ(label->getMaxLineWidth(), 30.0f);
    EXPECT_EQ(label->getContentSize(), Size(30, 20));
    label->setWidth(0);
    label->setMaxLineWidth(10);
    EXPECT_EQ(label->getMaxLineWidth(), 10.0f);

    // Labels manage their own children.
    Node* child = Node::create();
    label->addChild(child, 0, 7);
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(label->getDescription(), "<Label | Tag = -1, Label = 'AB'>");
}

// A label hands its colour and opacity to its text sprite only, also to a child added while it
// cascades.
TEST_F(LabelTest, ACascadingLabelPassesItsValuesToItsTextSpriteOnly)
{
    Label* label = Label::createWithSystemFont("Hello", "DejaVu Sans", 16);
    ASSERT_NE(label, nullptr);
    label->setCascadeColorEnabled(true);
    label->setCascadeOpacityEnabled(true);
    label->setColor(Color3B(255, 0, 0));
    label->setOpacity(128);
    // Past the batch's own check, as the label adds its own children.
    Node* extra = Node::create();
    label->Node::addChild(extra, 0, "extra");
    drawFrame(label);
    for (Node* child : label->getChildren())
    {
        // Everything except the extra node was made by the label itself.
        const bool own = child != extra;
        EXPECT_EQ(child->getDisplayedColor(), own ? Color3B(255, 0, 0) : Color3B::WHITE);
        EXPECT_EQ(child->getDisplayedOpacity(), own ? 128 : 255);
    }
    EXPECT_EQ(label->getChildrenCount(), 2);
}

TEST_F(LabelTest, SystemFontLabelsShowOneRenderedSprite)
{
    Label* label = Label::createWithSystemFont("Hello", "DejaVu Sans", 16);
    ASSERT_NE(label, nullptr);
    const Size size = label->getContentSize();
    EXPECT_GT(size.width, 0);
    EXPECT_GT(size.height, 0);
    EXPECT_EQ(label->getLineHeight(), 0.0f);
    EXPECT_EQ(label->getLabelType(), LabelType::SYSTEM_FONT);
    drawFrame(label);
    // Either call counts, since what matters is that something was drawn.
    EXPECT_GT(GLCallCounter::get("glDrawElements") + GLCallCounter::get("glDrawArrays"), 0u);

    // A TrueType label whose system font changes leaves its atlas at the next visit.
    Label* ttf = Label::createWithTTF("A", test::kDejaVuSans, 16);
    ttf->setSystemFontName("DejaVu Serif");
    drawFrame(ttf);
    EXPECT_EQ(ttf->getFontAtlas(), nullptr);
    EXPECT_EQ(ttf->getLabelType(), LabelType::SYSTEM_FONT);
}

} // namespace
} // namespace kite
