/*
 * Lays out rich texts made of text, image and custom-node elements and checks the nodes that come
 * out: their strings, positions, colours and drawn pixels. Tests append elements, then call a
 * helper that formats at once and returns the placed nodes in order. A rich text as created stays
 * on one row, while one from the wrapping helper breaks at a given width. Changes to the element
 * list mark the layout stale until the next format, and several tests check which calls do so.
 */
#include "kite/platform/linux/DeviceText.h"
#include "kite/scene/Sprite.h"
#include "kite/text/Label.h"
#include "kite/ui/RichElementCustomNode.h"
#include "kite/ui/RichElementImage.h"
#include "kite/ui/RichElementText.h"
#include "kite/ui/RichText.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SystemFonts.h"
#include "tests/ui/WidgetScreenSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kite::test {
namespace {

using ui::RichElementCustomNode;
using ui::RichElementImage;
using ui::RichElementText;
using ui::RichText;
using ui::Widget;

// In a monospaced face each character has the same advance, so the tests can work out exactly how
// many fit in a row.
const char* const kMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
const Color3B kRed(255, 0, 0);
const Color3B kGreen(0, 255, 0);
const Color3B kBlue(0, 0, 255);

class RichTextTest : public WidgetScreenFixture
{
protected:
    // The font may be a file path or a system family name; both kinds are passed through here.
    static RichElementText* text(const std::string& content, const Color3B& colour = kRed,
                                 const char* font = kDejaVuSans, float size = 12)
    {
        return RichElementText::create(0, colour, 255, content, font, size);
    }

    // The laid-out renderers in the order they were placed.
    static std::vector<Node*> renderers(RichText* richText)
    {
        // Formats immediately so that no frame is needed. The returned vector holds plain pointers
        // and keeps no node alive, so use them only while the container still has them.
        richText->formatText();
        const auto& children = richText->getRenderersContainer()->getChildren();
        return std::vector<Node*>(children.begin(), children.end());
    }

    // A node of another kind yields a marker string, so a wrong node fails the comparison with a
    // readable message and no null pointer is followed.
    static std::string labelText(Node* node)
    {
        auto* label = dynamic_cast<Label*>(node);
        return label ? label->getString() : std::string("<not a label>");
    }

    // A rich text that wraps into `width` x 100.
    static RichText* wrapping(float width)
    {
        // Turning off the adaptation to content is what makes the text wrap; the size set next
        // then gives the row width.
        RichText* richText = RichText::create();
        richText->ignoreContentAdaptWithSize(false);
        richText->setContentSize(Size(width, 100));
        return richText;
    }
};

TEST_F(RichTextTest, OneRowTakesTheTotalWidthAndTheLargestHeight)
{
    pictures.writeSolidPng("square.png", 8, 8, 0x0000FFFFu);
    Node* tall = Node::create();
    tall->setContentSize(Size(5, 30));
    RichText* richText = RichText::create();
    richText->pushBackElement(text("AB"));
    richText->pushBackElement(RichElementImage::create(0, kGreen, 255, "square.png"));
    richText->pushBackElement(RichElementCustomNode::create(0, kBlue, 255, tall));

    const std::vector<Node*> placed = renderers(richText);
    ASSERT_EQ(placed.size(), 3u);
    const float textWidth = placed[0]->getContentSize().width;
    EXPECT_FLOAT_EQ(placed[1]->getPosition().x, textWidth);
    EXPECT_FLOAT_EQ(placed[2]->getPosition().x, textWidth + 8);
    // Widths add up along the row, while the height is that of the tallest element, here the
    // custom node's 30.
    EXPECT_EQ(richText->getContentSize(), Size(textWidth + 8 + 5, 30));
    EXPECT_EQ(richText->getDescription(), "RichText");
    EXPECT_FALSE(richText->isFormatDirty());
}

TEST_F(RichTextTest, AnOverflowingTextKeepsTheShareOfItsCharactersThatFits)
{
    const std::string thirty = "abcdefghijklmnopqrstuvwxyz0123";
    const float advance = Label::createWithTTF(thirty, kMono, 12)->getContentSize().width / 30;
    // The row is 20.5 characters wide, so the text overflows by 9.5 of 30 and the share kept is 30
    // x (1 - 9.5 / 30) = 20.5, cut to 20. The half character keeps the result well away from a
    // rounding edge.
    RichText* richText = wrapping(20.5f * advance);
    richText->pushBackElement(text(thirty, kRed, kMono));

    const std::vector<Node*> placed = renderers(richText);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(labelText(placed[0]), thirty.substr(0, 20));
    EXPECT_EQ(labelText(placed[1]), thirty.substr(20));
    EXPECT_FLOAT_EQ(placed[1]->getPosition().x, 0);
    // The y axis points up, so a smaller y means a lower row.
    EXPECT_LT(placed[1]->getPosition().y, placed[0]->getPosition().y);
}

// A share that comes out whole is kept whole: 30 characters 300 wide in a row of 200 keep
// 30 x (-100 / 300 + 1) = 20 on the first row, and 180 wide in a row of 60 keep 10.
TEST_F(RichTextTest, AWholeShareOfTheCharactersIsKeptExactly)
{
    const std::string thirty = "abcdefghijklmnopqrstuvwxyz0123";
    const struct
    {
        float fontSize, labelWidth, rowWidth;
        size_t kept;
    } cases[] = {{16, 300, 200, 20}, {10, 180, 60, 10}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.rowWidth);
        // The cases rely on exact label widths, 10 per character at size 16 and 6 at size 10. If
        // the font measured otherwise, the expected shares would not hold, so the test stops here.
        ASSERT_EQ(Label::createWithTTF(thirty, kMono, c.fontSize)->getContentSize().width,
                  c.labelWidth);
        RichText* richText = wrapping(c.rowWidth);
        richText->pushBackElement(text(thirty, kRed, kMono, c.fontSize));
        const std::vector<Node*> placed = renderers(richText);
        // The number of rows differs by case: 300 in 200 needs two, while 180 in 60 keeps 10
        // characters a row and needs three.
        ASSERT_GE(placed.size(), 2u);
        EXPECT_EQ(labelText(placed[0]), thirty.substr(0, c.kept));
    }
}

// Every element once asked fontconfig for its face on every layout: a rich text of thousands of
// system-font elements took seconds to lay out.
TEST_F(RichTextTest, SystemFontElementsLookTheirFaceUpOncePerFamily)
{
    DeviceText::setMaxRememberedFamilies(DeviceText::kDefaultRememberedFamilies);
    // The count is static, so the test compares readings. Expecting exactly 2 also means that
    // neither family may be remembered from earlier when this reading is taken.
    const uint64_t before = DeviceText::fontLookups();
    RichText* richText = RichText::create();
    for (int i = 0; i < 400; ++i)
        richText->pushBackElement(text("a", kRed, i % 2 ? "DejaVu Sans" : "DejaVu Serif"));
    EXPECT_EQ(renderers(richText).size(), 400u);
    // Removing an element forces a second layout of the 399 that remain, and that one must add no
    // lookups: 2 in total for 400 elements alternating between two families.
    richText->removeElement(0);
    EXPECT_EQ(renderers(richText).size(), 399u);
    EXPECT_EQ(DeviceText::fontLookups() - before, 2u);
}

// A system-font text element lost its trailing space: "Hi " then "there" read "Hithere" and laid out
// narrower than "Hi there". Split or whole, the row is as wide, with a system or a TrueType font.
TEST_F(RichTextTest, ATextElementKeepsItsTrailingSpaceWithEitherKindOfFont)
{
    for (const char* font : {"DejaVu Sans", kDejaVuSans})
    {
        SCOPED_TRACE(font);
        RichText* split = RichText::create();
        split->pushBackElement(text("Hi ", kRed, font, 24));
        split->pushBackElement(text("there", kGreen, font, 24));
        RichText* whole = RichText::create();
        whole->pushBackElement(text("Hi there", kRed, font, 24));
        const std::vector<Node*> runs = renderers(split);
        renderers(whole);
        ASSERT_EQ(runs.size(), 2u);
        const float hi = static_cast<Label*>(runs[0])->getContentSize().width;
        // A leading slash tells a font file's path from a family name and picks the matching label
        // factory, so the width without the space comes from the same kind of font.
        const float bare =
            font[0] == '/' ? Label::createWithTTF("Hi", font, 24)->getContentSize().width
                           : Label::createWithSystemFont("Hi", font, 24)->getContentSize().width;
        // The margin of 3 makes sure that a real space is measured and not a rounding difference.
        EXPECT_GT(hi, bare + 3) << "the space counts in the first run";
        EXPECT_FLOAT_EQ(runs[1]->getPosition().x, hi);
        EXPECT_NEAR(split->getContentSize().width, whole->getContentSize().width, 1.0f);
    }
}

// A text after an over-wide image once vanished, and a row narrower than one character made the
// format loop for ever.
TEST_F(RichTextTest, EveryCharacterIsPlacedAfterAnOverWideImageAndOnAZeroWidth)
{
    // The image is 250 wide in a row of 200, yet it is still placed on the first row; the text
    // then starts a new row at x 0.
    pictures.writeSolidPng("wide.png", 250, 10, 0xFF0000FFu);
    RichText* afterImage = wrapping(200);
    afterImage->pushBackElement(RichElementImage::create(0, kRed, 255, "wide.png"));
    afterImage->pushBackElement(text("tail"));
    const std::vector<Node*> placed = renderers(afterImage);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(labelText(placed[1]), "tail");
    EXPECT_FLOAT_EQ(placed[1]->getPosition().x, 0);
    EXPECT_LT(placed[1]->getPosition().y, placed[0]->getPosition().y);

    RichText* zeroWidth = wrapping(0);
    zeroWidth->pushBackElement(text("wrap"));
    const std::vector<Node*> characters = renderers(zeroWidth);
    // Nothing fits in a width of 0, so each row takes one character regardless, which is what lets
    // the format end: four characters, four rows.
    ASSERT_EQ(characters.size(), 4u);
    for (size_t i = 0; i < characters.size(); ++i)
    {
        EXPECT_EQ(labelText(characters[i]), std::string(1, "wrap"[i]));
        EXPECT_FLOAT_EQ(characters[i]->getPosition().x, 0);
        if (i > 0)
            EXPECT_LT(characters[i]->getPosition().y, characters[i - 1]->getPosition().y);
    }
}

TEST_F(RichTextTest, VerticalSpaceTakesEffectAtTheNextFormat)
{
    // A width of 0 puts "a" and "b" on separate rows, giving two heights to compare.
    RichText* richText = wrapping(0);
    richText->pushBackElement(text("ab"));
    const std::vector<Node*> before = renderers(richText);
    // The heights are copied out now because a later format may replace the nodes they were read
    // from.
    const float firstY = before[0]->getPosition().y;
    const float secondY = before[1]->getPosition().y;

    // Setting the space does not mark the layout stale, so the format on the next line keeps the
    // old positions.
    richText->setVerticalSpace(10);
    EXPECT_FLOAT_EQ(renderers(richText)[0]->getPosition().y, firstY);

    // Removing an element that is not there changes nothing but the need for a format.
    richText->removeElement(text("absent"));
    EXPECT_TRUE(richText->isFormatDirty());
    EXPECT_EQ(richText->getElements().size(), 1u);
    const std::vector<Node*> after = renderers(richText);
    // The space is added above every row, the first included, so it accumulates: the first row
    // drops by 10 and the second by 20.
    EXPECT_FLOAT_EQ(after[0]->getPosition().y, firstY - 10);
    EXPECT_FLOAT_EQ(after[1]->getPosition().y, secondY - 20);
}

TEST_F(RichTextTest, BadIndicesAndMissingElementsAreRefusedWithALogLine)
{
    RichText* richText = RichText::create();
    richText->pushBackElement(text("a"));
    richText->pushBackElement(text("b"));
    // Formatting first clears the stale flag, so each refused call below can be shown to leave it
    // clear.
    richText->formatText();
    const struct
    {
        const char* what;
        std::function<void()> call;
    } refused[] = {
        {"insert past the end", [&] { richText->insertElement(text("c"), 3); }},
        {"insert before the start", [&] { richText->insertElement(text("c"), -1); }},
        {"insert nothing", [&] { richText->insertElement(nullptr, 0); }},
        {"append nothing", [&] { richText->pushBackElement(nullptr); }},
        {"remove past the end", [&] { richText->removeElement(2); }},
    };
    for (const auto& call : refused)
    {
        // A fresh capture for each call ties the logged text to that call alone.
        LogCapture log;
        call.call();
        EXPECT_NE(log.text(), "") << call.what;
        EXPECT_EQ(richText->getElements().size(), 2u) << call.what;
        EXPECT_FALSE(richText->isFormatDirty()) << call.what;
    }
    EXPECT_EQ(RichElementCustomNode::create(0, kRed, 255, nullptr), nullptr);

    // An index equal to the size is accepted and appends: a, b becomes a, b, c, and removing index
    // 0 leaves b, c.
    richText->insertElement(text("c"), 2);
    richText->removeElement(0);
    ASSERT_EQ(richText->getElements().size(), 2u);
    EXPECT_EQ(static_cast<RichElementText*>(richText->getElements().at(1))->getText(), "c");
}

TEST_F(RichTextTest, ImagesTakeTheElementColourOnlyOnOneRow)
{
    pictures.writeSolidPng("square.png", 8, 8, 0xFFFFFFFFu);
    for (bool oneRow : {true, false})
    {
        RichText* richText = oneRow ? RichText::create() : wrapping(100);
        richText->pushBackElement(RichElementImage::create(0, kGreen, 128, "square.png"));
        // An image that cannot be loaded produces no node, so the text that follows it becomes the
        // second one placed.
        richText->pushBackElement(RichElementImage::create(0, kGreen, 128, "missing.png"));
        richText->pushBackElement(text("x", kBlue));
        const std::vector<Node*> placed = renderers(richText);
        ASSERT_EQ(placed.size(), 2u) << "the missing image is left out";
        // On one row the image takes the element's green and opacity 128; when wrapping it stays
        // white and fully opaque. Text takes its colour either way.
        EXPECT_EQ(placed[0]->getColor(), oneRow ? kGreen : Color3B::WHITE);
        EXPECT_EQ(placed[0]->getOpacity(), oneRow ? 128 : 255);
        EXPECT_EQ(placed[1]->getColor(), kBlue);
    }
}

TEST_F(RichTextTest, RunsDrawInTheirColoursInOrderAndSitOnTheRowsLowerEdge)
{
    pictures.writeSolidPng("blue.png", 8, 8, 0x0000FFFFu);
    RichText* richText = RichText::create();
    richText->pushBackElement(text("AB", kRed, kDejaVuSans, 16));
    richText->pushBackElement(text("CD", kGreen, kDejaVuSans, 16));
    richText->pushBackElement(RichElementImage::create(0, Color3B::WHITE, 255, "blue.png"));
    richText->setAnchorPoint(Vec2::ZERO);
    richText->setPosition(Vec2(2, 10));
    scene->addChild(richText);
    stepFrames(1);

    // The first column in which each colour shows.
    int firstRed = -1, firstGreen = -1, firstBlue = -1;
    // The frame is stored row by row, hence y * 64 + x. Scanning column by column from the left
    // makes the first hit of a colour its smallest x.
    const std::vector<std::uint32_t> frame = readFrameRGBA(64, 48);
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 48; ++y)
        {
            const std::uint32_t pixel = frame[y * 64 + x];
            // Glyph edges are smoothed and blend with the background, so text colours get a
            // tolerance of 60, while the flat image needs only 8.
            if (firstRed < 0 && isNearRGB(pixel, 255, 0, 0, 60))
                firstRed = x;
            if (firstGreen < 0 && isNearRGB(pixel, 0, 255, 0, 60))
                firstGreen = x;
            if (firstBlue < 0 && isNearRGB(pixel, 0, 0, 255, 8))
                firstBlue = x;
        }
    // Anchored at its lower left corner, the text starts there.
    EXPECT_GE(firstRed, 2);
    // The text starts at x 2, and up to 3 more columns are allowed for the blank space before the
    // first glyph. A colour that never showed would still be -1 and fail one of these comparisons.
    EXPECT_LE(firstRed, 5);
    EXPECT_LT(firstRed, firstGreen);
    EXPECT_LT(firstGreen, firstBlue);

    pictures.writeSolidPng("tall.png", 8, 20, 0x0000FFFFu);
    RichText* wrapped = wrapping(60);
    wrapped->pushBackElement(text("a", kRed, kDejaVuSans, 8));
    wrapped->pushBackElement(RichElementImage::create(0, Color3B::WHITE, 255, "tall.png"));
    const std::vector<Node*> placed = renderers(wrapped);
    ASSERT_EQ(placed.size(), 2u);
    // The heights must differ for the next check to mean something: equal y values then show that
    // both elements rest on the row's lower edge.
    EXPECT_LT(placed[0]->getContentSize().height, placed[1]->getContentSize().height);
    EXPECT_FLOAT_EQ(placed[0]->getPosition().y, placed[1]->getPosition().y);
}

TEST_F(RichTextTest, ATouchEnabledRichTextTakesTapsInsideItsLaidOutSize)
{
    RichText* richText = RichText::create();
    richText->pushBackElement(text("ABCD", kRed, kDejaVuSans, 16));
    richText->setAnchorPoint(Vec2::ZERO);
    richText->setPosition(Vec2(0, 0));
    richText->setTouchEnabled(true);
    std::vector<Widget::TouchEventType> events;
    int clicks = 0;
    richText->addTouchEventListener(
        [&](Ref*, Widget::TouchEventType type) { events.push_back(type); });
    richText->addClickEventListener([&](Ref*) { ++clicks; });
    scene->addChild(richText);
    // The frame formats the text; its size, which decides where taps count, is read only after
    // that.
    stepFrames(1);
    const Size size = richText->getContentSize();
    ASSERT_GT(size.width, 10);

    // This tap lands 5 to the right of the laid-out width, so neither listener may hear of it. The
    // tap in the middle then gives one press, one release and one click.
    tap(size.width + 5, 5);
    EXPECT_TRUE(events.empty());
    tap(size.width / 2, size.height / 2);
    EXPECT_EQ(events, (std::vector<Widget::TouchEventType>{Widget::TouchEventType::BEGAN,
                                                           Widget::TouchEventType::ENDED}));
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace kite::test
