#include "kite/scene/Sprite.h"
#include "kite/ui/Scale9Sprite.h"
#include "tests/ui/Scale9SpriteTestSupport.h"

#include <gtest/gtest.h>

#include <iomanip>

using namespace kite;
using namespace kite::test;
using namespace kite::ui;

namespace {

using Scale9SpriteRenderTest = Scale9Fixture;

struct Sample
{
    int x, y;
    std::uint32_t colour;
    const char* where;
};

void expectPixels(std::initializer_list<Sample> samples)
{
    for (const Sample& s : samples)
    {
        const std::uint32_t pixel = readPixelRGBA(s.x, s.y);
        EXPECT_TRUE(
            isNearRGB(pixel, s.colour >> 24, (s.colour >> 16) & 0xFF, (s.colour >> 8) & 0xFF))
            << s.where << " at (" << s.x << ", " << s.y << "): " << std::hex << std::setw(8)
            << pixel << " instead of " << s.colour;
    }
}

constexpr std::uint32_t kTopLeft = 0xFF0000FF;
constexpr std::uint32_t kTop = 0x00FFFFFF;
constexpr std::uint32_t kTopRight = 0x00FF00FF;
constexpr std::uint32_t kLeft = 0xFFFFFFFF;
constexpr std::uint32_t kCentre = 0xFF8000FF;
constexpr std::uint32_t kRight = 0x808080FF;
constexpr std::uint32_t kBottomLeft = 0x0000FFFF;
constexpr std::uint32_t kBottom = 0xFF00FFFF;
constexpr std::uint32_t kBottomRight = 0xFFFF00FF;
constexpr std::uint32_t kBlack = 0x000000FF;

// A 20 x 20 picture cut at 5 and 15 each way, one colour per piece (y counted from the top).
std::uint32_t nineColours(int x, int y)
{
    const std::uint32_t grid[3][3] = {{kTopLeft, kTop, kTopRight},
                                      {kLeft, kCentre, kRight},
                                      {kBottomLeft, kBottom, kBottomRight}};
    const int column = x < 5 ? 0 : (x < 15 ? 1 : 2);
    const int row = y < 5 ? 0 : (y < 15 ? 1 : 2);
    return grid[row][column];
}

} // namespace

TEST_F(Scale9SpriteRenderTest, CornersKeepTheirSizeWhileTheMiddleStretches)
{
    pictures.writePng("nine.png", 20, 20, nineColours);
    Scale9Sprite* sprite = Scale9Sprite::create("nine.png", Rect::ZERO, Rect(5, 5, 10, 10));
    ASSERT_NE(sprite, nullptr);
    sprite->setPreferredSize(Size(60, 40));
    sprite->setAnchorPoint(Vec2::ZERO);
    drawFrame(sprite);

    expectPixels({
        {2, 37, kTopLeft, "top left"},
        {30, 37, kTop, "top"},
        {57, 37, kTopRight, "top right"},
        {2, 20, kLeft, "left"},
        {7, 7, kCentre, "centre, lower left"},
        {30, 20, kCentre, "centre"},
        {52, 32, kCentre, "centre, upper right"},
        {57, 20, kRight, "right"},
        {2, 2, kBottomLeft, "bottom left"},
        {30, 2, kBottom, "bottom"},
        {57, 2, kBottomRight, "bottom right"},
        {62, 20, kBlack, "beyond the right edge"},
        {30, 42, kBlack, "above the top edge"},
    });
}

TEST_F(Scale9SpriteRenderTest, AZeroWideCentreStillPutsTheRightColumnAtTheEdge)
{
    pictures.writePng("halves.png", 10, 20,
                      [](int x, int) { return x < 5 ? kTopLeft : kTopRight; });
    Scale9Sprite* sprite = Scale9Sprite::create("halves.png", Rect::ZERO, Rect(5, 5, 0, 10));
    sprite->setPreferredSize(Size(60, 40));
    sprite->setAnchorPoint(Vec2::ZERO);
    drawFrame(sprite);

    expectPixels({
        {2, 20, kTopLeft, "left column"},
        {57, 2, kTopRight, "right column, bottom"},
        {57, 20, kTopRight, "right column"},
        {57, 37, kTopRight, "right column, top"},
        {30, 20, kBlack, "no centre"},
    });
}

TEST_F(Scale9SpriteRenderTest, WithNineSliceOffTheWholeImageSitsAtTheAnchor)
{
    pictures.writePng("nine.png", 20, 20, nineColours);
    Scale9Sprite* sprite = Scale9Sprite::create("nine.png");
    sprite->setScale9Enabled(false);
    sprite->setContentSize(Size(60, 40));
    sprite->setPosition(Vec2(30, 20));
    // The node spans 0-60 by 0-40 on screen; the image's own centre goes to the node's centre, so
    // the image covers 20-40 by 10-30.
    drawFrame(sprite);
    expectPixels({
        {22, 27, kTopLeft, "image top left"},
        {37, 12, kBottomRight, "image bottom right"},
        {30, 20, kCentre, "image centre"},
        {50, 35, kBlack, "outside"},
    });

    // Now the image's corner is its anchor too: it covers 0-20 by 0-20 on screen.
    sprite->setAnchorPoint(Vec2::ZERO);
    sprite->setPosition(Vec2::ZERO);
    drawFrame(sprite);
    expectPixels({
        {2, 17, kTopLeft, "image top left"},
        {17, 2, kBottomRight, "image bottom right"},
        {30, 25, kBlack, "old place"},
    });
}

TEST_F(Scale9SpriteRenderTest, GreyDrawsTheLuminanceUntilThePiecesAreRebuilt)
{
    pictures.writeSolidPng("red.png", 20, 20, kOpaqueRed);
    Scale9Sprite* sprite = Scale9Sprite::create("red.png");
    sprite->setPreferredSize(Size(40, 40));
    sprite->setAnchorPoint(Vec2::ZERO);
    sprite->setState(Scale9Sprite::State::GRAY);
    drawFrame(sprite);
    expectPixels({{20, 20, 0x363636FF, "grey centre"}, {3, 3, 0x363636FF, "grey corner"}});

    // New pieces start with a new sprite's program.
    sprite->setCapInsets(Rect(4, 4, 12, 12));
    drawFrame(sprite);
    expectPixels({{20, 20, kOpaqueRed, "red again"}});

    sprite->setScale9Enabled(false);
    drawFrame(sprite);
    expectPixels({{10, 10, 0x363636FF, "the image kept its grey"}});
}

TEST_F(Scale9SpriteRenderTest, AnEmptySpriteTakesEveryOperationAndDrawsNothing)
{
    for (bool nineSlice : {true, false})
    {
        Scale9Sprite* sprite = Scale9Sprite::create();
        ASSERT_NE(sprite, nullptr);
        sprite->setScale9Enabled(nineSlice);
        sprite->setContentSize(Size(40, 40));
        sprite->setPosition(Vec2(32, 24));
        sprite->setColor(Color3B(10, 20, 30));
        sprite->setOpacity(100);
        sprite->setBlendFunc(BlendFunc::ADDITIVE);
        sprite->setCameraMask(2);
        sprite->setCameraMask(1);
        sprite->setState(Scale9Sprite::State::GRAY);
        sprite->setCascadeColorEnabled(true);
        sprite->setCascadeColorEnabled(false);
        sprite->setCascadeOpacityEnabled(true);
        sprite->setCascadeOpacityEnabled(false);
        sprite->setCapInsets(Rect(1, 1, 2, 2));
        drawFrame(sprite);
        expectPixels({{32, 24, kBlack, nineSlice ? "nine-slice on" : "nine-slice off"}});
    }
}
