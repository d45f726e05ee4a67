/*
 * Checks how the image view reader fills a view from JSON, from the binary form of the same
 * options, and from editor XML. The fixture's json and xml helpers wrap short fragments into whole
 * inputs, run the shared reader and return the view, whose sizes and cap insets are then compared.
 * JSON and binary differ in their defaults and in the steps they take, so each has its own test. A
 * view that records its sizes makes the order of the binary steps visible.
 */
#include "kite/editor-support/studio/ImageViewReader.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/ui/ImageView.h"
#include "tests/editor-support/studio/ImageWidgetFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace studio;
using kite::Rect;
using kite::Size;
using kite::test::jsonImage;
using kite::test::labelTexts;
using kite::test::xmlImage;
using kite::ui::ImageView;

namespace {

// An image view that keeps every size it is given, in order.
class RecordingImageView : public ImageView
{
public:
    static RecordingImageView* create()
    {
        // Init runs after construction, so a size it sets would already reach the override below
        // and be recorded.
        auto* view = new RecordingImageView();
        view->init();
        view->autorelease();
        return view;
    }
    void setContentSize(const Size& size) override
    {
        // The size is noted before it is passed on, cut to whole numbers so that steps compare as
        // plain text.
        steps.push_back("size " + std::to_string(int(size.width)) + "x"
                        + std::to_string(int(size.height)));
        ImageView::setContentSize(size);
    }

    std::vector<std::string> steps;
};

class StudioImageViewReaderTest : public kite::test::ImageWidgetFixture
{
protected:
    // The base set-up comes first, as the picture is written through the fixture it prepares.
    void SetUp() override
    {
        ImageWidgetFixture::SetUp();
        reader = ImageViewReader::getInstance();
        ASSERT_NE(reader, nullptr);
        pictures.writeSolidPng("blue.png", 8, 8, 0x0000FFFFu);
    }

    // The options come without their outer braces. Passing a view lets a test choose the state the
    // reader starts from.
    ImageView* json(const std::string& options, bool binary, ImageView* view = nullptr)
    {
        return read<ImageView>(*reader, "{" + options + "}", binary, view);
    }
    ImageView* xml(const std::string& attributes, const std::string& children = "")
    {
        return fromXml<ImageView>(*reader, element("ImageViewObjectData", attributes, children));
    }

    ImageViewReader* reader = nullptr;
};

TEST_F(StudioImageViewReaderTest, RegisteredUnderItsName)
{
    EXPECT_EQ(kite::ObjectFactory::getInstance()->createObject("ImageViewReader"), reader);
}

TEST_F(StudioImageViewReaderTest, JsonSetsTheImageAndItsNineSlicing)
{
    // Nine-slicing is switched on first, so finding it off afterwards proves that the reader wrote
    // the value even though the options hold just a width.
    ImageView* sliced = ImageView::create();
    sliced->setScale9Enabled(true);
    EXPECT_FALSE(json("\"width\":10", false, sliced)->isScale9Enabled())
        << "an absent key turns nine-slicing off";

    ImageView* defaults =
        json(jsonImage("fileNameData", "blue.png") + ",\"scale9Enable\":true", false);
    // The picture is 8 by 8, while the content size falls back to 80 by 80 and the insets to a 1
    // by 1 cap, since the options give none of them.
    EXPECT_EQ(defaults->getVirtualRendererSize(), Size(8, 8));
    EXPECT_EQ(defaults->getContentSize(), Size(80, 80));
    EXPECT_EQ(defaults->getCapInsets(), Rect(0, 0, 1, 1));

    // An image entry whose path is null or absent must load no picture, which shows as a renderer
    // size of 0 by 0, and must not fail.
    for (const std::string& image :
         {std::string("\"fileNameData\":{\"path\":null}"), std::string("\"fileNameData\":{}"),
          jsonImage("fileNameData", "")})
        EXPECT_EQ(json(image, false)->getVirtualRendererSize(), Size(0, 0)) << image;
}

TEST_F(StudioImageViewReaderTest, BinarySetsEachSizeKeyAtOnce)
{
    RecordingImageView* view = RecordingImageView::create();
    view->ignoreContentAdaptWithSize(false);
    view->setContentSize(Size(50, 40));
    // Drops the sizes from the lines above, so the list holds just what the reader sets.
    view->steps.clear();
    // Starting from 50 by 40, the width key gives 120 by 40 and the height key then 120 by 30.
    // Setting both together would never produce the 120 by 40 step.
    json("\"scale9Width\":120,\"scale9Height\":30", true, view);
    // After the common pass, each key at once, keeping the other side.
    const auto first = std::find(view->steps.begin(), view->steps.end(), "size 120x40");
    // Both positions are asserted before the second is read, because reading past the last step
    // would be undefined.
    ASSERT_NE(first, view->steps.end());
    ASSERT_NE(first + 1, view->steps.end());
    EXPECT_EQ(*(first + 1), "size 120x30");

    ImageView* sliced =
        json(jsonImage("fileNameData", "blue.png") + ",\"scale9Enable\":true", true);
    EXPECT_EQ(sliced->getVirtualRendererSize(), Size(8, 8));
    EXPECT_EQ(sliced->getCapInsets(), Rect(0, 0, 0, 0)) << "binary insets start at zero";
}

TEST_F(StudioImageViewReaderTest, EditorElementsBecomeOptionsAndImageViews)
{
    const std::string size = "<Size X=\"30\" Y=\"20\"/>";
    const auto* plain = options<flatbuffers::ImageViewOptions>(
        *reader, element("ImageViewObjectData", "", size + xmlImage("FileData", "blue.png")));
    EXPECT_EQ(plain->scale9Size()->width(), 0.0f) << "a size counts only when nine-sliced";
    EXPECT_EQ(plain->fileNameData()->path()->str(), "blue.png");

    // The Y origin and the height are left out and become 0, which gives the insets 1, 0, 2, 0.
    // The Size element now serves as the nine-slice size.
    ImageView* sliced = xml("Scale9Enable=\"True\" Scale9OriginX=\"1\" Scale9Width=\"2\"",
                            size + xmlImage("FileData", "blue.png"));
    EXPECT_TRUE(sliced->isScale9Enabled());
    EXPECT_EQ(sliced->getContentSize(), Size(30, 20));
    EXPECT_EQ(sliced->getCapInsets(), Rect(1, 0, 2, 0));
    EXPECT_EQ(sliced->getVirtualRendererSize(), Size(8, 8));

    // Without nine-slicing the same element still sizes the view, through the options common to
    // widgets.
    ImageView* unsized = xml("", size + xmlImage("FileData", "blue.png"));
    EXPECT_EQ(unsized->getContentSize(), Size(30, 20)) << "the common size";

    const std::string sheet = xmlImage("FileData", "star.png", "MarkedSubImage", "sheet.plist");
    // The options are not looked at, since the conversion is run for its side effect of listing
    // the sprite sheet. The plain pictures converted earlier in this test added no entry.
    options<flatbuffers::ImageViewOptions>(*reader, element("ImageViewObjectData", "", sheet));
    EXPECT_EQ(listedSheets(), std::vector<std::string>{"sheet.plist"});
}

TEST_F(StudioImageViewReaderTest, AnUnsetImageAddsNoLabelAndAMissingOneDoes)
{
    EXPECT_TRUE(labelTexts(xml("", xmlImage("FileData", ""))).empty());
    EXPECT_TRUE(labelTexts(xml("")).empty());
    // A path that is given but cannot be found is reported on the view by a label, unlike an image
    // element that is left out.
    EXPECT_EQ(labelTexts(xml("", xmlImage("FileData", "gone.png"))),
              std::vector<std::string>{"gone.png missed"});
}

} // namespace
