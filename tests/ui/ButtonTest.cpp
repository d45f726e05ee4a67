/*
 * Tests the button widget through real touches, drawn pixels and the state of its renderers. The
 * fixture writes two solid pictures, and most tests place a button at the middle of the 64 x 48
 * view, where both the touch and the pixel check land. Pixels follow a change only once a frame
 * has been stepped, while scales and sizes can be read straight from the widget. Other tests cover
 * loading from files and from the sprite frame cache, nine-slice settings, cloning and creation by
 * name.
 */
#include "kite/runtime/ObjectFactory.h"
#include "kite/scene/SpriteFrame.h"
#include "kite/scene/SpriteFrameCache.h"
#include "kite/text/Label.h"
#include "kite/ui/Button.h"
#include "kite/ui/ImageView.h"
#include "kite/ui/Scale9Sprite.h"
#include "kite/ui/Text.h"
#include "tests/ui/WidgetScreenSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kite;
using namespace kite::test;
using namespace kite::ui;

namespace {

// Red is in the highest byte and alpha in the lowest, so this is full green at full opacity.
constexpr std::uint32_t kGreen = 0x00FF00FFu;

// The last argument names the checked renderer in a failure, since the line reported is in here
// and not in the calling test.
void expectScale(Node* node, float scaleX, float scaleY, const char* what)
{
    EXPECT_NEAR(node->getScaleX(), scaleX, 1e-3f) << what;
    EXPECT_NEAR(node->getScaleY(), scaleY, 1e-3f) << what;
}

// A 50 x 30 red button with a green pressed image, at the centre of the view.
class ButtonTest : public WidgetScreenFixture
{
protected:
    void SetUp() override
    {
        WidgetScreenFixture::SetUp();
        pictures.writeSolidPng("red.png", 50, 30, kOpaqueRed);
        pictures.writeSolidPng("green.png", 50, 30, kGreen);
    }

    // The button covers x from 7 to 57 and y from 9 to 39 with a 50 x 30 picture, so (32, 24) is
    // well inside it.
    Button* centredButton(const std::string& normal, const std::string& pressed = "")
    {
        Button* button = Button::create(normal, pressed);
        button->setPosition(Vec2(32, 24));
        scene->addChild(button);
        return button;
    }

    // Frames of 1/60 s.
    void holdFor(int frames) { stepFrames(frames); }
};

} // namespace

// Follows one press from start to end: the picture changes with the touch, and the click is heard
// only after the release.
TEST_F(ButtonTest, APressShowsThePressedImageAndReportsTheTouchAndOneClick)
{
    Button* button = centredButton("red.png", "green.png");
    std::vector<std::string> log;
    button->addTouchEventListener([&log](Ref*, Widget::TouchEventType type) {
        log.push_back(type == Widget::TouchEventType::BEGAN   ? "BEGAN"
                      : type == Widget::TouchEventType::ENDED ? "ENDED"
                                                              : "other");
    });
    button->addClickEventListener([&log](Ref*) { log.push_back("click"); });
    stepFrames(1);
    EXPECT_TRUE(isNearRGB(centrePixel(), 255, 0, 0));

    touchBegin(32, 24);
    // The pressed picture shows up in the pixels only after a frame has been drawn.
    stepFrames(1);
    EXPECT_TRUE(isNearRGB(centrePixel(), 0, 255, 0));
    touchEnd(32, 24);
    stepFrames(1);
    EXPECT_TRUE(isNearRGB(centrePixel(), 255, 0, 0));
    // The log is compared as a whole, so a second click, a move or a cancelled touch would fail
    // here too.
    EXPECT_EQ(log, (std::vector<std::string>{"BEGAN", "ENDED", "click"}));
}

TEST_F(ButtonTest, ThePressedActionZoomsThePressedImageAndTheTitle)
{
    Button* button = centredButton("red.png", "green.png");
    button->setTitleText("Go");
    // Needed for this zoom, as the button has a pressed image. Without one the normal image zooms
    // regardless of the setting, as the next test shows.
    button->setPressedActionEnabled(true);
    stepFrames(1);
    touchBegin(32, 24);
    // Six frames are 0.1 s, time enough for the zoom to reach its full scale.
    holdFor(6);
    expectScale(button->getRendererClicked(), 1.1f, 1.1f, "pressed image");
    expectScale(button->getTitleRenderer(), 1.1f, 1.1f, "title");
    touchEnd(32, 24);
    // No frame runs between the release and this check, so the title has to be back at its own
    // size at once and not through an action.
    expectScale(button->getTitleRenderer(), 1.0f, 1.0f, "title after the release");
}

TEST_F(ButtonTest, WithoutAPressedImageTheNormalImageZoomsEvenWithThePressedActionOff)
{
    Button* button = centredButton("red.png");
    button->setTitleText("Go");
    stepFrames(1);
    touchBegin(32, 24);
    // Read without a frame after the touch: with no pressed image the zoom is set directly, unlike
    // the timed zoom in the test above.
    expectScale(button->getRendererNormal(), 1.1f, 1.1f, "normal image while pressed");
    expectScale(button->getTitleRenderer(), 1.1f, 1.1f, "title while pressed");
    touchEnd(32, 24);
    expectScale(button->getRendererNormal(), 1.0f, 1.0f, "normal image after");
    expectScale(button->getTitleRenderer(), 1.0f, 1.0f, "title after");
}

TEST_F(ButtonTest, ADisabledButtonWithoutADisabledImageDrawsItsNormalImageGrey)
{
    Button* button = centredButton("red.png", "green.png");
    button->setBright(false);
    stepFrames(1);
    // The red 255 turns into a grey of 54 in all three channels, about 0.21 of full brightness.
    // The green picture plays no part.
    EXPECT_TRUE(isNearRGB(centrePixel(), 54, 54, 54, 12)) << std::hex << centrePixel();
}

TEST_F(ButtonTest, AButtonWithoutImagesDrawsOnlyItsTitleAndTakesItsSize)
{
    Button* button = centredButton("");
    button->setTitleFontName("Sans");
    button->setTitleFontSize(20);
    button->setTitleText("Hi");
    // Read before any frame is stepped, so the title has to know its size as soon as the text is
    // set.
    const Size titleSize = button->getTitleRenderer()->getContentSize();
    // Without this check the comparison below could pass with two empty sizes and prove nothing.
    ASSERT_GT(titleSize.width, 0);
    EXPECT_EQ(button->getContentSize(), titleSize);
    // The loop below samples every third pixel in both directions, 22 columns by 16 rows, and
    // stops at the first red one.
    stepFrames(1);
    // No red image anywhere: the only thing drawn is the (white) title.
    for (int x = 0; x < 64; x += 3)
        for (int y = 0; y < 48; y += 3)
            ASSERT_FALSE(isNearRGB(readPixelRGBA(x, y), 255, 0, 0)) << x << ", " << y;
}

// Both widgets have zero size and no texture to draw. The test is that frames and a touch on that
// very point go through and leave the sizes at zero.
TEST_F(ButtonTest, EmptyButtonsAndImageViewsTakeFramesAndAPress)
{
    Button* button = Button::create();
    button->setPosition(Vec2(32, 24));
    ImageView* view = ImageView::create();
    view->setTouchEnabled(true);
    view->setPosition(Vec2(32, 24));
    scene->addChild(view);
    scene->addChild(button);
    stepFrames(2);
    touchBegin(32, 24);
    stepFrames(1);
    touchEnd(32, 24);
    stepFrames(1);
    EXPECT_EQ(button->getContentSize(), Size::ZERO);
    EXPECT_EQ(view->getContentSize(), Size::ZERO);
}

TEST_F(ButtonTest, LoadingTheSameImageAgainDoesNothingUnlessTheSourceChanges)
{
    Button* button = centredButton("red.png");
    // The sprite's address serves as the mark of a reload: if it is unchanged after the second
    // load, nothing was rebuilt.
    Sprite* first = button->getRendererNormal()->getSprite();
    button->loadTextureNormal("red.png");
    EXPECT_EQ(button->getRendererNormal()->getSprite(), first);

    // A frame of the same name, but smaller, loaded from the other source.
    Texture2D* green = textureCache->addImage("green.png");
    // The frame is stored under the file's name on purpose, so that the two loads differ in their
    // source alone.
    SpriteFrameCache::getInstance()->addSpriteFrame(
        SpriteFrame::createWithTexture(green, Rect(0, 0, 10, 8)), "red.png");
    button->loadTextureNormal("red.png", Widget::TextureSource::SPRITE_FRAME);
    // The size went from 50 x 30 to 10 x 8, which proves that the source counts as well as the
    // name.
    EXPECT_EQ(button->getNormalImageSize(), Size(10, 8));

    button->loadTextureNormal("");
    EXPECT_EQ(button->getNormalImageSize(), Size(10, 8));
}

TEST_F(ButtonTest, CapInsetsBeyondTheImageAreZeroedOnThatAxis)
{
    Button* button = centredButton("red.png");
    struct Case
    {
        Rect insets;
        Rect stored;
    };
    // With the 50 x 30 picture, a width of 60 is too much, so x and width become 0 while y 5 and
    // height 20 stay. In the second case a height of 40 exceeds 30 and only the vertical pair is
    // cleared. The third fits and is stored whole, so an earlier clearing does not linger.
    for (const Case& c :
         {Case{Rect(5, 5, 60, 20), Rect(0, 5, 0, 20)}, Case{Rect(5, 5, 10, 40), Rect(5, 0, 10, 0)},
          Case{Rect(5, 5, 10, 10), Rect(5, 5, 10, 10)}})
    {
        button->setCapInsets(c.insets);
        EXPECT_EQ(button->getCapInsetsNormalRenderer(), c.stored);
        // Without a disabled image every inset overflows its zero size.
        EXPECT_EQ(button->getCapInsetsDisabledRenderer(), Rect::ZERO);
    }
}

// Nine-slice drawing needs a size of its own, so the flag for adapting to the content is held at
// false as long as it is on.
TEST_F(ButtonTest, NineSliceKeepsTheCustomSizeAndRestoresTheFlagWhenSwitchedOff)
{
    Button* button = centredButton("red.png");
    ASSERT_TRUE(button->isIgnoreContentAdaptWithSize());
    button->setScale9Enabled(true);
    EXPECT_FALSE(button->isIgnoreContentAdaptWithSize());
    // Asking for true has no visible effect while nine-slice is on.
    button->ignoreContentAdaptWithSize(true);
    EXPECT_FALSE(button->isIgnoreContentAdaptWithSize());
    button->setScale9Enabled(false);
    EXPECT_TRUE(button->isIgnoreContentAdaptWithSize());
}

TEST_F(ButtonTest, AnEmptyFrameLeavesTheRendererUnscaledWhereItWas)
{
    Texture2D* red = textureCache->addImage("red.png");
    // The frame has a width of 0, so fitting it to a 40-wide button would mean dividing by zero.
    SpriteFrameCache::getInstance()->addSpriteFrame(
        SpriteFrame::createWithTexture(red, Rect(0, 0, 0, 10)), "thin");
    Button* button = Button::create();
    // With a fixed size the button would normally scale its picture to 40 x 20, which is the path
    // this test is about.
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(Size(40, 20));
    scene->addChild(button);
    // Taken before the load, so that the check at the end also catches a position spoilt by the
    // empty size.
    const Vec2 before = button->getRendererNormal()->getPosition();
    button->loadTextureNormal("thin", Widget::TextureSource::SPRITE_FRAME);
    stepFrames(1);
    expectScale(button->getRendererNormal(), 1, 1, "empty frame");
    EXPECT_EQ(button->getRendererNormal()->getPosition(), before);
}

TEST_F(ButtonTest, AMissingPressedFrameKeepsTheNormalImageUntilTheFrameArrives)
{
    Button* button = centredButton("red.png");
    // No frame of this name is in the cache yet, so the button has to go on as if it had no
    // pressed image.
    button->loadTexturePressed("pressed", Widget::TextureSource::SPRITE_FRAME);
    stepFrames(1);
    touchBegin(32, 24);
    stepFrames(1);
    EXPECT_TRUE(isNearRGB(centrePixel(), 255, 0, 0));
    // The zoom of the normal image is the behaviour of a button without a pressed image.
    expectScale(button->getRendererNormal(), 1.1f, 1.1f, "zoomed normal image");
    touchEnd(32, 24);

    Texture2D* green = textureCache->addImage("green.png");
    SpriteFrameCache::getInstance()->addSpriteFrame(
        SpriteFrame::createWithTexture(green, Rect(0, 0, 50, 30)), "pressed");
    // Name and source are the same as in the failed load above. The load must still be carried
    // out, so a failed attempt may not count as already loaded.
    button->loadTexturePressed("pressed", Widget::TextureSource::SPRITE_FRAME);
    touchBegin(32, 24);
    stepFrames(1);
    EXPECT_TRUE(isNearRGB(centrePixel(), 0, 255, 0));
    touchEnd(32, 24);
}

TEST_F(ButtonTest, ACloneHasTheModelsImagesTitleAndSettings)
{
    // The model is never put into the scene; cloning needs only its settings.
    Button* model = Button::create("red.png", "green.png");
    model->setScale9Enabled(true);
    model->setCapInsets(Rect(4, 4, 10, 10));
    model->setTitleText("Play");
    model->setTitleFontName("Sans");
    model->setTitleFontSize(14);
    model->setTitleColor(Color3B(1, 2, 3));
    model->setPressedActionEnabled(true);
    // Differs from the 0.1 seen in the zoom tests above, so a clone that kept the default would be
    // noticed.
    model->setZoomScale(0.3f);

    auto* clone = dynamic_cast<Button*>(model->clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->isScale9Enabled());
    EXPECT_EQ(clone->getNormalImageSize(), Size(50, 30));
    EXPECT_NE(clone->getRendererClicked()->getSprite(), nullptr);
    EXPECT_EQ(clone->getCapInsetsNormalRenderer(), Rect(4, 4, 10, 10));
    // Both pictures are 50 x 30, so the insets fit the pressed one as well and are not cleared.
    EXPECT_EQ(clone->getCapInsetsPressedRenderer(), Rect(4, 4, 10, 10));
    EXPECT_EQ(clone->getTitleText(), "Play");
    EXPECT_EQ(clone->getTitleFontName(), "Sans");
    EXPECT_EQ(clone->getTitleFontSize(), 14);
    EXPECT_EQ(clone->getTitleColor(), Color3B(1, 2, 3));
    EXPECT_TRUE(clone->isPressedActionEnabled());
    EXPECT_FLOAT_EQ(clone->getZoomScale(), 0.3f);
}

// The name given to the factory and the description need not agree: Text describes itself as
// Label.
TEST_F(ButtonTest, TheObjectFactoryMakesEachWidgetByItsName)
{
    struct Case
    {
        const char* name;
        const char* description;
    };
    for (const Case& c :
         {Case{"Button", "Button"}, Case{"ImageView", "ImageView"}, Case{"Text", "Label"}})
    {
        Ref* made = ObjectFactory::getInstance()->createObject(c.name);
        // The cast gives null both for a missing object and for one that is no widget, so one
        // assertion covers the two.
        auto* widget = dynamic_cast<Widget*>(made);
        ASSERT_NE(widget, nullptr) << c.name;
        EXPECT_EQ(widget->getDescription(), c.description);
    }
}
