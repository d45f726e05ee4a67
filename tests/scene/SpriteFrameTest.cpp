/*
 * Checks that a sprite frame converts its rect, offset and original size between points and pixels
 * by the content scale factor, and how it comes by its texture. A frame made from a texture holds
 * a reference to it, while one made from a file name goes back to the cache. The fixture supplies
 * that cache and the picture.
 */
#include "kite/render/Texture2D.h"
#include "kite/render/TextureCache.h"
#include "kite/scene/SpriteFrame.h"
#include "tests/scene/SpriteTestSupport.h"

#include <gtest/gtest.h>

using namespace kite;
using namespace kite::test;

using SpriteFrameTest = SpriteFixture;

TEST_F(SpriteFrameTest, ShortFormsTakePointsAndKeepPixelsToo)
{
    setContentScaleFactor(2.0f);
    Texture2D* texture = textureCache->addImage(kPicture);
    // With no original size given, the frame counts as untrimmed: its original size is the rect's,
    // 10 x 20 points or 20 x 40 pixels at a factor of 2.
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, Rect(0, 0, 10, 20));
    EXPECT_EQ(frame->getRect(), Rect(0, 0, 10, 20));
    EXPECT_EQ(frame->getRectInPixels(), Rect(0, 0, 20, 40));
    EXPECT_EQ(frame->getOriginalSizeInPixels(), Size(20, 40));
    EXPECT_EQ(frame->getOriginalSize(), Size(10, 20));
    EXPECT_FALSE(frame->isRotated());
    EXPECT_EQ(frame->getOffset(), Vec2::ZERO);

    // The long forms take pixels.
    SpriteFrame* pixels =
        SpriteFrame::createWithTexture(texture, Rect(0, 0, 64, 32), true, Vec2(4, 2), Size(80, 40));
    EXPECT_EQ(pixels->getRect(), Rect(0, 0, 32, 16));
    EXPECT_EQ(pixels->getOffset(), Vec2(2, 1));
    EXPECT_EQ(pixels->getOriginalSize(), Size(40, 20));
    EXPECT_TRUE(pixels->isRotated());

    // Each setter recomputes the other form.
    pixels->setRect(Rect(1, 1, 2, 2));
    EXPECT_EQ(pixels->getRectInPixels(), Rect(2, 2, 4, 4));
    pixels->setOffsetInPixels(Vec2(6, 8));
    EXPECT_EQ(pixels->getOffset(), Vec2(3, 4));
}

TEST_F(SpriteFrameTest, OriginalSizeSettersTouchOneFormAndACloneRecomputesFromPixels)
{
    Texture2D* texture = textureCache->addImage(kPicture);
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, Rect(0, 0, 8, 8));
    frame->setOriginalSize(Size(30, 30));
    EXPECT_EQ(frame->getOriginalSizeInPixels(), Size(8, 8));
    frame->setOriginalSizeInPixels(Size(12, 12));
    EXPECT_EQ(frame->getOriginalSize(), Size(30, 30));

    // The two forms now disagree, 30 in points and 12 in pixels. The clone starts from the pixels,
    // so the 30 is lost.
    SpriteFrame* copy = frame->clone();
    ASSERT_NE(copy, frame);
    EXPECT_EQ(copy->getOriginalSize(), Size(12, 12));
    EXPECT_EQ(copy->getRectInPixels(), frame->getRectInPixels());
    EXPECT_EQ(copy->getTexture(), texture);
    EXPECT_EQ(texture->getReferenceCount(), 3u); // the cache and both frames
}

TEST_F(SpriteFrameTest, AFrameByFileNameAsksTheTextureCacheEachTime)
{
    SpriteFrame* frame = SpriteFrame::create(kPicture, Rect(0, 0, 8, 8));
    Texture2D* texture = frame->getTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getReferenceCount(), 1u); // held by the cache alone
    // This drops the last reference, so the old pointer must not be dereferenced from here on. Nor
    // is it compared with the reloaded one, since a new texture may reuse the freed address.
    textureCache->removeTexture(texture);
    Texture2D* reloaded = frame->getTexture();
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(textureCache->getTextureForKey(folder.path() + kPicture), reloaded);

    EXPECT_EQ(SpriteFrame::create("missing.png", Rect(0, 0, 1, 1))->getTexture(), nullptr);
    EXPECT_EQ(SpriteFrame::createWithTexture(nullptr, Rect(0, 0, 1, 1))->getTexture(), nullptr);
}
