/*
 * Checks what happens when a widget's image cannot be found: the load callback is not run, and a
 * label naming what is missing is added to the widget. resolve() calls the shared helper on a
 * plain node and records both outcomes. panelWithImage() goes the longer way, from flatbuffer
 * options through the layout reader to a finished panel. Both depend on the pictures and sheets
 * written in SetUp, and on a sprite frame cache that is emptied after each test.
 */
#include "kite/editor-support/studio/LayoutReader.h"
#include "kite/editor-support/studio/WidgetOptionValues.h"
#include "kite/editor-support/studio/WidgetReader.h"
#include "kite/scene/SpriteFrame.h"
#include "kite/scene/SpriteFrameCache.h"
#include "kite/text/Label.h"
#include "kite/ui/Layout.h"
#include "tests/editor-support/studio/OptionsBuffer.h"
#include "tests/editor-support/studio/ReaderOptionsBuffer.h"
#include "tests/scene/SpriteSheetSupport.h"
#include "tests/ui/Scale9SpriteTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace studio;
using EmptyPath = WidgetReader::EmptyPath;

namespace {

namespace px = kite::test::plistxml;

class MissingImageMarkerTest : public kite::test::Scale9Fixture
{
protected:
    void SetUp() override
    {
        Scale9Fixture::SetUp();
        pictures.writeSolidPng("here.png", 4, 4, kite::test::kOpaqueRed);
        // None of the three sheets supplies a frame called star. The first names a texture that
        // does not exist, the second one that does, and the third has no metadata to name a
        // texture at all.
        pictures.writeText("gone-texture.plist", px::sheet(2, px::dict({}), "gone.png"));
        pictures.writeText("whole.plist", px::sheet(2, px::dict({}), "here.png"));
        pictures.writeText("bare.plist", px::document(px::dict({{"frames", px::dict({})}})));
    }

    void TearDown() override
    {
        // The cache is shared by the whole process. A star frame left in it would be found by
        // later tests that expect star to be missing.
        kite::SpriteFrameCache::getInstance()->removeSpriteFrames();
        Scale9Fixture::TearDown();
    }

    // Resolves one image onto a fresh node; the loads it made and the marker texts it added.
    std::pair<std::vector<std::string>, std::vector<std::string>>
    resolve(const std::string& path, const std::string& plist, int type, EmptyPath emptyPath)
    {
        // A new node has no children, so each child found after the call was added by it.
        kite::Node* widget = kite::Node::create();
        std::vector<std::string> loads;
        // The callback takes the place of a widget's own image setter and notes path and type
        // together, so star loaded as type 1 is recorded as star#1.
        const bool loaded = WidgetReader::loadImageOrMarkMissing(
            widget, path, plist, type,
            [&](const std::string& loadedPath, int loadedType) {
                loads.push_back(loadedPath + "#" + std::to_string(loadedType));
            },
            emptyPath);
        // The return value has to agree with the callback: true exactly when it was run.
        EXPECT_EQ(loaded, !loads.empty());
        std::vector<std::string> markers;
        for (kite::Node* child : widget->getChildren())
        {
            // A child that is not a label fails the test but is skipped, so the other markers are
            // still collected.
            auto* label = dynamic_cast<kite::Label*>(child);
            EXPECT_NE(label, nullptr);
            if (label)
                markers.push_back(label->getString());
        }
        return {loads, markers};
    }

    // A panel made from options whose background image is the given resource; its marker texts.
    std::pair<kite::ui::Layout*, std::vector<std::string>>
    panelWithImage(const std::string& path, const std::string& plist, int type)
    {
        // A FlatBuffers table cannot be started while another is being built, so the common
        // options and the image are finished before the layout options that refer to them.
        flatbuffers::FlatBufferBuilder builder;
        const auto common = WidgetOptionValues().write(builder);
        const auto image =
            flatbuffers::CreateResourceDataDirect(builder, path.c_str(), plist.c_str(), type);
        const auto options = flatbuffers::CreateLayoutOptions(builder, common, image);
        // The raw offset is wrapped again as that of a plain Table, the type finishOptions takes.
        // The finished buffer is held in a local while the node is made from its root.
        const kite::test::OptionsBuffer buffer =
            kite::test::finishOptions(builder, flatbuffers::Offset<flatbuffers::Table>(options.o));
        auto* panel = dynamic_cast<kite::ui::Layout*>(
            LayoutReader::getInstance()->createNodeWithFlatBuffers(buffer.root()));
        EXPECT_NE(panel, nullptr);
        return {panel, panel ? kite::test::labelTexts(panel) : std::vector<std::string>()};
    }
};

TEST_F(MissingImageMarkerTest, AFoundImageLoadsWithItsTypeAndAddsNoMarker)
{
    // The frame is cut from here.png but cached as star, a name for which there is no file, so
    // loading it by that name can only go through the cache.
    auto frame = kite::SpriteFrame::create("here.png", kite::Rect(0, 0, 4, 4));
    ASSERT_NE(frame, nullptr);
    kite::SpriteFrameCache::getInstance()->addSpriteFrame(frame, "star");

    const auto file = resolve("here.png", "", 0, EmptyPath::Unmarked);
    EXPECT_EQ(file.first, std::vector<std::string>{"here.png#0"});
    EXPECT_TRUE(file.second.empty());

    // A cached frame needs neither its plist nor a file of its name.
    const auto cached = resolve("star", "absent.plist", 1, EmptyPath::Unmarked);
    EXPECT_EQ(cached.first, std::vector<std::string>{"star#1"});
    EXPECT_TRUE(cached.second.empty());
}

// The marker names what would have to be added for the image to show.
TEST_F(MissingImageMarkerTest, AMissingImageIsMarkedWithWhatIsMissing)
{
    struct Case
    {
        const char* what;
        std::string path;
        std::string plist;
        int type;
        EmptyPath emptyPath;
        std::vector<std::string> markers;
    };
    // The marker is the name of the missing thing followed by the word missed: the file for type
    // 0, and for type 1 the plist, or the texture when the plist exists but its texture does not.
    // When nothing can be named, just the word with its leading space remains, even for type 2
    // with a file that exists. The last two rows differ only in EmptyPath, which decides whether
    // an empty path gets a marker.
    const Case cases[] = {
        {"a type-0 file not there",
         "absent.png",
         "",
         0,
         EmptyPath::Unmarked,
         {"absent.png missed"}},
        {"a frame whose plist names a missing texture",
         "star",
         "gone-texture.plist",
         1,
         EmptyPath::Unmarked,
         {"gone.png missed"}},
        {"a frame whose plist is missing",
         "star",
         "absent.plist",
         1,
         EmptyPath::Unmarked,
         {"absent.plist missed"}},
        {"a frame whose plist has no metadata",
         "star",
         "bare.plist",
         1,
         EmptyPath::Unmarked,
         {" missed"}},
        {"a frame whose sheet and texture both exist",
         "star",
         "whole.plist",
         1,
         EmptyPath::Unmarked,
         {" missed"}},
        {"an unknown type", "here.png", "", 2, EmptyPath::Unmarked, {" missed"}},
        {"an empty path where the reader skips it", "", "", 0, EmptyPath::Unmarked, {}},
        {"an empty path where the reader marks it", "", "", 0, EmptyPath::Marked, {" missed"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto result = resolve(c.path, c.plist, c.type, c.emptyPath);
        EXPECT_TRUE(result.first.empty());
        EXPECT_EQ(result.second, c.markers);
    }
}

TEST_F(MissingImageMarkerTest, APanelsOptionsMarkAMissingBackgroundImage)
{
    struct Case
    {
        const char* what;
        std::string path;
        std::string plist;
        int type;
        std::vector<std::string> markers;
    };
    // The panel treats an empty path as something to skip. That row also names a missing plist
    // with type 1 and still gets no marker, so the empty path is decided before the plist matters.
    const Case cases[] = {
        {"a type-0 file not there", "absent.png", "", 0, {"absent.png missed"}},
        {"a frame whose plist names a missing texture",
         "star",
         "gone-texture.plist",
         1,
         {"gone.png missed"}},
        {"a frame whose plist is missing", "star", "absent.plist", 1, {"absent.plist missed"}},
        {"a frame whose plist has no metadata", "star", "bare.plist", 1, {" missed"}},
        {"an empty path", "", "absent.plist", 1, {}},
        {"an unknown type", "here.png", "", 2, {" missed"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto result = panelWithImage(c.path, c.plist, c.type);
        // The panel must not record the name of an image it could not load.
        EXPECT_EQ(result.first->getBackGroundImageFileName(), "");
        EXPECT_EQ(result.second, c.markers);
    }
    // The same route with a file that exists, to show that the empty names above come from the
    // missing images and not from the way the options are built.
    const auto found = panelWithImage("here.png", "", 0);
    EXPECT_EQ(found.first->getBackGroundImageFileName(), "here.png");
    EXPECT_TRUE(found.second.empty());
}

TEST_F(MissingImageMarkerTest, ANullWidgetOnlyReportsTheImageUnset)
{
    // With no widget there is nothing to hang a marker on, so the call just returns false, even
    // though the file is missing and EmptyPath asks for marks. The flag shows that the callback is
    // not run either.
    bool called = false;
    EXPECT_FALSE(WidgetReader::loadImageOrMarkMissing(
        nullptr, "absent.png", "", 0, [&](const std::string&, int) { called = true; },
        EmptyPath::Marked));
    EXPECT_FALSE(called);
}

} // namespace
