/*
 * Reads loading bars through the one shared reader from JSON options, from their binary twins and
 * from the editor's XML elements, which become flatbuffer options first. json() starts from a bar
 * with unusual values, so a test can see whether an absent key keeps them or replaces them. xml()
 * leaves the making of the bar to the reader. Images are checked by the width of the bar's
 * renderer, by the texts of missing-image labels and by the list of sheets used.
 */
#include "kite/editor-support/studio/LoadingBarReader.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/ui/LoadingBar.h"
#include "tests/editor-support/studio/ImageWidgetFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace studio;
using kite::Rect;
using kite::Size;
using kite::test::imageWidth;
using kite::test::jsonImage;
using kite::test::labelTexts;
using kite::test::xmlImage;
using kite::ui::LoadingBar;

namespace {

class StudioLoadingBarReaderTest : public kite::test::ImageWidgetFixture
{
protected:
    void SetUp() override
    {
        ImageWidgetFixture::SetUp();
        reader = LoadingBarReader::getInstance();
        // A fatal failure in SetUp also keeps the test body from running, so the tests can use the
        // reader without checking it.
        ASSERT_NE(reader, nullptr);
        // The width of 16 is what the image checks look for in the bar's renderer.
        pictures.writeSolidPng("fill.png", 16, 4, 0x00FF00FFu);
    }

    // A bar of 30 x 20 at 37.5 %, filling from the right, read from the options.
    LoadingBar* json(const std::string& options, bool binary)
    {
        // Following the image's size is switched off before the size is set, and the options
        // repeat ignoreSize false, so that 30 x 20 is the bar's own size and not its picture's.
        LoadingBar* bar = LoadingBar::create();
        bar->ignoreContentAdaptWithSize(false);
        bar->setContentSize(Size(30, 20));
        bar->setPercent(37.5f);
        bar->setDirection(LoadingBar::Direction::RIGHT);
        // The options are appended after ignoreSize, so a non-empty string must begin with a
        // comma.
        return read<LoadingBar>(*reader, "{\"ignoreSize\":false" + options + "}", binary, bar);
    }
    LoadingBar* xml(const std::string& attributes, const std::string& children = "")
    {
        return fromXml<LoadingBar>(*reader, element("LoadingBarObjectData", attributes, children));
    }

    LoadingBarReader* reader = nullptr;
};

TEST_F(StudioLoadingBarReaderTest, RegisteredUnderItsName)
{
    EXPECT_EQ(kite::ObjectFactory::getInstance()->createObject("LoadingBarReader"), reader);
}

TEST_F(StudioLoadingBarReaderTest, AbsentKeysTakeEachFormsOwnDefaults)
{
    struct Case
    {
        const char* what;
        bool binary;
        std::string options;
        float percent;
        LoadingBar::Direction direction;
        Size size;
        Rect insets;
    };
    // Cap insets hold only on an image they fit.
    const std::string image = "," + jsonImage("textureData", "fill.png");
    // JSON replaces what the bar had: a bare read gives 100 percent, LEFT and 0 x 0. Binary keeps
    // RIGHT and 30 x 20, and the bar's 37.5 ends as 37. Absent insets differ too: JSON uses
    // 0,0,1,1, while binary takes the missing ones as 0 and so gives 2,0,0,0.
    const Case cases[] = {
        {"json bare", false, "", 100, LoadingBar::Direction::LEFT, Size(0, 0), Rect(0, 0, 0, 0)},
        {"json nine-sliced", false, image + ",\"scale9Enable\":true,\"width\":40,\"height\":8", 100,
         LoadingBar::Direction::LEFT, Size(40, 8), Rect(0, 0, 1, 1)},
        {"json given", false, ",\"percent\":20,\"direction\":1", 20, LoadingBar::Direction::RIGHT,
         Size(0, 0), Rect(0, 0, 0, 0)},
        {"binary bare", true, "", 37, LoadingBar::Direction::RIGHT, Size(30, 20), Rect(0, 0, 0, 0)},
        {"binary nine-sliced", true,
         image + ",\"scale9Enable\":true,\"capInsetsX\":2,\"percent\":60", 60,
         LoadingBar::Direction::RIGHT, Size(30, 20), Rect(2, 0, 0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LoadingBar* bar = json(c.options, c.binary);
        EXPECT_EQ(bar->getPercent(), c.percent);
        EXPECT_EQ(bar->getDirection(), c.direction);
        EXPECT_EQ(bar->getContentSize(), c.size);
        EXPECT_EQ(bar->getCapInsets(), c.insets);
    }
    // The image itself loads the same way in both forms, without nine-slicing.
    for (bool binary : {false, true})
        EXPECT_EQ(
            imageWidth(json("," + jsonImage("textureData", "fill.png"), binary)->getBarRenderer()),
            16.0f);
}

TEST_F(StudioLoadingBarReaderTest, EditorDirectionPercentAndImage)
{
    struct Case
    {
        const char* attributes;
        LoadingBar::Direction direction;
        float percent;
    };
    // The direction is matched by exact case: an absent type or Left_To_Right gives LEFT, while
    // left_to_right falls to RIGHT like a different word. An absent ProgressInfo gives 80, but a
    // written 0 is kept and not taken for absent.
    const Case cases[] = {
        {"", LoadingBar::Direction::LEFT, 80},
        {"ProgressType=\"Left_To_Right\" ProgressInfo=\"30\"", LoadingBar::Direction::LEFT, 30},
        {"ProgressType=\"left_to_right\"", LoadingBar::Direction::RIGHT, 80},
        {"ProgressType=\"Right_To_Left\" ProgressInfo=\"0\"", LoadingBar::Direction::RIGHT, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        LoadingBar* bar = xml(c.attributes);
        EXPECT_EQ(bar->getDirection(), c.direction);
        EXPECT_EQ(bar->getPercent(), c.percent);
    }
    // FlatBuffers leaves out a scalar equal to its schema default, so the absent field shows that
    // the 80 comes from the schema. The cast is there because generated tables do not expose their
    // Table base.
    const auto* bare =
        options<flatbuffers::LoadingBarOptions>(*reader, element("LoadingBarObjectData", ""));
    EXPECT_FALSE(reinterpret_cast<const flatbuffers::Table*>(bare)->CheckField(
        flatbuffers::LoadingBarOptions::VT_PERCENT))
        << "80 is the default and is not stored";

    // An empty path is skipped without a label, a path with no file behind it leaves a label
    // naming the file, and a real file is loaded.
    EXPECT_TRUE(labelTexts(xml("", xmlImage("ImageFileData", ""))).empty());
    EXPECT_EQ(labelTexts(xml("", xmlImage("ImageFileData", "gone.png"))),
              std::vector<std::string>{"gone.png missed"});
    EXPECT_EQ(imageWidth(xml("", xmlImage("ImageFileData", "fill.png"))->getBarRenderer()), 16.0f);
    // The returned options are ignored. What counts is that building them from an image inside a
    // sheet puts that sheet on the list checked next.
    options<flatbuffers::LoadingBarOptions>(
        *reader, element("LoadingBarObjectData", "",
                         xmlImage("ImageFileData", "f.png", "MarkedSubImage", "bars.plist")));
    EXPECT_EQ(listedSheets(), std::vector<std::string>{"bars.plist"});
}

} // namespace
