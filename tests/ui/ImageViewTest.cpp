/*
 * Puts image views into a live scene, steps a frame and compares the content size and single
 * pixels read back from the screen. The fixture writes a two-coloured picture first, so a sampled
 * colour tells which half of the image landed there. The tests run through natural size, custom
 * size, nine-slice mode, texture rectangles and a failed load, and share the inherited scene and
 * picture folder.
 */
#include "kite/ui/ImageView.h"
#include "kite/ui/Scale9Sprite.h"
#include "tests/ui/WidgetScreenSupport.h"

#include <gtest/gtest.h>

using namespace kite;
using namespace kite::test;
using namespace kite::ui;

namespace {

constexpr std::uint32_t kBlue = 0x0000FFFFu;

// Red on the left half, blue on the right.
std::uint32_t halves(int x, int)
{
    return x < 10 ? kOpaqueRed : kBlue;
}

class ImageViewTest : public WidgetScreenFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the inherited picture store is written to on
        // the next line.
        WidgetScreenFixture::SetUp();
        pictures.writePng("halves.png", 20, 20, halves);
    }

    // Anchored at the bottom left corner of the view.
    ImageView* placedView(const std::string& image)
    {
        ImageView* view = ImageView::create(image);
        view->setAnchorPoint(Vec2::ZERO);
        scene->addChild(view);
        return view;
    }

    bool drawnAt(int x, int y, std::uint32_t colour)
    {
        // Colours are packed as 0xRRGGBBAA, so kBlue (0x0000FFFF) unpacks to 0, 0, 255. The alpha
        // byte is not compared.
        return isNearRGB(readPixelRGBA(x, y), colour >> 24, (colour >> 16) & 0xFF,
                         (colour >> 8) & 0xFF);
    }
};

} // namespace

TEST_F(ImageViewTest, WithoutAnImageItHasNoSizeAndDrawsNothing)
{
    ImageView* view = placedView("");
    stepFrames(1);
    EXPECT_EQ(view->getContentSize(), Size::ZERO);
    EXPECT_TRUE(drawnAt(2, 2, kOpaqueBlack));
}

TEST_F(ImageViewTest, AnImageGivesItsSizeWhileIgnoreSizeIsOn)
{
    ImageView* view = placedView("halves.png");
    stepFrames(1);
    EXPECT_EQ(view->getContentSize(), Size(20, 20));
    EXPECT_TRUE(drawnAt(2, 10, kOpaqueRed));
    EXPECT_TRUE(drawnAt(17, 10, kBlue));
    EXPECT_TRUE(drawnAt(22, 10, kOpaqueBlack));
}

TEST_F(ImageViewTest, ACustomSizeIsFilledExactlyPlainlyAndAsNineSlice)
{
    for (bool nineSlice : {false, true})
    {
        ImageView* view = placedView("halves.png");
        view->setScale9Enabled(nineSlice);
        view->ignoreContentAdaptWithSize(false);
        view->setContentSize(Size(60, 40));
        stepFrames(1);
        // The view covers x 0 to 59 and y 0 to 39. The four samples lie one pixel in from its
        // corners, and the two black ones just past its right and top edges.
        EXPECT_TRUE(drawnAt(1, 1, kOpaqueRed)) << nineSlice;
        EXPECT_TRUE(drawnAt(1, 38, kOpaqueRed)) << nineSlice;
        EXPECT_TRUE(drawnAt(58, 38, kBlue)) << nineSlice;
        EXPECT_TRUE(drawnAt(58, 1, kBlue)) << nineSlice;
        EXPECT_TRUE(drawnAt(61, 20, kOpaqueBlack)) << nineSlice;
        EXPECT_TRUE(drawnAt(30, 41, kOpaqueBlack)) << nineSlice;
        // Without this the plain view would still be drawn in the nine-slice round and could hide
        // a gap.
        view->removeFromParent();
    }
}

TEST_F(ImageViewTest, NineSliceTurnsIgnoreSizeOffAndRefusesItUntilSwitchedOff)
{
    ImageView* view = placedView("halves.png");
    view->setScale9Enabled(true);
    EXPECT_FALSE(view->isIgnoreContentAdaptWithSize());
    view->ignoreContentAdaptWithSize(true);
    EXPECT_FALSE(view->isIgnoreContentAdaptWithSize());
    view->setScale9Enabled(false);
    EXPECT_TRUE(view->isIgnoreContentAdaptWithSize());
}

TEST_F(ImageViewTest, SetTextureRectActsOnlyOnALoadedPlainImage)
{
    ImageView::create()->setTextureRect(Rect(0, 0, 5, 5));

    ImageView* nineSlice = placedView("halves.png");
    nineSlice->setScale9Enabled(true);
    // The rectangle must stay the full 20 x 20 picture, as the call is ignored in nine-slice mode.
    nineSlice->setTextureRect(Rect(0, 0, 5, 5));
    EXPECT_EQ(
        static_cast<Scale9Sprite*>(nineSlice->getVirtualRenderer())->getSprite()->getTextureRect(),
        Rect(0, 0, 20, 20));

    ImageView* plain = placedView("halves.png");
    plain->setTextureRect(Rect(0, 0, 5, 5));
    // The renderer is a Scale9Sprite in plain mode too, so the same cast serves both halves of the
    // test.
    Sprite* sprite = static_cast<Scale9Sprite*>(plain->getVirtualRenderer())->getSprite();
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 5, 5));
}

TEST_F(ImageViewTest, AMissingImageLeavesTheLoadedOne)
{
    ImageView* view = placedView("halves.png");
    view->loadTexture("missing.png");
    stepFrames(1);
    EXPECT_EQ(view->getContentSize(), Size(20, 20));
    EXPECT_TRUE(drawnAt(2, 10, kOpaqueRed));
}
