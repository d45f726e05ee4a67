#include "kite/render/Texture2D.h"
#include "kite/scene/Sprite.h"
#include "kite/scene/SpriteFrameCache.h"
#include "tests/scene/SpriteSheetSupport.h"

#include <gtest/gtest.h>

using namespace kite;
using namespace kite::test;
namespace px = kite::test::plistxml;

namespace {

using SpriteSheetRenderTest = SpriteSheetFixture;

constexpr std::uint32_t kMagenta = 0xFF00FFFFu;

// The four quadrant centres of a 16 x 16 sprite centred at (32, 24): top left, top right, bottom
// left, bottom right.
std::vector<std::uint32_t> quadrantsAtCentre()
{
    return {readPixelRGBA(28, 28), readPixelRGBA(36, 28), readPixelRGBA(28, 20),
            readPixelRGBA(36, 20)};
}

// The quadrant picture as the sprite fixture draws it, 0xRRGGBBAA, y from the top.
std::uint32_t quadrantColour(int x, int y)
{
    const bool top = y < 8;
    const bool left = x < 8;
    return top ? (left ? kRed : kGreen) : (left ? kBlue : kWhite);
}

TEST_F(SpriteSheetRenderTest, ARotatedSheetFrameDrawsLikeTheUnrotatedPicture)
{
    // A 32 x 32 magenta sheet holding the quadrants turned a quarter clockwise at (16, 8): stored
    // pixel (x, y) is the picture's (y, 15 - x).
    writePngFile(folder.path() + "sheet.png", 32, 32, [](int x, int y) {
        const int column = x - 16, row = y - 8;
        if (column < 0 || column >= 16 || row < 0 || row >= 16)
            return kMagenta;
        return quadrantColour(row, 15 - column);
    });
    writeText("sheet.plist",
              px::sheet(2, px::dict({{"kite", px::format2Frame("{{16,8},{16,16}}", true)}}),
                        "sheet.png"));
    cache->addSpriteFramesWithFile("sheet.plist");

    Sprite* reference = Sprite::create(kPicture);
    reference->setPosition(32, 24);
    drawFrame(reference);
    const std::vector<std::uint32_t> expected = quadrantsAtCentre();
    ASSERT_EQ(expected, (std::vector<std::uint32_t>{kRed, kGreen, kBlue, kWhite}));

    Sprite* sprite = Sprite::createWithSpriteFrameName("kite");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
    sprite->setPosition(32, 24);
    drawFrame(sprite);
    EXPECT_EQ(quadrantsAtCentre(), expected);
    // No magenta around the frame leaks in at its edges.
    for (auto [x, y] : {std::pair{24, 24}, {39, 24}, {32, 16}, {32, 31}})
        EXPECT_NE(readPixelRGBA(x, y), kMagenta) << x << ", " << y;
}

TEST_F(SpriteSheetRenderTest, ATrimmedFrameSitsAtItsOffsetInsideTheOriginalBox)
{
    // An 8 x 8 red image trimmed out of a 16 x 16 original, 2 right and 2 down from the centre.
    writePngFile(folder.path() + "sheet.png", 16, 16,
                 [](int x, int y) { return x < 8 && y < 8 ? kRed : kGreen; });
    writeText("sheet.plist",
              px::sheet(2,
                        px::dict({{"trimmed",
                                   px::format2Frame("{{0,0},{8,8}}", false, "{2,-2}", "{16,16}")}}),
                        "sheet.png"));
    cache->addSpriteFramesWithFile("sheet.plist");

    Sprite* sprite = Sprite::createWithSpriteFrameName("trimmed");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
    const V3F_C4B_T2F_Quad& quad = sprite->getQuad();
    EXPECT_EQ(quad.bl.vertices, Vec3(6, 2, 0));
    EXPECT_EQ(quad.tr.vertices, Vec3(14, 10, 0));

    // The box spans (24, 16) to (40, 32); the image (30, 18) to (38, 26).
    sprite->setPosition(32, 24);
    drawFrame(sprite);
    EXPECT_EQ(readPixelRGBA(34, 22), kRed);
    for (auto [x, y] : {std::pair{29, 22}, {38, 22}, {34, 17}, {34, 26}})
        EXPECT_EQ(readPixelRGBA(x, y), kBlack) << x << ", " << y;
}

} // namespace
