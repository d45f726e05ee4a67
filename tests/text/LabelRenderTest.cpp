#include "kite/runtime/Rect.h"
#include "tests/text/LabelFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace kite {
namespace {

using LabelRenderTest = test::LabelFixture;

constexpr std::uint32_t kRed = test::kRed;
constexpr std::uint32_t kWhite = test::kWhite;
constexpr std::uint32_t kBlack = test::kBlack;

struct Block
{
    Rect area;
    std::uint32_t colour;
};

// Every pixel of the frame is the colour of the last block over its centre, black elsewhere.
void expectBlocks(const std::vector<std::uint32_t>& frame, const std::vector<Block>& blocks)
{
    int wrong = 0;
    for (int y = 0; y < 48; ++y)
    {
        for (int x = 0; x < 64; ++x)
        {
            std::uint32_t expected = kBlack;
            for (const Block& block : blocks)
                if (block.area.containsPoint(Vec2(x + 0.5f, y + 0.5f)))
                    expected = block.colour;
            const std::uint32_t actual = frame[static_cast<size_t>(y) * 64 + x];
            if (actual != expected && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << actual
                              << ", not " << expected;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// "HI" with its bottom-left corner at (10, 10): the label is 16 x 20, H an 8 x 12 block at
// (1, 4) from its top-left, I a 4 x 12 block at (12, 4).
Label* hiLabel()
{
    Label* label = Label::createWithBMFont("blocks.fnt", "HI");
    label->setAnchorPoint(Vec2::ZERO);
    label->setPosition(Vec2(10, 10));
    return label;
}

TEST_F(LabelRenderTest, BlockLettersReadBackAsTheirRectanglesFromOneDraw)
{
    Label* label = hiLabel();
    drawFrame(label);
    EXPECT_EQ(label->getContentSize(), Size(16, 20));
    EXPECT_EQ(drawCalls(), 1u);
    expectBlocks(readFrame(), {{Rect(11, 14, 8, 12), kWhite}, {Rect(22, 14, 4, 12), kWhite}});

    // A letter sprite moves its letter on screen.
    label->getLetter(1)->setPosition(Vec2(40, 10));
    drawFrame(label);
    expectBlocks(readFrame(), {{Rect(11, 14, 8, 12), kWhite}, {Rect(48, 14, 4, 12), kWhite}});
}

TEST_F(LabelRenderTest, ShadowIsTheTextAgainAtItsOffset)
{
    Label* label = hiLabel();
    // The blur radius changes nothing: shadows are sharp.
    label->enableShadow(Color4B(255, 0, 0, 255), Size(3, -3), 5);
    drawFrame(label);
    EXPECT_EQ(drawCalls(), 2u);
    expectBlocks(readFrame(), {{Rect(14, 11, 8, 12), kRed},
                               {Rect(25, 11, 4, 12), kRed},
                               {Rect(11, 14, 8, 12), kWhite},
                               {Rect(22, 14, 4, 12), kWhite}});

    label->disableEffect();
    drawFrame(label);
    expectBlocks(readFrame(), {{Rect(11, 14, 8, 12), kWhite}, {Rect(22, 14, 4, 12), kWhite}});
}

// The offset an owner gives is in points, like every position, whatever the screen density.
TEST_F(LabelRenderTest, ShadowOffsetsStayInPointsAtContentScaleTwo)
{
    setContentScaleFactor(2.0f);
    // At scale 2 the 10 x 20 pixel block of A is 5 x 10 points.
    Label* bitmap = Label::createWithBMFont("blocks.fnt", "A");
    bitmap->setAnchorPoint(Vec2::ZERO);
    bitmap->setPosition(Vec2(10, 10));
    bitmap->enableShadow(Color4B(255, 0, 0, 255), Size(20, 5));
    drawFrame(bitmap);
    expectBlocks(readFrame(), {{Rect(30, 15, 5, 10), kRed}, {Rect(10, 10, 5, 10), kWhite}});

    Label* system = Label::createWithSystemFont("A", "DejaVu Sans", 12);
    system->enableShadow(Color4B(0, 0, 0, 255), Size(3, -3));
    drawFrame(system);
    std::vector<Vec2> spritePositions;
    for (Node* child : system->getChildren())
        spritePositions.push_back(child->getPosition());
    EXPECT_EQ(spritePositions, (std::vector<Vec2>{Vec2::ZERO, Vec2(3, -3)}));
    // Moving an existing shadow sprite takes the same units.
    system->enableShadow(Color4B(0, 0, 0, 255), Size(-4, 2));
    EXPECT_EQ(system->getChildren().back()->getPosition(), Vec2(-4, 2));
    setContentScaleFactor(1.0f);
}

TEST_F(LabelRenderTest, OpacityReachesEveryLetterQuad)
{
    Label* label = hiLabel();
    label->setOpacityModifyRGB(true);
    label->setOpacity(128);
    drawFrame(label);
    // The view's colour depth rounds the half tone; the channels stay equal within that.
    const std::uint32_t pixel = readFrame()[20 * 64 + 15];
    for (int shift : {24, 16, 8})
        EXPECT_NEAR(static_cast<int>((pixel >> shift) & 0xFF), 128, 6) << std::hex << pixel;
}

TEST_F(LabelRenderTest, RedTrueTypeTextReadsBackRed)
{
    Label* label = Label::createWithTTF("HI", test::kDejaVuSans, 24);
    ASSERT_NE(label, nullptr);
    label->setTextColor(Color4B(255, 0, 0, 255));
    label->setAnchorPoint(Vec2::ZERO);
    label->setPosition(Vec2(4, 4));
    drawFrame(label);
    EXPECT_EQ(drawCalls(), 1u);

    int red = 0;
    for (std::uint32_t pixel : readFrame())
    {
        const unsigned r = pixel >> 24, g = (pixel >> 16) & 0xFF, b = (pixel >> 8) & 0xFF;
        EXPECT_EQ(g, 0u);
        EXPECT_EQ(b, 0u);
        if (r == 255)
            ++red;
    }
    // The stems of H and I at 24 px are solid red.
    EXPECT_GT(red, 50);
}

TEST_F(LabelRenderTest, HiddenOrEmptyLabelsIssueNoCommand)
{
    Label* hidden = hiLabel();
    hidden->setVisible(false);
    drawFrame(hidden);
    EXPECT_EQ(drawCalls(), 0u);
    EXPECT_EQ(GLCallCounter::get("glUseProgram"), 0u);

    Label* empty = Label::createWithBMFont("blocks.fnt", "");
    drawFrame(empty);
    EXPECT_EQ(drawCalls(), 0u);

    // Off screen: culled, and still culled when drawn again without a move.
    Label* away = hiLabel();
    away->setPosition(Vec2(500, 500));
    drawFrame(away);
    away->visit(renderer.get(), Mat4::IDENTITY, 0);
    renderer.get()->render();
    EXPECT_EQ(drawCalls(), 0u);
}

} // namespace
} // namespace kite
