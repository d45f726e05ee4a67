/*
 * Checks the state a sprite derives from its texture, frame, colour and flips, mostly by reading
 * its quad directly, and draws only where blending, culling or the queued command matters. The
 * setters are expected to update the quad at once, so those tests need no visit or render. The
 * drawing tests go through the fixture's renderer and then read pixels back or count GL draw
 * calls. Most sprites show the 16 x 16 quadrant picture, which loads with premultiplied alpha; the
 * fixture class adds a straight-alpha twin for comparison.
 */
#include "kite/render/QuadCommand.h"
#include "kite/render/Texture2D.h"
#include "kite/render/TextureCache.h"
#include "kite/scene/Sprite.h"
#include "kite/scene/SpriteFrame.h"
#include "tests/scene/SpriteTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

using namespace kite;
using namespace kite::test;

namespace {

class SpriteTest : public SpriteFixture
{
protected:
    // The quadrant picture uploaded straight, without premultiplied alpha.
    Texture2D* straightTexture()
    {
        std::vector<unsigned char> pixels = quadrantPixels();
        auto* texture = new Texture2D();
        texture->autorelease();
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so does
        // not compile in a function that returns one.
        EXPECT_TRUE(texture->initWithData(pixels.data(), static_cast<ssize_t>(pixels.size()),
                                          PixelFormat::RGBA8888, 16, 16, Size(16, 16)));
        return texture;
    }

    // The view's framebuffer may keep as few as 5 bits a channel: half tones read back within 6.
    static bool near(std::uint32_t rgba, int r, int g, int b)
    {
        // Red sits in the top byte and alpha, in the lowest, is not compared. The casts to int
        // keep the differences signed; unsigned ones would wrap below zero. With 5 bits, 128 is
        // stored as 16 of 31 and reads back as about 132, which is 4 off.
        return std::abs(int(rgba >> 24) - r) <= 6 && std::abs(int((rgba >> 16) & 0xFF) - g) <= 6
               && std::abs(int((rgba >> 8) & 0xFF) - b) <= 6;
    }
};

// A sprite whose command can be looked at once it is queued.
class SpriteShowingItsCommand : public Sprite
{
public:
    // Returns a reference, not a copy, because the memory layout test needs the address of the
    // command inside the sprite.
    const QuadCommand& command() const { return _quadCommand; }
};

void expectQuadColour(const Sprite* sprite, const Color4B& colour)
{
    const V3F_C4B_T2F_Quad& quad = sprite->getQuad();
    for (const V3F_C4B_T2F* vertex : {&quad.tl, &quad.bl, &quad.tr, &quad.br})
        EXPECT_EQ(vertex->colors, colour);
}

} // namespace

// The blend function and the vertex colour have to agree. Premultiplied blending adds the source
// colour as it is, so the opacity must already be in the RGB; straight blending multiplies by the
// source alpha itself, so the RGB stays at 255. Scaling in both places would fade the picture
// twice, and in neither would leave it too bright.
TEST_F(SpriteTest, OpacityPremultipliesTheVertexColourOnlyForPremultipliedTextures)
{
    Sprite* premultiplied = Sprite::create(kPicture);
    ASSERT_NE(premultiplied, nullptr);
    ASSERT_TRUE(premultiplied->getTexture()->hasPremultipliedAlpha());
    premultiplied->setOpacity(128);
    EXPECT_EQ(premultiplied->getBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED);
    EXPECT_TRUE(premultiplied->isOpacityModifyRGB());
    expectQuadColour(premultiplied, Color4B(128, 128, 128, 128));

    Sprite* straight = Sprite::createWithTexture(straightTexture());
    ASSERT_NE(straight, nullptr);
    straight->setOpacity(128);
    EXPECT_EQ(straight->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_FALSE(straight->isOpacityModifyRGB());
    expectQuadColour(straight, Color4B(255, 255, 255, 128));

    // Both fade the same picture by half over black.
    for (Sprite* sprite : {premultiplied, straight})
    {
        sprite->setPosition(32, 24);
        drawFrame(sprite);
        // The sprite covers (24, 16) to (40, 32) with y going up, so (28, 28) is in the red
        // quadrant and (36, 20) in the white one. Over black, 255 at an opacity of 128 gives 128.
        EXPECT_TRUE(near(readPixelRGBA(28, 28), 128, 0, 0)) << std::hex << readPixelRGBA(28, 28);
        EXPECT_TRUE(near(readPixelRGBA(36, 20), 128, 128, 128))
            << std::hex << readPixelRGBA(36, 20);
    }
}

TEST_F(SpriteTest, AColouredSpriteTintsItsQuad)
{
    Sprite* sprite = Sprite::create(kPicture);
    sprite->setColor(Color3B(255, 0, 0));
    sprite->setOpacity(51);
    // Red becomes 255 * 51 / 255 = 51, while green and blue stay 0.
    expectQuadColour(sprite, Color4B(51, 0, 0, 51));
    // Full red comes back because the quad is recomputed from the sprite's own colour, not from
    // the scaled vertex values.
    sprite->setOpacityModifyRGB(false);
    expectQuadColour(sprite, Color4B(255, 0, 0, 51));
}

TEST_F(SpriteTest, WithoutATextureASpriteIsWhiteAndEmpty)
{
    Sprite* sprite = Sprite::create();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size::ZERO);
    Texture2D* white = sprite->getTexture();
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white, textureCache->getTextureForKey("/kt_2x2_white_image"));
    EXPECT_EQ(white->getPixelsWide(), 2);
    EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);

    // Every sprite without a texture shares the one white texture.
    EXPECT_EQ(Sprite::create()->getTexture(), white);

    // Stretched, it draws a white rectangle.
    sprite->setTextureRect(Rect(0, 0, 2, 2));
    // Until the rect is set the sprite has no area. The 2 x 2 rect scaled by 4 covers 8 x 8 pixels
    // around the centre.
    sprite->setScale(4);
    sprite->setPosition(32, 24);
    drawFrame(sprite);
    EXPECT_EQ(readPixelRGBA(32, 24), kWhite);
}

TEST_F(SpriteTest, MissingImagesAndFramesGiveNullWithALogLine)
{
    LogCapture log;
    EXPECT_EQ(Sprite::create("missing.png"), nullptr);
    EXPECT_EQ(Sprite::create("missing.png", Rect(0, 0, 1, 1)), nullptr);
    EXPECT_TRUE(log.contains("missing.png"));
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("hero.png"), nullptr);
    EXPECT_TRUE(log.contains("hero.png"));

    // A sprite keeps what it shows when asked for a frame or an animation it cannot find.
    Sprite* sprite = Sprite::create(kPicture);
    sprite->setSpriteFrame("hero.png");
    // The cast selects the overload that takes a frame rather than the one that takes a name.
    sprite->setSpriteFrame(static_cast<SpriteFrame*>(nullptr));
    sprite->setDisplayFrameWithAnimationName("walk", 0);
    EXPECT_TRUE(log.contains("walk"));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 16, 16));
}

TEST_F(SpriteTest, AFlippedTrimmedFrameMirrorsItsOffset)
{
    Texture2D* texture = textureCache->addImage(kPicture);
    // A 10 x 6 image trimmed out of a 20 x 16 original, its centre 3 right and 1 up of the original's.
    SpriteFrame* frame =
        SpriteFrame::createWithTexture(texture, Rect(2, 4, 10, 6), false, Vec2(3, 1), Size(20, 16));
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(20, 16));
    // The offset is measured between centres, so half of the trimmed margin is added to get the
    // image's lower left corner: 3 + (20 - 10) / 2 = 8 and 1 + (16 - 6) / 2 = 6.
    EXPECT_EQ(sprite->getOffsetPosition(), Vec2(3 + 5, 1 + 5));
    EXPECT_EQ(sprite->getQuad().bl.vertices, Vec3(8, 6, 0));
    EXPECT_EQ(sprite->getQuad().tr.vertices, Vec3(18, 12, 0));

    sprite->setFlippedX(true);
    // A flip negates the offset on its axis but not the margin, so the image moves to the mirrored
    // place inside the 20 x 16 box: its left edge goes from 8 to 2.
    EXPECT_EQ(sprite->getOffsetPosition(), Vec2(-3 + 5, 1 + 5));
    sprite->setFlippedY(true);
    EXPECT_EQ(sprite->getOffsetPosition(), Vec2(-3 + 5, -1 + 5));
    EXPECT_EQ(sprite->getQuad().bl.vertices, Vec3(2, 4, 0));
}

TEST_F(SpriteTest, FlippingARotatedFrameSwapsTheOtherTextureAxis)
{
    Texture2D* texture = textureCache->addImage(kPicture);
    // Displayed 8 wide and 4 high; in the texture it occupies 4 wide and 8 high from (0, 0).
    Sprite* sprite = Sprite::createWithTexture(texture, Rect(0, 0, 8, 4), true);
    // Copied by value, so that the flips below cannot change the coordinates they are compared
    // with.
    const V3F_C4B_T2F_Quad plain = sprite->getQuad();
    EXPECT_EQ(plain.bl.texCoords.u, 0.0f);
    EXPECT_EQ(plain.bl.texCoords.v, 0.0f);
    // The displayed height of 4 runs along u, 4 / 16 = 0.25, and the displayed width of 8 along v,
    // 8 / 16 = 0.5. A horizontal flip therefore has to swap v between left and right, and a
    // vertical one u between top and bottom.
    EXPECT_EQ(plain.tr.texCoords.u, 0.25f);
    EXPECT_EQ(plain.tr.texCoords.v, 0.5f);

    sprite->setFlippedX(true);
    const V3F_C4B_T2F_Quad flippedX = sprite->getQuad();
    EXPECT_EQ(flippedX.bl.texCoords.u, plain.bl.texCoords.u);
    EXPECT_EQ(flippedX.bl.texCoords.v, plain.br.texCoords.v);
    EXPECT_EQ(flippedX.br.texCoords.v, plain.bl.texCoords.v);

    // Undone first, so that the next checks see the vertical flip alone.
    sprite->setFlippedX(false);
    sprite->setFlippedY(true);
    const V3F_C4B_T2F_Quad flippedY = sprite->getQuad();
    EXPECT_EQ(flippedY.bl.texCoords.v, plain.bl.texCoords.v);
    EXPECT_EQ(flippedY.bl.texCoords.u, plain.tl.texCoords.u);
    EXPECT_EQ(flippedY.tl.texCoords.u, plain.bl.texCoords.u);
}

TEST_F(SpriteTest, TheSpriteFrameDescribesWhatIsShownAsANewFrameEachTime)
{
    // With a factor other than 1 the point and pixel values differ, so a frame rebuilt from the
    // wrong form would fail the comparisons below.
    setContentScaleFactor(2.0f);
    Texture2D* texture = textureCache->addImage(kPicture);
    SpriteFrame* shown = SpriteFrame::createWithTexture(texture, Rect(4, 2, 12, 10), false,
                                                        Vec2(2, 0), Size(16, 16));
    Sprite* sprite = Sprite::createWithSpriteFrame(shown);
    EXPECT_TRUE(sprite->isFrameDisplayed(shown));

    SpriteFrame* first = sprite->getSpriteFrame();
    SpriteFrame* second = sprite->getSpriteFrame();
    EXPECT_NE(first, second);
    EXPECT_NE(first, shown);
    for (SpriteFrame* frame : {first, second})
    {
        EXPECT_EQ(frame->getRectInPixels(), shown->getRectInPixels());
        EXPECT_EQ(frame->getOffsetInPixels(), shown->getOffsetInPixels());
        EXPECT_EQ(frame->getOriginalSizeInPixels(), shown->getOriginalSizeInPixels());
        EXPECT_EQ(frame->getTexture(), texture);
        // The sprite accepts frames it was never given, so the match goes by what a frame
        // describes and not by its identity.
        EXPECT_TRUE(sprite->isFrameDisplayed(frame));
    }

    SpriteFrame* other = SpriteFrame::createWithTexture(texture, Rect(0, 0, 2, 2));
    EXPECT_FALSE(sprite->isFrameDisplayed(other));
    sprite->setDisplayFrame(other);
    EXPECT_TRUE(sprite->isFrameDisplayed(other));
    EXPECT_EQ(sprite->getContentSize(), Size(2, 2));
}

// The visibility test runs when the transform is flagged dirty, and its answer is kept for later
// draws. A caller that moves a sprite without passing the flag gets the old answer. The view is 64
// x 48: the outside matrix puts the picture at (-100, -100) to (-84, -84), the inside one at (24,
// 16) to (40, 32).
TEST_F(SpriteTest, ACulledSpriteStaysCulledUntilItsTransformChanges)
{
    Sprite* sprite = Sprite::create(kPicture);
    Mat4 outside;
    Mat4::createTranslation(-100, -100, 0, &outside);
    Mat4 inside;
    Mat4::createTranslation(24, 16, 0, &inside);

    auto drawCalls = [&](const Mat4& transform, uint32_t flags) {
        gl::Clear(GL_COLOR_BUFFER_BIT);
        GLCallCounter::reset();
        sprite->draw(renderer.get(), transform, flags);
        // Drawing only queues the command; the GL call happens here, so the counter has to be read
        // afterwards.
        renderer->render();
        return GLCallCounter::get(GLFunction::DrawElements);
    };
    EXPECT_EQ(drawCalls(outside, Node::TRANSFORM_DIRTY_BIT), 0u);
    // The old answer stands while the transform is said to be unchanged.
    EXPECT_EQ(drawCalls(inside, 0), 0u);
    EXPECT_EQ(drawCalls(inside, Node::TRANSFORM_DIRTY_BIT), 1u);
    // The kept answer works both ways: once found visible, the sprite is drawn again without a new
    // test.
    EXPECT_EQ(drawCalls(inside, 0), 1u);
}

TEST_F(SpriteTest, KeepsWhatTheRendererReadsAroundItsCommand)
{
    // The renderer asks for a command's surroundings before it reads the command. A matrix or quad
    // that moved out of them would still draw right, but the walk would wait on memory for each.
    auto* sprite = new SpriteShowingItsCommand();
    sprite->autorelease();
    ASSERT_TRUE(sprite->initWithFile(kPicture));
    // The visit fills in the command's matrix and quads, so their addresses can be checked only
    // after it.
    sprite->visit(renderer.get(), Mat4::IDENTITY, Node::TRANSFORM_DIRTY_BIT);

    const QuadCommand& command = sprite->command();
    const auto at = reinterpret_cast<std::uintptr_t>(&command);
    auto keeps = [at](const void* start, std::size_t bytes) {
        const auto from = reinterpret_cast<std::uintptr_t>(start);
        // The whole object must lie inside the window, its last byte included. Addresses are
        // compared as integers because C++ leaves the order of pointers to unrelated objects
        // unspecified.
        return from >= at - kQuadOwnerBytesBefore && from + bytes <= at + kQuadOwnerBytesAfter;
    };
    EXPECT_TRUE(keeps(&command.getModelView(), sizeof(Mat4)));
    EXPECT_TRUE(keeps(command.getQuads(), sizeof(V3F_C4B_T2F_Quad)));
    renderer->render();
}

TEST_F(SpriteTest, DescriptionNamesTagAndTexture)
{
    Sprite* sprite = Sprite::create(kPicture);
    sprite->setTag(7);
    // The texture's GL name is assigned at run time, so the expected text is built from it.
    EXPECT_EQ(sprite->getDescription(),
              "<Sprite | Tag = 7, TextureID = " + std::to_string(sprite->getTexture()->getName())
                  + ">");
}
