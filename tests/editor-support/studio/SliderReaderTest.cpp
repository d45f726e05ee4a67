/*
 * Checks how one SliderReader fills a slider from JSON, from binary JSON and from the editor's XML
 * elements. For the two JSON forms a slider is given known values first and then read into, so a
 * value the reader set can be told from one it left alone. For XML the tests look at the options
 * table, at the slider made from it, or at the sprite sheets listed while the table was built. The
 * pictures have different widths, so a width tells which image a part of the slider received.
 */
#include "kite/editor-support/studio/SliderReader.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/ui/Slider.h"
#include "tests/editor-support/studio/ImageWidgetFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace studio;
using kite::Size;
using kite::test::imageWidth;
using kite::test::jsonImage;
using kite::test::labelTexts;
using kite::test::xmlImage;
using kite::ui::Slider;

namespace {

class StudioSliderReaderTest : public kite::test::ImageWidgetFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the pictures below are written through it. The bar
        // is 16 wide and the ball 6, which is how the image checks tell them apart.
        ImageWidgetFixture::SetUp();
        reader = SliderReader::getInstance();
        ASSERT_NE(reader, nullptr);
        pictures.writeSolidPng("bar.png", 16, 4, 0x404040FFu);
        pictures.writeSolidPng("ball.png", 6, 6, 0xFFFFFFFFu);
    }

    // A slider of 60 x 10 at 40 % that keeps its size, read from the options.
    Slider* json(const std::string& options, bool binary)
    {
        Slider* slider = Slider::create();
        slider->ignoreContentAdaptWithSize(false);
        slider->setPercent(40);
        // The options text is pasted straight after the height, so it must be empty or begin with
        // a comma. A percent of 40 in the result means the reader left the slider's own value
        // alone.
        return read<Slider>(*reader,
                            "{\"ignoreSize\":false,\"width\":60,\"height\":10" + options + "}",
                            binary, slider);
    }
    Slider* xml(const std::string& attributes, const std::string& children = "")
    {
        return fromXml<Slider>(*reader, element("SliderObjectData", attributes, children));
    }

    SliderReader* reader = nullptr;
};

TEST_F(StudioSliderReaderTest, RegisteredUnderItsName)
{
    EXPECT_EQ(kite::ObjectFactory::getInstance()->createObject("SliderReader"), reader);
}

TEST_F(StudioSliderReaderTest, PercentLengthAndImagesByForm)
{
    struct Case
    {
        const char* what;
        bool binary;
        std::string options;
        int percent;
        Size size;
    };
    // JSON replaces an absent percent with 0 and an absent length with 290, and uses the length
    // only with nine-slicing. Binary JSON leaves an absent percent at the 40 set beforehand.
    const Case cases[] = {
        {"json without percent or length", false, ",\"scale9Enable\":true", 0, Size(290, 10)},
        {"json length", false, ",\"scale9Enable\":true,\"length\":100,\"percent\":70", 70,
         Size(100, 10)},
        {"json length without nine-slicing", false, ",\"length\":100", 0, Size(60, 10)},
        // Binary JSON sizes the bar by its length before the common size is set again, last.
        {"binary without percent keeps the slider's", true, "", 40, Size(60, 10)},
        {"binary length without nine-slicing", true, ",\"length\":100,\"percent\":70", 70,
         Size(60, 10)},
        {"binary length", true, ",\"scale9Enable\":true,\"length\":100", 40, Size(60, 10)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Slider* slider = json(c.options, c.binary);
        EXPECT_EQ(slider->getPercent(), c.percent);
        EXPECT_EQ(slider->getContentSize(), c.size);
    }
    for (bool binary : {false, true})
    {
        SCOPED_TRACE(binary ? "binary images" : "json images");
        Slider* slider = json("," + jsonImage("barFileNameData", "bar.png") + ","
                                  + jsonImage("ballNormalData", "ball.png"),
                              binary);
        // Only the bar and the normal ball were named, so the pressed ball and the progress bar
        // must still have no image, which shows as width 0.
        EXPECT_EQ(imageWidth(slider->getBarRenderer()), 16.0f);
        EXPECT_EQ(imageWidth(slider->getBallNormalRenderer()), 6.0f);
        EXPECT_EQ(imageWidth(slider->getBallPressedRenderer()), 0.0f);
        EXPECT_EQ(imageWidth(slider->getProgressBarRenderer()), 0.0f);
    }
}

TEST_F(StudioSliderReaderTest, EditorPercentDisplayStateAndImages)
{
    const auto* bare =
        options<flatbuffers::SliderOptions>(*reader, element("SliderObjectData", ""));
    EXPECT_EQ(bare->percent(), 0) << "the builder starts at 0, which the table must store";
    EXPECT_EQ(xml("")->getPercent(), 0);
    EXPECT_EQ(xml("PercentInfo=\"30\"")->getPercent(), 30);

    // One attribute drives two states: "False" makes the slider neither bright nor enabled, while
    // a missing attribute leaves it enabled.
    Slider* off = xml("DisplayState=\"False\"");
    EXPECT_FALSE(off->isBright());
    EXPECT_FALSE(off->isEnabled());
    EXPECT_TRUE(xml("")->isEnabled());

    Slider* unset =
        xml("", xmlImage("BackGroundData", "bar.png") + xmlImage("BallNormalData", "")
                    + xmlImage("BallPressedData", "") + xmlImage("BallDisabledData", ""));
    EXPECT_TRUE(labelTexts(unset).empty()) << "balls left unset are not marked";
    EXPECT_EQ(imageWidth(unset->getBarRenderer()), 16.0f);
    EXPECT_EQ(imageWidth(unset->getBallNormalRenderer()), 0.0f);

    // A picture that is named but not there is marked with a label, unlike a ball whose path is
    // empty.
    EXPECT_EQ(labelTexts(xml("", xmlImage("ProgressBarData", "gone.png"))),
              std::vector<std::string>{"gone.png missed"});
    // The returned table is ignored, as building it is what puts the sheet on the list. No slider
    // is made here.
    options<flatbuffers::SliderOptions>(
        *reader, element("SliderObjectData", "",
                         xmlImage("BallPressedData", "b.png", "MarkedSubImage", "balls.plist")));
    EXPECT_EQ(listedSheets(), std::vector<std::string>{"balls.plist"});
}

} // namespace
