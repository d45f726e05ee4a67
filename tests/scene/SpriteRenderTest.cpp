#include "kite/render/Texture2D.h"
#include "kite/scene/Sprite.h"
#include "tests/scene/SpriteTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace kite;
using namespace kite::test;

namespace {

using SpriteRenderTest = SpriteFixture;

// The centres of the four 8 x 8 quadrants of a 16 x 16 sprite centred at (32, 24).
struct Quadrants
{
    std::uint32_t topLeft, topRight, bottomLeft, bottomRight;
};

Quadrants readQuadrants(float centreX = 32, float centreY = 24)
{
    const int x = static_cast<int>(centreX);
    const int y = static_cast<int>(centreY);
    return {readPixelRGBA(x - 4, y + 4), readPixelRGBA(x + 4, y + 4), readPixelRGBA(x - 4, y - 4),
            readPixelRGBA(x + 4, y - 4)};
}

bool operator==(const Quadrants& a, const Quadrants& b)
{
    return a.topLeft == b.topLeft && a.topRight == b.topRight && a.bottomLeft == b.bottomLeft
           && a.bottomRight == b.bottomRight;
}

std::ostream& operator<<(std::ostream& out, const Quadrants& q)
{
    return out << std::hex << "{tl " << q.topLeft << ", tr " << q.topRight << ", bl "
               << q.bottomLeft << ", br " << q.bottomRight << "}" << std::dec;
}

} // namespace

TEST_F(SpriteRenderTest, FlippingAndRotatingMoveTheQuadrants)
{
    struct Case
    {
        const char* name;
        bool flipX;
        bool flipY;
        float rotation;
        Quadrants expected;
    };
    const Case cases[] = {
        {"as loaded", false, false, 0, {kRed, kGreen, kBlue, kWhite}},
        {"flipped in x", true, false, 0, {kGreen, kRed, kWhite, kBlue}},
        {"flipped in y", false, true, 0, {kBlue, kWhite, kRed, kGreen}},
        {"turned 90 clockwise", false, false, 90, {kBlue, kRed, kWhite, kGreen}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Sprite* sprite = Sprite::create(kPicture);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
        sprite->setPosition(32, 24);
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        sprite->setRotation(c.rotation);
        drawFrame(sprite);
        EXPECT_EQ(readQuadrants(), c.expected);
        // Outside the sprite the frame stays black.
        EXPECT_EQ(readPixelRGBA(20, 24), kBlack);
        EXPECT_EQ(readPixelRGBA(44, 24), kBlack);
    }
}

TEST_F(SpriteRenderTest, ASpriteUnderAParentTurnedBy90LandsWhereTheParentSendsIt)
{
    Node* parent = Node::create();
    parent->setPosition(32, 24);
    parent->setRotation(90);
    Sprite* sprite = Sprite::create(kPicture);
    ASSERT_NE(sprite, nullptr);
    // (8, 0) in the parent turns to (0, -8): the sprite's centre lands at (32, 16), turned with it.
    sprite->setPosition(8, 0);
    parent->addChild(sprite);
    drawFrame(parent);
    EXPECT_EQ(readQuadrants(32, 16), (Quadrants{kBlue, kRed, kWhite, kGreen}));
    EXPECT_EQ(readPixelRGBA(32, 28), kBlack);
}

// Drawn with a matrix of the caller's rather than its own world matrix, a sprite is placed by that
// matrix as it was when drawn, even when the caller's matrix is gone before the frame is rendered.
TEST_F(SpriteRenderTest, ASpriteDrawnWithAMatrixOfTheCallersKeepsThatMatrix)
{
    Sprite* sprite = Sprite::create(kPicture);
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(32, 24);
    gl::ClearColor(0, 0, 0, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT);
    {
        auto placement = std::make_unique<Mat4>();
        Mat4::createTranslation(32, 24, 0, placement.get());
        sprite->draw(renderer.get(), *placement, Node::TRANSFORM_DIRTY_BIT);
        Mat4::createTranslation(-100, -100, 0, placement.get());
    }
    renderer->render();
    // The sprite's own world matrix (never visited) would have put it at the origin.
    EXPECT_EQ(readQuadrants(40, 32), (Quadrants{kRed, kGreen, kBlue, kWhite}));
    EXPECT_EQ(readPixelRGBA(4, 4), kBlack);
}

TEST_F(SpriteRenderTest, ARectShowsOnlyThatPartOfTheImage)
{
    // Rects are measured from the image's top left: (8, 8) is the white quadrant.
    Sprite* sprite = Sprite::create(kPicture, Rect(8, 8, 8, 8));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
    sprite->setPosition(32, 24);
    drawFrame(sprite);
    EXPECT_EQ(readPixelRGBA(30, 22), kWhite);
    EXPECT_EQ(readPixelRGBA(33, 25), kWhite);
    EXPECT_EQ(readPixelRGBA(26, 24), kBlack);
    EXPECT_EQ(readPixelRGBA(32, 30), kBlack);

    Sprite* topLeft = Sprite::create(kPicture, Rect(0, 0, 8, 8));
    topLeft->setPosition(32, 24);
    drawFrame(topLeft);
    EXPECT_EQ(readPixelRGBA(32, 24), kRed);
}
