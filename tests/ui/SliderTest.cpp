#include "kite/events/EventDispatcher.h"
#include "kite/events/EventListenerTouchOneByOne.h"
#include "kite/scene/Sprite.h"
#include "kite/scene/SpriteFrame.h"
#include "kite/scene/SpriteFrameCache.h"
#include "kite/ui/Scale9Sprite.h"
#include "kite/ui/Slider.h"
#include "tests/ui/WidgetScreenSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kite;
using namespace kite::test;
using namespace kite::ui;

namespace {

constexpr std::uint32_t kBarGrey = 0x808080FFu;
constexpr std::uint32_t kProgressGreen = 0x00FF00FFu;
constexpr std::uint32_t kBallWhite = 0xFFFFFFFFu;

// A widget that notes the touch steps its children pass up.
class InterceptingParent : public Widget
{
public:
    static InterceptingParent* create()
    {
        auto* parent = new InterceptingParent();
        parent->init();
        parent->autorelease();
        return parent;
    }
    void interceptChildTouch(TouchEventType event, Widget*, Touch*) override
    {
        intercepted.push_back(static_cast<int>(event));
    }
    std::vector<int> intercepted;
};

// A 200-wide bar with a 40 x 40 ball, drawn at a quarter of its size at the view's centre inside
// a parent widget that watches the touches.
class SliderTest : public WidgetScreenFixture
{
protected:
    void SetUp() override
    {
        WidgetScreenFixture::SetUp();
        pictures.writeSolidPng("bar.png", 200, 8, kBarGrey);
        pictures.writeSolidPng("ball.png", 40, 40, kBallWhite);
        parent = InterceptingParent::create();
        scene->addChild(parent);
    }

    Slider* quarterSlider(Slider* slider)
    {
        slider->setScale(0.25f);
        slider->setPosition(Vec2(32, 24));
        parent->addChild(slider);
        stepFrames(1);
        return slider;
    }

    Slider* listenedSlider()
    {
        Slider* slider = quarterSlider(Slider::create("bar.png", "ball.png"));
        slider->addEventListener([this, slider](Ref*, Slider::EventType type) {
            events.push_back(static_cast<int>(type));
            percents.push_back(slider->getPercent());
        });
        return slider;
    }

    // Where a point of the slider's own space is in the view.
    Vec2 at(Slider* slider, float x) const
    {
        return slider->convertToWorldSpace(Vec2(x, slider->getContentSize().height / 2));
    }

    InterceptingParent* parent = nullptr;
    std::vector<int> events;
    std::vector<int> percents;
};

} // namespace

TEST_F(SliderTest, ANewSliderStartsAtZeroAndOnlyItsBallTakesTouches)
{
    Slider* slider = listenedSlider();
    EXPECT_EQ(slider->getDescription(), "Slider");
    EXPECT_EQ(slider->getPercent(), 0);
    EXPECT_FLOAT_EQ(slider->getZoomScale(), 0.1f);

    int belowBegan = 0;
    auto* below = EventListenerTouchOneByOne::create();
    below->onTouchBegan = [&belowBegan](Touch*, Event*) { return ++belowBegan, true; };
    eventDispatcher->addEventListenerWithFixedPriority(below, 10);

    const Vec2 onBar = at(slider, 150);
    touchBegin(onBar.x, onBar.y);
    touchEnd(onBar.x, onBar.y);
    EXPECT_EQ(belowBegan, 1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(slider->getPercent(), 0);
    eventDispatcher->removeEventListener(below);
}

TEST_F(SliderTest, APressOnTheBallSetsThePercentThereAndEveryMoveReportsIt)
{
    Slider* slider = listenedSlider();
    slider->setPercent(70);
    EXPECT_TRUE(events.empty());

    const Vec2 press = at(slider, 150);
    touchBegin(press.x, press.y);
    EXPECT_EQ(slider->getPercent(), 75);
    EXPECT_EQ(percents, std::vector<int>{75});

    // Beyond both ends, and twice at the far right: every move is reported.
    for (float x : {-40.0f, 260.0f, 300.0f})
    {
        const Vec2 to = at(slider, x);
        touchMove(to.x, to.y);
    }
    EXPECT_EQ(percents, (std::vector<int>{75, 0, 100, 100}));
    EXPECT_EQ(events, (std::vector<int>{0, 0, 0, 0}));
    touchEnd(press.x, press.y);
    EXPECT_EQ(percents.size(), 4u);
    // The ball is now at the right end; a press there reports, its cancel does not.
    const Vec2 ball = at(slider, 200);
    touchBegin(ball.x, ball.y);
    touchCancel(ball.x, ball.y);
    EXPECT_EQ(percents.size(), 5u);
    // The parent saw the presses and the end, never a move.
    EXPECT_EQ(parent->intercepted, (std::vector<int>{0, 2, 0}));
}

TEST_F(SliderTest, SetPercentClampsAndTellsNobody)
{
    Slider* slider = listenedSlider();
    for (const auto& [set, stored] :
         std::vector<std::pair<int, int>>{{250, 100}, {-3, 0}, {42, 42}})
    {
        slider->setPercent(set);
        EXPECT_EQ(slider->getPercent(), stored) << set;
        EXPECT_FLOAT_EQ(slider->getBallRenderer()->getPositionX(), stored * 2.0f) << set;
    }
    EXPECT_TRUE(events.empty());
}

TEST_F(SliderTest, WithoutAPressedImageTheBallGrowsWhileHeld)
{
    Slider* slider = listenedSlider();
    slider->setPercent(50);
    const Vec2 ball = at(slider, 100);
    touchBegin(ball.x, ball.y);
    EXPECT_FLOAT_EQ(slider->getBallNormalRenderer()->getScaleX(), 1.1f);
    touchEnd(ball.x, ball.y);
    EXPECT_FLOAT_EQ(slider->getBallNormalRenderer()->getScaleX(), 1.0f);
}

TEST_F(SliderTest, ABarWithoutLengthGivesZeroInsteadOfDividingByIt)
{
    // Only a ball: the bar has no length, yet the ball can be pressed and dragged.
    Slider* slider = Slider::create();
    slider->loadSlidBallTextureNormal("ball.png");
    std::vector<int> heard;
    slider->addEventListener(
        [&heard, slider](Ref*, Slider::EventType) { heard.push_back(slider->getPercent()); });
    slider->setPosition(Vec2(32, 24));
    parent->addChild(slider);
    stepFrames(1);
    touchBegin(32, 24);
    touchMove(60, 24);
    touchMove(2, 24);
    touchEnd(2, 24);
    EXPECT_EQ(heard, (std::vector<int>{0, 0, 0}));
}

TEST_F(SliderTest, ABarImageOfNoSizeLeavesTheBallWhereItWas)
{
    Texture2D* grey = textureCache->addImage("bar.png");
    SpriteFrameCache::getInstance()->addSpriteFrame(
        SpriteFrame::createWithTexture(grey, Rect(0, 0, 0, 8)), "flat");
    Slider* slider = Slider::create();
    slider->ignoreContentAdaptWithSize(false);
    slider->setContentSize(Size(40, 8));
    slider->loadSlidBallTextureNormal("ball.png");
    slider->setPercent(50);
    parent->addChild(slider);
    stepFrames(1);
    const Vec2 before = slider->getBallRenderer()->getPosition();
    slider->loadBarTexture("flat", Widget::TextureSource::SPRITE_FRAME);
    stepFrames(1);
    EXPECT_EQ(slider->getBallRenderer()->getPosition(), before);
}

TEST_F(SliderTest, AtHalfTheProgressCoversTheBarUpToTheBall)
{
    pictures.writeSolidPng("short-bar.png", 60, 8, kBarGrey);
    pictures.writeSolidPng("progress.png", 60, 8, kProgressGreen);
    pictures.writeSolidPng("dot.png", 4, 4, kBallWhite);
    Slider* slider = Slider::create("short-bar.png", "dot.png");
    slider->loadProgressBarTexture("progress.png");
    slider->setPercent(50);
    slider->setPosition(Vec2(32, 24));
    scene->addChild(slider);
    stepFrames(1);
    // The slider's left edge is at x 2, its middle row at y 24.
    const auto shade = [this](int x) { return readPixelRGBA(2 + x, 24); };
    for (int x = 2; x <= 26; x += 4)
        EXPECT_TRUE(isNearRGB(shade(x), 0, 255, 0)) << x;
    EXPECT_TRUE(isNearRGB(shade(30), 255, 255, 255));
    for (int x = 34; x <= 58; x += 4)
        EXPECT_TRUE(isNearRGB(shade(x), 128, 128, 128)) << x;

    slider->setScale9Enabled(true);
    slider->setCapInsets(Rect(2, 2, 4, 4));
    stepFrames(1);
    EXPECT_EQ(slider->getProgressBarRenderer()->getPreferredSize(), Size(30, 8));
}

TEST_F(SliderTest, ACloneReportsToTheModelsListenersButKeepsItsOwnZoom)
{
    Slider* model = Slider::create("bar.png", "ball.png");
    model->setZoomScale(0.5f);
    model->setPercent(30);
    int heard = 0;
    model->addEventListener([&heard](Ref*, Slider::EventType) { ++heard; });
    auto* clone = quarterSlider(dynamic_cast<Slider*>(model->clone()));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->getPercent(), 30);
    EXPECT_FLOAT_EQ(clone->getZoomScale(), 0.1f);
    const Vec2 ball = at(clone, 60);
    touchBegin(ball.x, ball.y);
    touchEnd(ball.x, ball.y);
    EXPECT_EQ(heard, 1);
}
