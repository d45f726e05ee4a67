/*
 * Drives the sprite frame cache with sheets that the tests build as property-list text over
 * generated pictures, then checks which names it finds and with what geometry, texture and
 * reference count. Some tests hand the text and a texture straight to the cache; others write
 * files and load them by path, which also involves the cache's record of loaded sheets. Many tests
 * turn on that record: a sheet counted as loaded is not read again, so rewriting or reloading its
 * file shows whether it was forgotten. The tests that loop over a table of cases share one cache
 * and empty it before each case. Refused input shows both as a missing frame and as a captured log
 * line.
 */
#include "kite/render/Texture2D.h"
#include "kite/render/TextureCache.h"
#include "kite/scene/Sprite.h"
#include "kite/scene/SpriteFrame.h"
#include "kite/scene/SpriteFrameCache.h"
#include "tests/scene/SpriteSheetSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kite;
using namespace kite::test;
namespace px = kite::test::plistxml;

namespace {

class SpriteFrameCacheTest : public SpriteSheetFixture
{
protected:
    void SetUp() override
    {
        // GoogleTest calls only the most derived SetUp, so the base set-up has to be invoked by
        // hand.
        SpriteSheetFixture::SetUp();
        // Frame rectangles over this picture have to fit in 64 x 64. The damaged-entries test
        // counts on that size, both for which frames it refuses and for the text of its log lines.
        writeSolidPicture("sheet.png", 64, 64, kRed);
    }

    // Drops the references held by the current autorelease pool. A newly created frame is held by
    // the pool as well as by the cache, so it cannot count as unused before this runs. A raw
    // pointer kept across the call needs some other owner to stay valid.
    static void drainPool() { PoolManager::getInstance()->getCurrentPool()->clear(); }

    Texture2D* sheetTexture() { return textureCache->addImage("sheet.png"); }

    // The names among `names` that the cache finds.
    std::vector<std::string> found(const std::vector<std::string>& names) const
    {
        // The result follows the order of `names`, not that of the cache, so expected lists must
        // be written in the order of the question. Aliases count as names too, and an empty result
        // means that nothing was found.
        std::vector<std::string> present;
        for (const std::string& name : names)
            if (cache->getSpriteFrameByName(name))
                present.push_back(name);
        return present;
    }
};

using Names = std::vector<std::string>;

TEST_F(SpriteFrameCacheTest, EachFormatGivesTheGeometryOfItsKeys)
{
    struct Case
    {
        const char* name;
        int format;
        std::string frame;
        Rect rect;
        Vec2 offset;
        Size originalSize;
        bool rotated;
    };
    // Each row holds a detail that tells the right reading from a near miss. In format 0 the
    // original size -50 by 20.7 becomes 50 by 20: the sign goes and the fraction is cut, while the
    // offset keeps its 1.5. Format 1 has "rotated" set to true and still expects false. In format
    // 3 the {99,99} of textureRect must be ignored in favour of {30,40}. The last row gives only
    // "frame", so offset and original size come out zero and the frame is not rotated.
    const Case cases[] = {
        {"format 0, negative original width taken as its size", 0,
         px::dict({{"x", px::real(1)},
                   {"y", px::real(2)},
                   {"width", px::real(10)},
                   {"height", px::real(12)},
                   {"offsetX", px::real(1.5)},
                   {"offsetY", px::real(-2)},
                   {"originalWidth", px::integer(-50)},
                   {"originalHeight", px::real(20.7)}}),
         Rect(1, 2, 10, 12), Vec2(1.5f, -2), Size(50, 20), false},
        {"format 1 is never rotated", 1,
         px::dict({{"frame", px::string("{{4,8},{16,24}}")},
                   {"offset", px::string("{1,-1}")},
                   {"rotated", px::boolean(true)},
                   {"sourceSize", px::string("{20,30}")}}),
         Rect(4, 8, 16, 24), Vec2(1, -1), Size(20, 30), false},
        {"format 2 reads rotated", 2, px::format2Frame("{{4,8},{16,24}}", true, "{2,3}", "{18,26}"),
         Rect(4, 8, 16, 24), Vec2(2, 3), Size(18, 26), true},
        {"format 3 takes the origin of textureRect and the size of spriteSize", 3,
         px::dict({{"textureRect", px::string("{{10,20},{99,99}}")},
                   {"spriteSize", px::string("{30,40}")},
                   {"spriteOffset", px::string("{-1,2}")},
                   {"spriteSourceSize", px::string("{32,44}")},
                   {"textureRotated", px::boolean(true)}}),
         Rect(10, 20, 30, 40), Vec2(-1, 2), Size(32, 44), true},
        {"missing keys read as zero", 2, px::dict({{"frame", px::string("{{0,0},{8,8}}")}}),
         Rect(0, 0, 8, 8), Vec2::ZERO, Size::ZERO, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // All rows use the name "f", so a frame left over from the previous row could otherwise be
        // the one that gets checked.
        cache->removeSpriteFrames();
        cache->addSpriteFramesWithFileContent(px::sheet(c.format, px::dict({{"f", c.frame}})),
                                              sheetTexture());
        SpriteFrame* frame = cache->getSpriteFrameByName("f");
        // A fatal failure leaves the whole test body, so the remaining rows do not run; it is
        // needed because the checks below dereference the frame.
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getRectInPixels(), c.rect);
        EXPECT_EQ(frame->getOffsetInPixels(), c.offset);
        EXPECT_EQ(frame->getOriginalSizeInPixels(), c.originalSize);
        EXPECT_EQ(frame->isRotated(), c.rotated);
        EXPECT_EQ(frame->getTexture(), sheetTexture());
    }
}

TEST_F(SpriteFrameCacheTest, PointGeometryFollowsTheContentScaleFactor)
{
    // With a factor of 2 the pixel rectangle stays as the sheet gives it, while the point
    // rectangle is halved: 64 x 32 pixels become 32 x 16 points.
    setContentScaleFactor(2);
    cache->addSpriteFramesWithFileContent(
        px::sheet(2, px::dict({{"wide", px::format2Frame("{{0,0},{64,32}}")}})), sheetTexture());
    SpriteFrame* frame = cache->getSpriteFrameByName("wide");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getRectInPixels(), Rect(0, 0, 64, 32));
    EXPECT_EQ(frame->getRect(), Rect(0, 0, 32, 16));
}

TEST_F(SpriteFrameCacheTest, AnAliasNamesItsFrameUntilTheFrameGoes)
{
    const std::string hero =
        px::dict({{"textureRect", px::string("{{0,0},{8,8}}")},
                  {"spriteSize", px::string("{8,8}")},
                  {"aliases", px::array({px::string("h1"), px::string("h2")})}});
    cache->addSpriteFramesWithFileContent(px::sheet(3, px::dict({{"hero", hero}})), sheetTexture());
    SpriteFrame* frame = cache->getSpriteFrameByName("hero");
    ASSERT_NE(frame, nullptr);
    // An alias leads to the very same object as the frame's own name, not to a copy, hence the
    // pointer comparison.
    EXPECT_EQ(cache->getSpriteFrameByName("h1"), frame);
    EXPECT_EQ(cache->getSpriteFrameByName("h2"), frame);

    // Removal through one alias takes the frame itself, so its own name and the other alias stop
    // working as well.
    cache->removeSpriteFrameByName("h2");
    EXPECT_EQ(found({"hero", "h1", "h2"}), Names{});
}

TEST_F(SpriteFrameCacheTest, ALoadedSheetIsReadAgainOnlyAfterAFrameWasRemoved)
{
    // The sheet names its texture, so it can be loaded by path alone. The list is read only during
    // the call, which is as long as its backing array is sure to live.
    auto sheetWith = [](std::initializer_list<std::pair<std::string, std::string>> frames) {
        return px::sheet(2, px::dict(frames), "sheet.png");
    };
    writeText("ui.plist", sheetWith({{"a", px::format2Frame("{{0,0},{8,8}}")},
                                     {"b", px::format2Frame("{{8,0},{8,8}}")}}));
    cache->addSpriteFramesWithFile("ui.plist");
    // "c" is asked for before it exists in the file, so that its later appearance can only come
    // from a second reading.
    ASSERT_EQ(found({"a", "b", "c"}), (Names{"a", "b"}));

    // A new frame and a changed one: the sheet counts as loaded and is not read.
    writeText("ui.plist", sheetWith({{"a", px::format2Frame("{{16,16},{4,4}}")},
                                     {"b", px::format2Frame("{{8,0},{8,8}}")},
                                     {"c", px::format2Frame("{{0,8},{8,8}}")}}));
    cache->addSpriteFramesWithFile("ui.plist");
    EXPECT_EQ(found({"a", "b", "c"}), (Names{"a", "b"}));

    // Any removal by name forgets every loaded sheet: the next load adds what is missing and keeps
    // the frames still cached as they were.
    cache->removeSpriteFrameByName("b");
    cache->addSpriteFramesWithFile("ui.plist");
    EXPECT_EQ(found({"a", "b", "c"}), (Names{"a", "b", "c"}));
    // The file now gives "a" as {{16,16},{4,4}}, yet the old rectangle remains: a reload fills
    // gaps and does not update frames that are still cached.
    EXPECT_EQ(cache->getSpriteFrameByName("a")->getRectInPixels(), Rect(0, 0, 8, 8));
}

TEST_F(SpriteFrameCacheTest, TheSheetTextureIsFoundNextToTheSheet)
{
    // The three pictures differ in width, so the width of a frame's texture tells which file was
    // picked.
    writeSolidPicture("ui/sheet_tex.png", 16, 16, kBlue);
    writeSolidPicture("ui/sheet.png", 32, 32, kGreen);
    writeSolidPicture("ui/plain.png", 24, 24, kWhite);
    const std::string frames = px::dict({{"f", px::format2Frame("{{0,0},{8,8}}")}});
    writeText("ui/sheet.plist", px::sheet(2, frames, "sheet_tex.png"));
    writeText("ui/untextured.plist", px::sheet(2, frames));
    writeText("ui/plain", px::sheet(2, frames));

    struct Case
    {
        const char* plist;
        // Zero stands for a sheet that is expected to give no frame at all.
        int expectedWidth;
    };
    // The first sheet names sheet_tex.png, and width 16 shows that this name wins over the 32-wide
    // sheet.png beside it. The other two name no texture, so it is derived from the sheet's path:
    // untextured.plist has no picture of its own name and fails, while "ui/plain", which has no
    // extension, gets .png appended and finds the 24-wide picture.
    for (const Case& c :
         {Case{"ui/sheet.plist", 16}, Case{"ui/untextured.plist", 0}, Case{"ui/plain", 24}})
    {
        SCOPED_TRACE(c.plist);
        cache->removeSpriteFrames();
        cache->addSpriteFramesWithFile(c.plist);
        SpriteFrame* frame = cache->getSpriteFrameByName("f");
        if (c.expectedWidth == 0)
        {
            EXPECT_EQ(frame, nullptr);
            continue;
        }
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getTexture()->getPixelsWide(), c.expectedWidth);
    }
}

TEST_F(SpriteFrameCacheTest, ASheetWhoseTextureCannotLoadIsNotRemembered)
{
    LogCapture log;
    writeText("ui/sheet.plist", px::sheet(2, px::dict({{"f", px::format2Frame("{{0,0},{8,8}}")}})));
    cache->addSpriteFramesWithFile("ui/sheet.plist");
    // The explicit path takes the place of the derived ui/sheet.png. The log line about
    // missing.png also proves that the first failed load did not mark the sheet as loaded, since
    // otherwise this call would have done nothing.
    cache->addSpriteFramesWithFile("ui/sheet.plist", std::string("ui/missing.png"));
    EXPECT_EQ(cache->getSpriteFrameByName("f"), nullptr);
    EXPECT_TRUE(log.contains("Image: cannot read ui/sheet.png: no such file")) << log.text();
    EXPECT_TRUE(log.contains("Image: cannot read ui/missing.png: no such file")) << log.text();

    // Once the texture is there the same sheet loads.
    writeSolidPicture("ui/sheet.png", 16, 16, kRed);
    cache->addSpriteFramesWithFile("ui/sheet.plist");
    EXPECT_NE(cache->getSpriteFrameByName("f"), nullptr);
}

TEST_F(SpriteFrameCacheTest, RemovalsTakeTheirFramesAndForgetSheetsAsTheySay)
{
    // Two sheets over two textures; "hero" of the second has the alias "h".
    writeSolidPicture("other.png", 32, 32, kGreen);
    writeText("one.plist", px::sheet(2,
                                     px::dict({{"a", px::format2Frame("{{0,0},{8,8}}")},
                                               {"b", px::format2Frame("{{8,0},{8,8}}")}}),
                                     "sheet.png"));
    const std::string twoFrames =
        px::dict({{"hero", px::dict({{"textureRect", px::string("{{0,0},{8,8}}")},
                                     {"spriteSize", px::string("{8,8}")},
                                     {"aliases", px::array({px::string("h")})}})},
                  {"c", px::dict({{"textureRect", px::string("{{8,0},{8,8}}")},
                                  {"spriteSize", px::string("{8,8}")}})}});
    writeText("two.plist", px::sheet(3, twoFrames, "other.png"));
    auto loadBoth = [&] {
        cache->addSpriteFramesWithFile("one.plist");
        cache->addSpriteFramesWithFile("two.plist");
    };
    // Both `left` and `afterReload` have to list their names in this order, because found() keeps
    // it.
    const Names all{"a", "b", "hero", "c", "h"};

    struct Case
    {
        const char* name;
        std::function<void()> remove;
        Names left;
        // Which frames a reload of both sheets brings back: those of the forgotten sheets.
        Names afterReload;
    };
    // In the rows for file content and for texture the frames go but the sheet still counts as
    // loaded, so the reload skips it and only "a" and "b" remain. The other rows forget the sheet,
    // and the reload brings all five names back. "h" disappears whenever "hero" does, having no
    // frame to lead to. The text in the second row names no texture: the frame names in it are
    // enough for the removal.
    const Case cases[] = {
        {"from file", [&] { cache->removeSpriteFramesFromFile("two.plist"); }, {"a", "b"}, all},
        {"from file content",
         [&] { cache->removeSpriteFramesFromFileContent(px::sheet(3, twoFrames)); },
         {"a", "b"},
         {"a", "b"}},
        {"from texture",
         [&] { cache->removeSpriteFramesFromTexture(textureCache->addImage("other.png")); },
         {"a", "b"},
         {"a", "b"}},
        {"everything", [&] { cache->removeSpriteFrames(); }, {}, all},
        {"by name", [&] { cache->removeSpriteFrameByName("a"); }, {"b", "hero", "c", "h"}, all},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Emptying the cache also forgets the loaded sheets, as the "everything" row shows.
        // Without it, the row after "from texture" would start with two.plist still marked as
        // loaded and its frames missing.
        cache->removeSpriteFrames();
        loadBoth();
        ASSERT_EQ(found(all), all);
        c.remove();
        EXPECT_EQ(found(all), c.left);
        loadBoth();
        EXPECT_EQ(found(all), c.afterReload);
    }

    // Removing frames over the texture keeps the alias: once "hero" is back (added directly, which
    // the loaded set ignores) "h" finds it again.
    cache->removeSpriteFrames();
    loadBoth();
    cache->removeSpriteFramesFromTexture(textureCache->addImage("other.png"));
    // A null texture must be accepted without harm to the aliases, which the last check relies on.
    cache->removeSpriteFramesFromTexture(nullptr);
    auto* hero = SpriteFrame::create("other.png", Rect(0, 0, 8, 8));
    cache->addSpriteFrame(hero, "hero");
    EXPECT_EQ(cache->getSpriteFrameByName("h"), hero);
}

TEST_F(SpriteFrameCacheTest, UnusedFramesAreThoseOnlyTheCacheHolds)
{
    writeText("one.plist", px::sheet(2,
                                     px::dict({{"held", px::format2Frame("{{0,0},{8,8}}")},
                                               {"free", px::format2Frame("{{8,0},{8,8}}")}}),
                                     "sheet.png"));
    cache->addSpriteFramesWithFile("one.plist");
    SpriteFrame* held = cache->getSpriteFrameByName("held");
    // This reference is the only difference between the two frames: after the pool is drained,
    // "free" has the cache as its single owner and "held" has two.
    held->retain();

    // The new frames' autorelease references go as at the end of a frame.
    drainPool();
    cache->removeUnusedSpriteFrames();
    EXPECT_EQ(found({"held", "free"}), Names{"held"});
    // Something was removed: the sheet is read again and gives the missing frame back.
    cache->addSpriteFramesWithFile("one.plist");
    EXPECT_EQ(found({"held", "free"}), (Names{"held", "free"}));
    // The reloaded "free" sheds its pool reference here, so that the retain below is what keeps it
    // in use.
    drainPool();

    // Nothing to remove: the sheet stays loaded (a changed file is not read).
    cache->getSpriteFrameByName("free")->retain();
    cache->removeUnusedSpriteFrames();
    writeText("one.plist",
              px::sheet(2, px::dict({{"new", px::format2Frame("{{0,0},{8,8}}")}}), "sheet.png"));
    cache->addSpriteFramesWithFile("one.plist");
    // "new" exists only in the rewritten file, so its absence shows that the call which removed
    // nothing also left the sheet marked as loaded.
    EXPECT_EQ(cache->getSpriteFrameByName("new"), nullptr);

    // These balance the two retains made above; the cache still holds both frames at this point,
    // so the lookup is valid.
    cache->getSpriteFrameByName("free")->release();
    held->release();
}

TEST_F(SpriteFrameCacheTest, AddingUnderATakenNameReleasesTheOldFrame)
{
    auto* first = SpriteFrame::createWithTexture(sheetTexture(), Rect(0, 0, 8, 8));
    auto* second = SpriteFrame::createWithTexture(sheetTexture(), Rect(8, 8, 8, 8));
    // The count goes from 1, the pool's, to 2 here and to 3 once the cache takes the frame. The
    // pool must not be drained before the last check, or the expected counts would each be one too
    // high.
    first->retain();
    cache->addSpriteFrame(first, "f");
    EXPECT_EQ(first->getReferenceCount(), 3u); // ours, the cache's, the pool's
    // Adding the same frame again under its own name must neither gain nor lose a reference.
    cache->addSpriteFrame(first, "f");
    EXPECT_EQ(first->getReferenceCount(), 3u);
    cache->addSpriteFrame(second, "f");
    // The cache has let go of the replaced frame, which leaves our reference and the pool's.
    EXPECT_EQ(first->getReferenceCount(), 2u);
    EXPECT_EQ(cache->getSpriteFrameByName("f"), second);
    first->release();
}

TEST_F(SpriteFrameCacheTest, DamagedEntriesAreSkippedWhileTheSoundOnesLoad)
{
    const std::string sound = px::dict({{"textureRect", px::string("{{0,0},{8,8}}")},
                                        {"spriteSize", px::string("{8,8}")},
                                        {"aliases", px::array({px::string("s")})}});
    // Only the aliases are damaged here, so the frame itself still loads and just the name "x" is
    // missing.
    const std::string stringAliases = px::dict({{"textureRect", px::string("{{8,0},{8,8}}")},
                                                {"spriteSize", px::string("{8,8}")},
                                                {"aliases", px::string("x")}});
    const std::string malformedSize =
        px::dict({{"textureRect", px::string("{{0,0},{8,8}}")}, {"spriteSize", px::string("{8}")}});
    // Starting at x = 60 and 8 wide, the frame would end at 68, beyond the 64-pixel texture.
    const std::string outside = px::dict(
        {{"textureRect", px::string("{{60,0},{8,8}}")}, {"spriteSize", px::string("{8,8}")}});
    // 8 wide and 60 high as displayed, stored turned: 60 wide inside the 64-pixel texture.
    const std::string rotatedInside = px::dict({{"textureRect", px::string("{{0,0},{8,60}}")},
                                                {"spriteSize", px::string("{8,60}")},
                                                {"textureRotated", px::boolean(true)}});
    // Turned, this frame takes 8 by 60 pixels starting at y = 10 and so ends at 70. Without the
    // turn it would take 60 by 8 and fit, so the row fails if the bounds check ignores the
    // rotation.
    const std::string rotatedOutside = px::dict({{"textureRect", px::string("{{0,10},{8,60}}")},
                                                 {"spriteSize", px::string("{60,8}")},
                                                 {"textureRotated", px::boolean(true)}});
    LogCapture log;
    writeText("damaged.plist", px::sheet(3,
                                         px::dict({{"sound", sound},
                                                   {"stringAliases", stringAliases},
                                                   {"number", px::integer(7)},
                                                   {"malformed", malformedSize},
                                                   {"outside", outside},
                                                   {"rotatedInside", rotatedInside},
                                                   {"rotatedOutside", rotatedOutside}}),
                                         "sheet.png"));
    cache->addSpriteFramesWithFile("damaged.plist");

    // The aliases "s" and "x" are asked for as well, to show that the sound alias array is taken
    // and the string is not.
    EXPECT_EQ(found({"sound", "s", "stringAliases", "x", "number", "malformed", "outside",
                     "rotatedInside", "rotatedOutside"}),
              (Names{"sound", "s", "stringAliases", "rotatedInside"}));
    for (const char* line :
         {"damaged.plist: the \"aliases\" of frame 'stringAliases' are not an array",
          "damaged.plist: frame 'number' is not a dictionary",
          "damaged.plist: frame 'malformed' has a malformed \"spriteSize\": '{8}'",
          "damaged.plist: frame 'outside' lies outside its 64 x 64 texture",
          "damaged.plist: frame 'rotatedOutside' lies outside its 64 x 64 texture"})
        EXPECT_TRUE(log.contains(line)) << line << "\n" << log.text();
}

TEST_F(SpriteFrameCacheTest, ASheetThatCannotBeReadAddsNothingAndIsReadAgainLater)
{
    const std::string frames = px::dict({{"f", px::format2Frame("{{0,0},{8,8}}")}});
    const std::string good = px::sheet(2, frames, "sheet.png");
    struct Case
    {
        const char* name;
        std::string plist;
        std::function<void()> load;
        const char* logLine;
    };
    // The first two sheets name their texture and load by path alone. The next two carry no
    // texture name, so they are given a texture, which leaves the document itself as the only
    // reason to fail. The last row has a good sheet and fails just for its null texture; the cast
    // picks the texture overload, since a bare nullptr could also convert to std::string.
    const Case cases[] = {
        {"format 7", px::sheet(7, frames, "sheet.png"),
         [&] { cache->addSpriteFramesWithFile("s.plist"); }, "s.plist: unsupported format 7"},
        {"no frames",
         px::document(
             px::dict({{"metadata", px::dict({{"format", px::integer(2)},
                                              {"textureFileName", px::string("sheet.png")}})}})),
         [&] { cache->addSpriteFramesWithFile("s.plist"); }, "s.plist: no \"frames\" dictionary"},
        {"frames not a dictionary", px::document(px::dict({{"frames", px::array({})}})),
         [&] { cache->addSpriteFramesWithFile("s.plist", sheetTexture()); },
         "s.plist: no \"frames\" dictionary"},
        {"not a property list", "<plist><dict><key>frames",
         [&] { cache->addSpriteFramesWithFile("s.plist", sheetTexture()); },
         "s.plist is not a valid property list"},
        {"null texture", good,
         [&] { cache->addSpriteFramesWithFile("s.plist", static_cast<Texture2D*>(nullptr)); },
         "addSpriteFramesWithFile: the texture is null"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The previous row ends with s.plist successfully loaded. If that were not forgotten, the
        // bad text would never be read and the old "f" would still be found.
        cache->removeSpriteFrames();
        writeText("s.plist", c.plist);
        // A new capture for each row keeps the log lines of an earlier row from satisfying this
        // one; two rows expect the same line.
        LogCapture log;
        c.load();
        EXPECT_EQ(cache->getSpriteFrameByName("f"), nullptr);
        EXPECT_TRUE(log.contains(c.logLine)) << log.text();
        // Not remembered as loaded: once the file is right it loads.
        writeText("s.plist", good);
        cache->addSpriteFramesWithFile("s.plist");
        EXPECT_NE(cache->getSpriteFrameByName("f"), nullptr);
    }
}

TEST_F(SpriteFrameCacheTest, NullObjectsAreRefusedWithALogLine)
{
    LogCapture log;
    // The sheet is well formed, so the null texture is the only thing the calls below can object
    // to.
    const std::string text = px::sheet(2, px::dict({{"f", px::format2Frame("{{0,0},{8,8}}")}}));
    cache->addSpriteFrame(nullptr, "f");
    cache->addSpriteFramesWithFileContent(text, nullptr);
    // Parses the same text into a dictionary first, to reach the third way of adding frames with
    // otherwise valid data.
    cache->addSpriteFramesWithDictionary(
        FileUtils::getInstance()->getValueMapFromData(text.data(), static_cast<int>(text.size())),
        nullptr);
    // All three calls would have stored their frame as "f", so one lookup covers them.
    EXPECT_EQ(cache->getSpriteFrameByName("f"), nullptr);
    for (const char* line : {"addSpriteFrame: the frame 'f' is null",
                             "addSpriteFramesWithFileContent: the texture is null",
                             "addSpriteFramesWithDictionary: the texture is null"})
        EXPECT_TRUE(log.contains(line)) << line;
}

TEST_F(SpriteFrameCacheTest, SpritesFindSheetFramesByName)
{
    cache->addSpriteFramesWithFileContent(
        px::sheet(2, px::dict({{"f", px::format2Frame("{{8,0},{8,8}}")}})), sheetTexture());
    // The sprite is given only a name and finds the frame through the cache filled above.
    Sprite* sprite = Sprite::createWithSpriteFrameName("f");
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->isFrameDisplayed(cache->getSpriteFrameByName("f")));
    LogCapture log;
    // An unknown name gives null rather than an empty sprite, so callers have to check the result.
    EXPECT_EQ(Sprite::createWithSpriteFrameName("g"), nullptr);
    EXPECT_TRUE(log.contains("Sprite: no sprite frame named 'g'"));
}

} // namespace
