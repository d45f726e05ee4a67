/*
 * Tests the layout widget as a whole: its defaults, the parameters it hands to children, when its
 * passes run, its backgrounds, its clipping stencil and cloning. A change to the layout only marks
 * it dirty, and the next drawn frame runs one pass for all the changes so far, so many tests
 * change something, draw and then compare. Positions and the pass counter show the layout work,
 * while pixels read from the 64 x 48 frame show the backgrounds.
 */
#include "kite/runtime/ObjectFactory.h"
#include "kite/scene/DrawNode.h"
#include "kite/scene/LayerColor.h"
#include "kite/scene/LayerGradient.h"
#include "kite/ui/Layout.h"
#include "kite/ui/LinearLayoutParameter.h"
#include "kite/ui/RelativeLayoutParameter.h"
#include "kite/ui/Scale9Sprite.h"
#include "tests/ui/LayoutTestSupport.h"
#include "tests/ui/Scale9SpriteTestSupport.h"

#include <gtest/gtest.h>

using namespace kite;
using namespace kite::test;
using namespace kite::ui;

namespace {

using LayoutType = Layout::LayoutType;

// Frames draw the layout as their root; the layout's visit runs its pending pass.
using LayoutTest = Scale9Fixture;

TEST_F(LayoutTest, ANewLayoutIsAnUnclippedAbsoluteLayoutWithNoBackground)
{
    Layout* layout = Layout::create();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->getLayoutType(), LayoutType::ABSOLUTE);
    EXPECT_EQ(layout->getAnchorPoint(), Vec2::ZERO);
    EXPECT_EQ(layout->getContentSize(), Size::ZERO);
    EXPECT_FALSE(layout->isIgnoreContentAdaptWithSize());
    EXPECT_EQ(layout->getBackGroundColorType(), Layout::BackGroundColorType::NONE);
    EXPECT_EQ(layout->getBackGroundImageFileName(), "");
    EXPECT_FALSE(layout->isClippingEnabled());
    EXPECT_EQ(layout->getClippingType(), Layout::ClippingType::STENCIL);
    // The type is already STENCIL, but a stencil is made only once clipping is enabled.
    EXPECT_EQ(layout->getClippingStencil(), nullptr);
    EXPECT_TRUE(layout->isPassFocusToChild());
    EXPECT_FALSE(layout->isLoopFocus());
    EXPECT_FALSE(layout->isFocusPassing());
    EXPECT_TRUE(static_cast<bool>(layout->onPassFocusToChild));
    // The vector points straight down, which makes a gradient run from top to bottom unless it is
    // changed.
    EXPECT_EQ(layout->getBackGroundColorVector(), Vec2(0, -1));
    EXPECT_EQ(layout->getDescription(), "Layout");
}

TEST_F(LayoutTest, TheObjectFactoryMakesALayoutFromItsName)
{
    Ref* made = ObjectFactory::getInstance()->createObject("Layout");
    ASSERT_NE(dynamic_cast<Layout*>(made), nullptr);
    EXPECT_EQ(static_cast<Layout*>(made)->getDescription(), "Layout");
}

TEST_F(LayoutTest, WidgetChildrenGetAParameterOfTheLayoutsKindUnlessTheyHaveOne)
{
    Layout* layout = sizedLayout(LayoutType::VERTICAL, Size(100, 100));
    Widget* plain = sizedWidget(Size(10, 10));
    Widget* styled = sizedWidget(Size(10, 10));
    LinearLayoutParameter* own = LinearLayoutParameter::create();
    own->setGravity(LinearLayoutParameter::Gravity::RIGHT);
    styled->setLayoutParameter(own);
    layout->addChild(plain);
    layout->addChild(styled);
    EXPECT_NE(dynamic_cast<LinearLayoutParameter*>(plain->getLayoutParameter()), nullptr);
    // The same object has to remain, since a replacement would lose the gravity chosen for it.
    EXPECT_EQ(styled->getLayoutParameter(), own);

    // Switching the type supplies the new kind and keeps the old one in the widget's store.
    layout->setLayoutType(LayoutType::RELATIVE);
    EXPECT_NE(dynamic_cast<RelativeLayoutParameter*>(styled->getLayoutParameter()), nullptr);
    styled->setLayoutParameter(own);
    EXPECT_EQ(styled->getLayoutParameter(), own);

    // An absolute layout does not place its children, so it gives them no parameter.
    Layout* absolute = sizedLayout(LayoutType::ABSOLUTE, Size(100, 100));
    Widget* loose = sizedWidget(Size(10, 10));
    absolute->addChild(loose);
    EXPECT_EQ(loose->getLayoutParameter(), nullptr);
}

TEST_F(LayoutTest, ChangesMoveNothingUntilTheNextVisitWhichRunsOnePass)
{
    Layout* layout = sizedLayout(LayoutType::ABSOLUTE, Size(64, 48));
    Widget* child = sizedWidget(Size(10, 10));
    layout->addChild(child);
    // Uses up the pass that is pending from the set-up, so the counter below sees only the later
    // changes.
    drawFrame(layout);
    ASSERT_EQ(child->getPosition(), Vec2::ZERO);

    // The counter is shared by all layouts and never starts from zero here, so only the difference
    // is meaningful.
    const auto passes = Layout::getLayoutPassCount();
    Widget* second = sizedWidget(Size(10, 10));
    layout->addChild(second);
    layout->setLayoutType(LayoutType::VERTICAL);
    layout->setContentSize(Size(64, 40));
    layout->removeChild(second);
    layout->requestDoLayout();
    EXPECT_EQ(child->getPosition(), Vec2::ZERO);
    EXPECT_EQ(Layout::getLayoutPassCount(), passes);

    drawFrame(layout);
    // The pass uses the final state: the height of 40 gives y 40 - 5 = 35, and the second child,
    // added and removed again, leaves no gap.
    EXPECT_EQ(child->getPosition(), Vec2(5, 35));
    EXPECT_EQ(Layout::getLayoutPassCount(), passes + 1);
    drawFrame(layout);
    EXPECT_EQ(Layout::getLayoutPassCount(), passes + 1) << "nothing changed, nothing runs";
}

TEST_F(LayoutTest, AParameterChangeWaitsForARequestedPass)
{
    Layout* layout = sizedLayout(LayoutType::VERTICAL, Size(64, 48));
    Widget* child = sizedWidget(Size(10, 10));
    layout->addChild(child);
    drawFrame(layout);
    ASSERT_EQ(child->getPosition(), Vec2(5, 43));

    // The unchecked cast is valid because adding the child to a vertical layout gave it a linear
    // parameter.
    auto* parameter = static_cast<LinearLayoutParameter*>(child->getLayoutParameter());
    parameter->setMargin(Margin(4, 0, 0, 0));
    parameter->setGravity(LinearLayoutParameter::Gravity::CENTER_HORIZONTAL);
    drawFrame(layout);
    // A parameter does not tell its layout about changes, so drawing alone does not move the
    // child. Code that edits parameters has to request a pass itself.
    EXPECT_EQ(child->getPosition(), Vec2(5, 43));

    layout->requestDoLayout();
    drawFrame(layout);
    // Centred in 64 the child stands at 32, and the left margin moves it on by 4.
    EXPECT_EQ(child->getPosition(), Vec2(36, 43));
}

TEST_F(LayoutTest, ForcingAPassOnAnAbsoluteLayoutOnlyClearsTheDirtyFlag)
{
    Layout* layout = sizedLayout(LayoutType::ABSOLUTE, Size(64, 48));
    Widget* child = sizedWidget(Size(10, 10));
    child->setPosition(Vec2(3, 4));
    layout->addChild(child);
    // Without a pending pass at this point, the check that forcing clears the flag would prove
    // nothing.
    ASSERT_TRUE(layout->isLayoutDirty());
    layout->forceDoLayout();
    EXPECT_FALSE(layout->isLayoutDirty());
    EXPECT_EQ(child->getPosition(), Vec2(3, 4));
}

TEST_F(LayoutTest, SwitchingSolidToGradientSwapsTheColourLayer)
{
    // The probe gives access to the protected children, where the colour layer lives apart from
    // the ordinary ones.
    LayoutProbe* layout = LayoutProbe::create();
    layout->setContentSize(Size(30, 20));
    // The one-colour and two-colour calls fill separate settings. All of them are made before a
    // type is chosen, so the layout has to remember them until it creates the layer.
    layout->setBackGroundColor(Color3B(1, 2, 3));
    layout->setBackGroundColor(Color3B(10, 20, 30), Color3B(40, 50, 60));
    layout->setBackGroundColorVector(Vec2(1, 0));
    layout->setBackGroundColorOpacity(100);
    layout->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    ASSERT_EQ(layout->protectedChildren().size(), 1);
    auto* solid = dynamic_cast<LayerColor*>(layout->protectedChildren().at(0));
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(solid->getColor(), Color3B(1, 2, 3));
    EXPECT_EQ(solid->getOpacity(), 100);
    EXPECT_EQ(solid->getContentSize(), Size(30, 20));

    layout->setBackGroundColorType(Layout::BackGroundColorType::GRADIENT);
    // Still one child: the solid layer has been taken out, not merely covered by the gradient.
    ASSERT_EQ(layout->protectedChildren().size(), 1);
    auto* gradient = dynamic_cast<LayerGradient*>(layout->protectedChildren().at(0));
    ASSERT_NE(gradient, nullptr);
    // The negative order keeps the background behind content that has an order of zero or more.
    EXPECT_EQ(gradient->getLocalZOrder(), -2);
    EXPECT_EQ(gradient->getStartColor(), Color3B(10, 20, 30));
    EXPECT_EQ(gradient->getEndColor(), Color3B(40, 50, 60));
    EXPECT_EQ(gradient->getVector(), Vec2(1, 0));
    EXPECT_EQ(gradient->getOpacity(), 100);

    layout->setContentSize(Size(50, 40));
    // The layer takes the new size at once, without a frame being drawn.
    EXPECT_EQ(gradient->getContentSize(), Size(50, 40));
    layout->setBackGroundColorType(Layout::BackGroundColorType::NONE);
    EXPECT_EQ(layout->protectedChildren().size(), 0);
}

TEST_F(LayoutTest, AGradientBackgroundRunsFromTheStartColourAtTheTopToTheEndAtTheBottom)
{
    Layout* layout = sizedLayout(LayoutType::ABSOLUTE, Size(64, 48));
    layout->setBackGroundColorType(Layout::BackGroundColorType::GRADIENT);
    layout->setBackGroundColor(Color3B::WHITE, Color3B::BLACK);
    drawFrame(layout);
    // Row 47 is the top of the frame. Over 48 rows the colour changes by about 5 per row, so the
    // outermost rows are not quite pure, and the tolerance of 12 allows for that.
    EXPECT_TRUE(isNearRGB(readPixelRGBA(32, 47), 255, 255, 255, 12));
    EXPECT_TRUE(isNearRGB(readPixelRGBA(32, 0), 0, 0, 0, 12));
}

TEST_F(LayoutTest, ANineSliceBackgroundKeepsItsCornersAtTheLayoutsCorners)
{
    // 5 x 5 corners of distinct colours around a grey middle (y counted from the top).
    pictures.writePng("corners.png", 20, 20, [](int x, int y) -> std::uint32_t {
        // The picture's y runs downwards while pixels are read with y upwards, so this red block
        // should show up at y 37 of the 40 high layout.
        if (x < 5 && y < 5)
            return 0xFF0000FF;
        if (x >= 15 && y < 5)
            return 0x00FF00FF;
        if (x < 5 && y >= 15)
            return 0x0000FFFF;
        if (x >= 15 && y >= 15)
            return 0xFFFF00FF;
        return 0x808080FF;
    });
    Layout* layout = sizedLayout(LayoutType::ABSOLUTE, Size(60, 40));
    layout->setBackGroundImage("corners.png");
    // The insets mark the 10 x 10 middle as the part that stretches, which leaves 5 points for the
    // corners on every side.
    layout->setBackGroundImageCapInsets(Rect(5, 5, 10, 10));
    layout->setBackGroundImageScale9Enabled(true);
    EXPECT_EQ(layout->getBackGroundImageTextureSize(), Size(20, 20));
    drawFrame(layout);

    EXPECT_TRUE(isNearRGB(readPixelRGBA(2, 37), 255, 0, 0)) << "top left";
    EXPECT_TRUE(isNearRGB(readPixelRGBA(57, 37), 0, 255, 0)) << "top right";
    EXPECT_TRUE(isNearRGB(readPixelRGBA(2, 2), 0, 0, 255)) << "bottom left";
    EXPECT_TRUE(isNearRGB(readPixelRGBA(57, 2), 255, 255, 0)) << "bottom right";
    EXPECT_TRUE(isNearRGB(readPixelRGBA(30, 20), 128, 128, 128)) << "middle";
    // If the picture were scaled as a whole, 60 / 20 = 3 times, the red corner would be 15 wide
    // and cover this pixel.
    EXPECT_TRUE(isNearRGB(readPixelRGBA(8, 37), 128, 128, 128)) << "the corner stays 5 wide";

    layout->setBackGroundImage("");
    EXPECT_EQ(layout->getBackGroundImageFileName(), "corners.png");
    EXPECT_EQ(layout->getBackGroundImageTextureSize(), Size(20, 20));
    // Removal forgets the name and the texture size together, and the next frame shows the bare
    // clear colour.
    layout->removeBackGroundImage();
    EXPECT_EQ(layout->getBackGroundImageFileName(), "");
    EXPECT_EQ(layout->getBackGroundImageTextureSize(), Size::ZERO);
    drawFrame(layout);
    EXPECT_EQ(readPixelRGBA(30, 20), kClearColour);
}

TEST_F(LayoutTest, SwitchingTheClippingTypeDropsAndRemakesTheStencil)
{
    Layout* layout = sizedLayout(LayoutType::ABSOLUTE, Size(20, 20));
    layout->setClippingEnabled(true);
    DrawNode* stencil = layout->getClippingStencil();
    ASSERT_NE(stencil, nullptr);
    // The old stencil has to stay alive for the count below to be readable. It also keeps its
    // address from being reused, which would make the new stencil look like the old one.
    stencil->retain();
    const unsigned int heldWithTheLayout = stencil->getReferenceCount();

    layout->setClippingType(Layout::ClippingType::SCISSOR);
    EXPECT_TRUE(layout->isClippingEnabled());
    EXPECT_EQ(layout->getClippingStencil(), nullptr);
    // One reference fewer than before, the test's own still included, means that the layout has
    // released its share.
    EXPECT_EQ(stencil->getReferenceCount(), heldWithTheLayout - 1) << "the layout let go of it";

    layout->setClippingType(Layout::ClippingType::STENCIL);
    EXPECT_NE(layout->getClippingStencil(), nullptr);
    EXPECT_NE(layout->getClippingStencil(), stencil);
    // Balances the retain above.
    stencil->release();
}

TEST_F(LayoutTest, ACloneCopiesTheBackgroundTypeAndClipping)
{
    Layout* model = sizedLayout(LayoutType::HORIZONTAL, Size(30, 20));
    model->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    model->setBackGroundColor(Color3B(9, 8, 7));
    model->setClippingType(Layout::ClippingType::SCISSOR);
    model->setClippingEnabled(true);
    model->setLoopFocus(true);

    // The clone comes back as a more general type, so the cast also checks that it is a layout
    // again.
    auto* copy = dynamic_cast<Layout*>(model->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getLayoutType(), LayoutType::HORIZONTAL);
    EXPECT_EQ(copy->getBackGroundColorType(), Layout::BackGroundColorType::SOLID);
    EXPECT_EQ(copy->getBackGroundColor(), Color3B(9, 8, 7));
    EXPECT_TRUE(copy->isClippingEnabled());
    EXPECT_EQ(copy->getClippingType(), Layout::ClippingType::SCISSOR);
    EXPECT_TRUE(copy->isLoopFocus());
}

} // namespace

namespace {

TEST_F(LayoutTest, AHorizontalLayoutDrawsItsChildrenInARowOverItsBackground)
{
    Layout* row = sizedLayout(LayoutType::HORIZONTAL, Size(64, 48));
    row->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    row->setBackGroundColor(Color3B::BLUE);
    Layout* boxes[2];
    // The loop variable is a reference to the pointer, so the assignment fills the array and the
    // boxes can be used afterwards.
    for (Layout*& box : boxes)
    {
        box = sizedLayout(LayoutType::ABSOLUTE, Size(20, 10));
        // A new layout is anchored at its bottom left corner. With this anchor the positions
        // checked below are the centres of the boxes.
        box->setAnchorPoint(Vec2(0.5f, 0.5f));
        box->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
        box->setBackGroundColor(Color3B::RED);
        row->addChild(box);
    }
    // Set before the first frame, so the pass already pending from adding the boxes picks the
    // margin up without a request.
    static_cast<LinearLayoutParameter*>(boxes[0]->getLayoutParameter())
        ->setMargin(Margin(4, 0, 2, 0));
    drawFrame(row);

    // The first centre is 4 + 10 = 14. The second box starts at 4 + 20 + 2 = 26, so its centre is
    // 36. Both are at the top, at y 48 - 5 = 43.
    EXPECT_EQ(boxes[0]->getPosition(), Vec2(14, 43));
    EXPECT_EQ(boxes[1]->getPosition(), Vec2(36, 43));
    struct Sample
    {
        int x;
        bool red;
    };
    // The samples sit on both sides of each border: red from 4 to 23, a blue gap of two pixels
    // from the right margin, red from 26 to 45, then blue again.
    for (const Sample& s :
         {Sample{2, false}, Sample{3, false}, Sample{4, true}, Sample{23, true}, Sample{24, false},
          Sample{25, false}, Sample{26, true}, Sample{45, true}, Sample{46, false}})
    {
        // Row 43 runs through the middle of both boxes, away from their upper and lower edges.
        const std::uint32_t pixel = readPixelRGBA(s.x, 43);
        EXPECT_TRUE(s.red ? isNearRGB(pixel, 255, 0, 0) : isNearRGB(pixel, 0, 0, 255))
            << "x " << s.x;
    }
}

} // namespace
