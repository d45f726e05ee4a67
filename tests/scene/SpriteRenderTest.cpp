#include "kite/render/Texture2D.h"
#include "kite/scene/RenderTexture.h"
#include "kite/scene/Sprite.h"
#include "tests/scene/SpriteTestSupport.h"
#include "tests/support/SoftDisc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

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

// A soft disc, loaded premultiplied, drawn tinted over a sky shows no rim darker than both: every
// pixel's channels lie between the sky's and the disc's middle, drawn straight as a sprite
// (scaled, so its edge is filtered) and through a render texture, at full and at half opacity.
TEST_F(SpriteRenderTest, ASoftDiscBlendsOverTheSkyWithoutADarkRim)
{
    const std::string disc = folder.path() + "soft-disc.png";
    ASSERT_TRUE(writeSoftDisc(disc));
    const auto discSprite = [&](GLubyte opacity) {
        Sprite* sprite = Sprite::create(disc);
        sprite->setScale(2.5f);
        const auto byte = [](float channel) { return GLubyte(channel * 255); };
        sprite->setColor(Color3B(byte(kDiscTint[0]), byte(kDiscTint[1]), byte(kDiscTint[2])));
        sprite->setOpacity(opacity);
        sprite->setPosition(32.3f, 24.6f);
        return sprite;
    };
    const auto drawOverSky = [&](Node* root) {
        gl::ClearColor(0x92 / 255.0f, 0xBE / 255.0f, 0xED / 255.0f, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT);
        root->visit(renderer.get(), Mat4::IDENTITY, Node::TRANSFORM_DIRTY_BIT);
        renderer->render();
        gl::ClearColor(0, 0, 0, 1);
    };
    for (const GLubyte opacity : {GLubyte(255), GLubyte(128)})
    {
        for (const bool throughTexture : {false, true})
        {
            SCOPED_TRACE(std::string(throughTexture ? "render texture" : "sprite") + ", opacity "
                         + std::to_string(opacity));
            Node* root = Node::create();
            Sprite* sprite = discSprite(opacity);
            ASSERT_NE(sprite, nullptr);
            if (throughTexture)
            {
                RenderTexture* texture = RenderTexture::create(64, 48);
                ASSERT_NE(texture, nullptr);
                texture->setPosition(32, 24);
                texture->beginWithClear(0, 0, 0, 0);
                sprite->visit(renderer.get(), Mat4::IDENTITY, Node::TRANSFORM_DIRTY_BIT);
                texture->end();
                root->addChild(texture);
            }
            else
                root->addChild(sprite);
            drawOverSky(root);
            expectDiscBlendedOverSky(readFrameRGBA(64, 48), 64, 48, opacity / 255.0f);
        }
    }
}
