#include "kite/runtime/ObjectFactory.h"
#include "kite/text/Label.h"
#include "kite/ui/TextAtlas.h"
#include "kite/ui/TextBMFont.h"
#include "tests/ui/WidgetScreenSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace kite;
using namespace kite::test;
using namespace kite::ui;

namespace {

constexpr std::uint32_t kCellGreen = 0x00FF00FFu;
constexpr std::uint32_t kCellBlue = 0x0000FFFFu;
constexpr std::uint32_t kCellWhite = 0xFFFFFFFFu;

// "digits.png": four 8 x 8 cells, red, green, blue and white, for the characters "0" to "3";
// "pixel.fnt": a bitmap font whose "h" and "i" are white 10 x 20 blocks advancing 10.
class TextAtlasAndBMFontTest : public WidgetScreenFixture
{
protected:
    void SetUp() override
    {
        WidgetScreenFixture::SetUp();
        pictures.writePng("digits.png", 32, 8, [](int x, int) {
            const std::uint32_t cells[] = {kOpaqueRed, kCellGreen, kCellBlue, kCellWhite};
            return cells[x / 8];
        });
        pictures.writeSolidPng("pixel.png", 32, 32, kCellWhite);
        pictures.writeText("pixel.fnt",
                           "info face=\"Pixel\" size=20\n"
                           "common lineHeight=20 base=16 scaleW=32 scaleH=32 pages=1\n"
                           "page id=0 file=\"pixel.png\"\n"
                           "chars count=2\n"
                           "char id=104 x=0 y=0 width=10 height=20 xoffset=0 yoffset=0 xadvance=10 "
                           "page=0\n"
                           "char id=105 x=0 y=0 width=10 height=20 xoffset=0 yoffset=0 xadvance=10 "
                           "page=0\n");
    }

    Widget* centred(Widget* widget)
    {
        widget->setPosition(Vec2(32, 24));
        scene->addChild(widget);
        stepFrames(1);
        return widget;
    }
};

} // namespace

TEST_F(TextAtlasAndBMFontTest, AnAtlasTextShowsItsCellsInCharacterOrder)
{
    auto* text =
        static_cast<TextAtlas*>(centred(TextAtlas::create("0123", "digits.png", 8, 8, "0")));
    EXPECT_EQ(text->getDescription(), "TextAtlas");
    EXPECT_EQ(text->getContentSize(), Size(32, 8));
    EXPECT_EQ(text->getStringLength(), 4);
    const std::uint32_t expected[] = {kOpaqueRed, kCellGreen, kCellBlue, kCellWhite};
    for (int cell = 0; cell < 4; ++cell)
        EXPECT_EQ(readPixelRGBA(20 + cell * 8, 24), expected[cell]) << cell;
}

TEST_F(TextAtlasAndBMFontTest, AnEmptyStartCharacterMapStartsTheMapAtCharacterZero)
{
    // 64 cells; only cell 48, the one "0" falls on when the map starts at character 0, is green.
    pictures.writePng("wide.png", 512, 8,
                      [](int x, int) { return x / 8 == 48 ? kCellGreen : kOpaqueRed; });
    centred(TextAtlas::create("0", "wide.png", 8, 8, ""));
    EXPECT_EQ(centrePixel(), kCellGreen);
}

TEST_F(TextAtlasAndBMFontTest, ABitmapFontTextKeepsItsStringButSizesOnlyOnceItHasAFont)
{
    TextBMFont* text = TextBMFont::create();
    EXPECT_EQ(text->getDescription(), "TextBMFont");
    text->setString("hi");
    EXPECT_EQ(text->getString(), "hi");
    EXPECT_EQ(text->getContentSize(), Size::ZERO);
    text->setFntFile("");
    EXPECT_EQ(text->getContentSize(), Size::ZERO);
    text->setFntFile("pixel.fnt");
    EXPECT_EQ(text->getContentSize(), Size(20, 20));
    centred(text);
    EXPECT_TRUE(isNearRGB(centrePixel(), 255, 255, 255));
}

TEST_F(TextAtlasAndBMFontTest, ACustomSizeStretchesTheLabelExactlyUnlessItShowsNothing)
{
    struct Case
    {
        std::function<Widget*()> make;
        Size natural;
        float scaleX, scaleY;
    };
    const Case cases[] = {
        {[] { return TextAtlas::create("01", "digits.png", 8, 8, "0"); }, Size(16, 8), 40.0f / 16,
         30.0f / 8},
        {[] { return TextBMFont::create("hi", "pixel.fnt"); }, Size(20, 20), 2, 1.5f},
        {[] { return TextAtlas::create(); }, Size::ZERO, 1, 1},
        {[] { return TextBMFont::create(); }, Size::ZERO, 1, 1},
    };
    for (const Case& c : cases)
    {
        Widget* widget = c.make();
        SCOPED_TRACE(widget->getDescription());
        Node* label = widget->getVirtualRenderer();
        EXPECT_EQ(label->getContentSize(), c.natural);
        widget->ignoreContentAdaptWithSize(false);
        widget->setContentSize(Size(40, 30));
        centred(widget);
        EXPECT_FLOAT_EQ(label->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(label->getScaleY(), c.scaleY);
        widget->removeFromParent();
    }
}

TEST_F(TextAtlasAndBMFontTest, TextsTakeTouchesOnlyOnceTouchIsEnabled)
{
    const std::function<Widget*()> makers[] = {
        [] { return TextAtlas::create("0123", "digits.png", 8, 8, "0"); },
        [] { return TextBMFont::create("hi", "pixel.fnt"); },
    };
    for (const auto& make : makers)
    {
        Widget* widget = make();
        SCOPED_TRACE(widget->getDescription());
        std::vector<std::string> log;
        widget->addTouchEventListener([&log](Ref*, Widget::TouchEventType type) {
            log.push_back(type == Widget::TouchEventType::BEGAN ? "began" : "other");
            if (type == Widget::TouchEventType::ENDED)
                log.back() = "ended";
        });
        widget->addClickEventListener([&log](Ref*) { log.push_back("click"); });
        centred(widget);
        tap(32, 24);
        EXPECT_TRUE(log.empty());
        widget->setTouchEnabled(true);
        tap(32, 24);
        EXPECT_EQ(log, (std::vector<std::string>{"began", "ended", "click"}));
        widget->removeFromParent();
    }
}

TEST_F(TextAtlasAndBMFontTest, TheObjectFactoryMakesEachValueWidgetByItsName)
{
    for (const char* name :
         {"CheckBox", "Slider", "LoadingBar", "TextField", "TextAtlas", "TextBMFont"})
    {
        auto* widget = dynamic_cast<Widget*>(ObjectFactory::getInstance()->createObject(name));
        ASSERT_NE(widget, nullptr) << name;
        EXPECT_EQ(widget->getDescription(), name);
    }
}
