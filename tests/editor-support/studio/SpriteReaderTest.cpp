/*
 * Checks how SpriteReader turns editor XML into an options table and the table into a sprite. Most
 * tests write a small XML element, let the options buffer run the reader over it, and then look at
 * the sprite, its labels or the table. The sprite frame cache and the converter are shared by the
 * whole process, so the fixture resets the converter before and after each test and empties the
 * cache afterwards. The colour test applies the table to a sprite that counts calls, because the
 * final colour alone would not show a repeated call.
 */
#include "kite/editor-support/studio/SpriteReader.h"

#include "kite/editor-support/studio/CsbSchema_generated.h"
#include "kite/editor-support/studio/CsdToFlatBuffersConverter.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/scene/Sprite.h"
#include "kite/scene/SpriteFrame.h"
#include "kite/scene/SpriteFrameCache.h"
#include "tests/editor-support/studio/ReaderOptionsBuffer.h"
#include "tests/scene/DrawnSceneSupport.h"
#include "tests/scene/PixelFrameFixture.h"
#include "tests/scene/SpriteSheetSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using studio::CsdToFlatBuffersConverter;
using studio::SpriteReader;

namespace {

namespace px = kite::test::plistxml;

// A sprite that counts the colour and opacity calls made on it.
class RecordingSprite : public kite::Sprite
{
public:
    static RecordingSprite* create()
    {
        // The autorelease pool takes over the new sprite, so callers get a plain pointer that they
        // must not delete and that lasts only until the pool is cleared, unless something retains
        // it.
        auto* sprite = new RecordingSprite();
        sprite->init();
        sprite->autorelease();
        return sprite;
    }
    void setColor(const kite::Color3B& color) override
    {
        // Calls are counted, not changes, so setting white on a white sprite still adds one. The
        // call is then passed on so that the sprite behaves as usual.
        ++colorCalls;
        Sprite::setColor(color);
    }
    void setOpacity(uint8_t opacity) override
    {
        ++opacityCalls;
        Sprite::setOpacity(opacity);
    }
    int colorCalls = 0;
    int opacityCalls = 0;
};

class SpriteReaderTest : public kite::test::PixelFrameFixture
{
protected:
    void SetUp() override
    {
        PixelFrameFixture::SetUp();
        resetConverter();
        pictures.writeSolidPng("red.png", 8, 8, kite::test::kOpaqueRed);
        // These files fail at different steps. "sheet.plist" has no frames but names a texture
        // that exists, "gone-texture.plist" names one that is not written here, and "bare.plist"
        // has an empty frame list and no texture name at all.
        pictures.writeText("sheet.plist", px::sheet(2, px::dict({}), "red.png"));
        pictures.writeText("gone-texture.plist", px::sheet(2, px::dict({}), "gone.png"));
        pictures.writeText("broken.png", "not a picture");
        pictures.writeText("bare.plist", px::document(px::dict({{"frames", px::dict({})}})));
    }

    void TearDown() override
    {
        // Frames added by a test would otherwise be found by name in later tests, where a sheet is
        // expected to be looked for.
        kite::SpriteFrameCache::getInstance()->removeSpriteFrames();
        resetConverter();
        PixelFrameFixture::TearDown();
    }

    static void resetConverter()
    {
        // Clears both pieces of converter state that the tests depend on. A leftover simulator
        // mode would change the resource type of marked images, and leftover entries would add to
        // the sheet count.
        CsdToFlatBuffersConverter::getInstance()->clearPlistFiles();
        CsdToFlatBuffersConverter::getInstance()->setSimulatorMode(false);
    }

    kite::Sprite* spriteFromXml(const std::string& xml)
    {
        // The cast gives null for a node that is not a sprite. The check here records the failure
        // with its XML but does not stop the test, so callers still have to test the pointer
        // before using it.
        auto* sprite = dynamic_cast<kite::Sprite*>(options.node(*SpriteReader::getInstance(), xml));
        EXPECT_NE(sprite, nullptr) << xml;
        return sprite;
    }

    static std::string spriteXml(const std::string& fileData, const std::string& attributes = "")
    {
        return "<X " + attributes + "><FileData " + fileData + "/></X>";
    }

    kite::test::PictureFolder pictures;
    kite::test::ReaderOptionsBuffer options;
};

// What the sprite shows, or the label telling what is missing, for each way of naming its image.
TEST_F(SpriteReaderTest, AnImageThatCannotBeFoundLeavesALabelNamingWhatIsMissing)
{
    // The frame covers 4 x 4 of the 8 x 8 picture, so its rectangle differs from that of a sprite
    // showing all of red.png. The last check of the loop relies on that difference.
    kite::SpriteFrame* cached = kite::SpriteFrame::create("red.png", kite::Rect(0, 0, 4, 4));
    kite::SpriteFrameCache::getInstance()->addSpriteFrame(cached, "cached.png");
    struct Case
    {
        const char* fileData;
        std::vector<std::string> labels;
        bool showsCachedFrame;
    };
    // The label names the first thing missing on the way to the frame. With "nowhere.plist" that
    // is the sheet itself; with "gone-texture.plist" the sheet is found, so its texture is named
    // instead.
    const Case cases[] = {
        {R"(Type="Normal" Path="red.png")", {}, false},
        {R"(Type="Normal" Path="img/x.png")", {"img/x.png missed"}, false},
        // A file that is there is taken as the picture, even one that does not decode.
        {R"(Type="Normal" Path="broken.png")", {}, false},
        {R"(Type="Default" Path="")", {" missed"}, false},
        // The frame in the cache is enough: the sheet is never opened.
        {R"(Type="MarkedSubImage" Path="cached.png" Plist="nowhere.plist")", {}, true},
        {R"(Type="MarkedSubImage" Path="absent.png" Plist="nowhere.plist")",
         {"nowhere.plist missed"},
         false},
        {R"(Type="MarkedSubImage" Path="absent.png" Plist="gone-texture.plist")",
         {"gone.png missed"},
         false},
        // Sheet and texture are both there: nothing names what is missing.
        {R"(Type="MarkedSubImage" Path="absent.png" Plist="sheet.plist")", {" missed"}, false},
        {R"(Type="MarkedSubImage" Path="absent.png" Plist="bare.plist")", {" missed"}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fileData);
        kite::Sprite* sprite = spriteFromXml(spriteXml(c.fileData));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(kite::test::labelTexts(sprite), c.labels);
        // The frame is tested for null before its rectangle is read. Both sides are plain
        // booleans, so a case fails when the cached frame shows unexpectedly as well as when it is
        // absent.
        EXPECT_EQ(sprite->getSpriteFrame()
                      && sprite->getSpriteFrame()->getRect() == cached->getRect(),
                  c.showsCachedFrame);
    }
}

TEST_F(SpriteReaderTest, OnlyTrueFlipsFlip)
{
    // The two flags differ only in the case of the first letter: "True" flips, "true" does not.
    kite::Sprite* sprite =
        spriteFromXml(spriteXml(R"(Path="red.png")", R"(FlipX="True" FlipY="true")"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_FALSE(sprite->isFlippedY());
}

// The common options always set the colour once; a sprite sets colour and opacity again only
// for what is not white and opaque.
TEST_F(SpriteReaderTest, AWhiteOpaqueColourAddsNoColourCalls)
{
    struct Case
    {
        const char* colour;
        int colorCalls;
        int opacityCalls;
        GLubyte opacity;
    };
    // Each count includes what the common options do. For green 0 the colour is set once by them
    // and once by the sprite, giving 2, and opacity is not touched. For alpha 128 with white the
    // colour count stays 1 and opacity is set once.
    const Case cases[] = {
        {R"(A="255" R="255" G="255" B="255")", 1, 0, 255},
        {R"(A="128" R="255" G="255" B="255")", 1, 1, 128},
        {R"(A="255" R="255" G="0" B="255")", 2, 0, 255},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.colour);
        // The table is a view into the buffer that options holds, so it is applied before the next
        // case builds another one.
        const auto* table = options.build(*SpriteReader::getInstance(),
                                          std::string("<X><CColor ") + c.colour
                                              + R"(/><FileData Path="red.png"/></X>)");
        RecordingSprite* sprite = RecordingSprite::create();
        SpriteReader::getInstance()->setPropsWithFlatBuffers(sprite, table);
        EXPECT_EQ(sprite->colorCalls, c.colorCalls);
        EXPECT_EQ(sprite->opacityCalls, c.opacityCalls);
        EXPECT_EQ(sprite->getOpacity(), c.opacity);
    }
}

// Sheets of frames go on the converter's list, which becomes the file's list of sheets to load
// first; the editor's preview reads marked images as files of their own.
TEST_F(SpriteReaderTest, ResourceKindsAndTheSheetList)
{
    struct Case
    {
        const char* type;
        bool simulator;
        int resourceType;
        size_t sheetsListed;
    };
    // Only "MarkedSubImage" depends on the simulator mode: type 1 with one listed sheet normally,
    // type 0 with none in the simulator. "PlistSubImage" gives 1 and 1 in both modes.
    const Case cases[] = {
        {"Normal", false, 0, 0},         {"Default", false, 0, 0},
        {"MarkedSubImage", false, 1, 1}, {"MarkedSubImage", true, 0, 0},
        {"PlistSubImage", false, 1, 1},  {"PlistSubImage", true, 1, 1},
    };
    auto* converter = CsdToFlatBuffersConverter::getInstance();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.type) + (c.simulator ? " in the simulator" : ""));
        // The list grows with every build. Without clearing it, the second sheet case would find
        // two entries, and the older one would belong to a buffer that has since been rebuilt.
        converter->clearPlistFiles();
        converter->setSimulatorMode(c.simulator);
        EXPECT_EQ(SpriteReader::getResourceType(c.type), c.resourceType);
        options.build(*SpriteReader::getInstance(),
                      spriteXml(std::string("Type=\"") + c.type
                                + R"(" Path="frame.png" Plist="sheet.plist")"));
        const auto* fileData = options.as<flatbuffers::SpriteOptions>()->fileData();
        ASSERT_NE(fileData, nullptr);
        EXPECT_EQ(fileData->resourceType(), c.resourceType);
        EXPECT_EQ(fileData->path()->str(), "frame.png");
        EXPECT_EQ(fileData->plistFile()->str(), "sheet.plist");
        // A wrong size has to stop the test here, since the first entry is read below.
        ASSERT_EQ(converter->getPlistFiles().size(), c.sheetsListed);
        if (c.sheetsListed)
        {
            // The list holds offsets, not strings. An offset means something only together with
            // the builder that wrote the string, so it is resolved through the builder of this
            // same build.
            const auto* listed =
                flatbuffers::GetTemporaryPointer(options.builder, converter->getPlistFiles()[0]);
            EXPECT_EQ(listed->str(), "sheet.plist");
        }
    }
}

TEST_F(SpriteReaderTest, RegisteredUnderItsName)
{
    EXPECT_EQ(kite::ObjectFactory::getInstance()->createObject("SpriteReader"),
              SpriteReader::getInstance());
}

} // namespace
