#include "kite/events/EventDispatcher.h"
#include "kite/events/EventListenerTouchOneByOne.h"
#include "kite/events/Touch.h"
#include "kite/frame/Director.h"
#include "kite/platform/GLView.h"
#include "kite/scene/Scene.h"
#include "kite/ui/Slider.h"
#include "kite/ui/Widget.h"
#include "tests/frame/DirectorPixelFixture.h"
#include "tests/scene/DrawnSceneSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace kite {
namespace {

using Projection = Director::ProjectionMode;

// A window in pixels and the design it lays out.
struct Screen
{
    int windowWidth, windowHeight;
    int designWidth, designHeight;
    ResolutionPolicy policy = ResolutionPolicy::SHOW_ALL;
};

const Screen kScreens[] = {
    // The window is the design.
    {320, 240, 320, 240},
    // Larger windows, by whole and by other ratios.
    {960, 720, 320, 240},
    {480, 360, 320, 240},
    {400, 300, 320, 240},
    {384, 288, 320, 240},
    {768, 576, 320, 240},
    {1000, 750, 320, 240},
    // Smaller windows: larger designs.
    {200, 150, 320, 240},
    {64, 48, 320, 240},
    {320, 240, 960, 720},
    {320, 240, 480, 360},
    {320, 240, 1000, 750},
    // Margins, and the other policies.
    {1280, 720, 480, 320},
    {1000, 700, 320, 240},
    {400, 240, 320, 240, ResolutionPolicy::NO_BORDER},
    {400, 360, 320, 240, ResolutionPolicy::EXACT_FIT},
    {500, 300, 320, 240, ResolutionPolicy::FIXED_HEIGHT},
    {400, 400, 320, 240, ResolutionPolicy::FIXED_WIDTH},
};

const char* nameOf(ResolutionPolicy policy)
{
    switch (policy)
    {
    case ResolutionPolicy::EXACT_FIT:
        return "exact fit";
    case ResolutionPolicy::NO_BORDER:
        return "no border";
    case ResolutionPolicy::SHOW_ALL:
        return "show all";
    case ResolutionPolicy::FIXED_HEIGHT:
        return "fixed height";
    case ResolutionPolicy::FIXED_WIDTH:
        return "fixed width";
    default:
        return "unknown";
    }
}

// One axis of the view, in whole numbers: the window's pixels, the design's points (after the
// policy) and the scale from points to pixels as a quotient, so that what lies on a whole pixel is
// known exactly.
struct Axis
{
    long long pixels;
    long long points;
    long long scaleNumerator;
    long long scaleDenominator;

    // The view centres the design in the window: pixel = pixels / 2 + (point - points / 2) × scale.
    std::optional<long long> wholePixelAt(long long point) const
    {
        const long long twice = pixels * scaleDenominator + (2 * point - points) * scaleNumerator;
        if (twice % (2 * scaleDenominator) != 0)
            return std::nullopt;
        return twice / (2 * scaleDenominator);
    }
    double pixelAt(double point) const
    {
        return pixels / 2.0 + (point - points / 2.0) * scaleNumerator / scaleDenominator;
    }
    // The design point a whole pixel shows, rounded once from its exact quotient.
    float pointAt(long long pixel) const
    {
        return float(double(points * scaleNumerator + (2 * pixel - pixels) * scaleDenominator)
                     / double(2 * scaleNumerator));
    }
};

// A slider whose 200-wide bar runs from design x 60 to 260 with its 40 x 40 ball at y 60, and a
// touch widget over (80, 120) to (160, 160) that notes its moves, on a Director whose view shows
// each screen in turn.
class DirectorTouchTest : public test::DirectorPixelFixture
{
protected:
    void SetUp() override
    {
        DirectorPixelFixture::SetUp();
        pictures.writeSolidPng("bar.png", 200, 8, 0x808080FFu);
        pictures.writeSolidPng("ball.png", 40, 40, 0xFFFFFFFFu);
        Scene* scene = Scene::create();
        director->runWithScene(scene);

        slider = ui::Slider::create("bar.png", "ball.png");
        slider->setPosition(Vec2(160, 60));
        slider->addEventListener([this](Ref*, ui::Slider::EventType) { ++sliderEvents; });
        scene->addChild(slider);

        widget = ui::Widget::create();
        widget->ignoreContentAdaptWithSize(false);
        widget->setContentSize(Size(80, 40));
        widget->setAnchorPoint(Vec2::ZERO);
        widget->setPosition(Vec2(80, 120));
        widget->setTouchEnabled(true);
        widget->addTouchEventListener([this](Ref*, ui::Widget::TouchEventType type) {
            if (type == ui::Widget::TouchEventType::MOVED)
                ++widgetMoves;
        });
        scene->addChild(widget);

        // Ahead of the scene, it notes where each press lands and leaves it to the nodes.
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch* touch, Event*) {
            pressedAt = touch->getLocation();
            pressedInView = touch->getLocationInView();
            return false;
        };
        director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1);
        stepFrames(1);
    }

    void show(const Screen& screen, Projection projection)
    {
        GLView* view = director->getOpenGLView();
        view->setFrameSize(float(screen.windowWidth), float(screen.windowHeight));
        view->setDesignResolutionSize(float(screen.designWidth), float(screen.designHeight),
                                      screen.policy);
        director->setProjection(projection);
        const Size design = view->getDesignResolutionSize();
        ASSERT_EQ(design, director->getWinSize());
        ASSERT_EQ(design.width, std::floor(design.width));
        ASSERT_EQ(design.height, std::floor(design.height));

        // The policy's scale, as the quotient of the sizes it fits.
        long long numeratorX = screen.windowWidth, denominatorX = screen.designWidth;
        long long numeratorY = screen.windowHeight, denominatorY = screen.designHeight;
        const bool widthIsTighter = numeratorX * denominatorY < numeratorY * denominatorX;
        bool takeWidth = false, takeHeight = false;
        switch (screen.policy)
        {
        case ResolutionPolicy::SHOW_ALL:
            (widthIsTighter ? takeWidth : takeHeight) = true;
            break;
        case ResolutionPolicy::NO_BORDER:
            (widthIsTighter ? takeHeight : takeWidth) = true;
            break;
        case ResolutionPolicy::FIXED_WIDTH:
            takeWidth = true;
            break;
        case ResolutionPolicy::FIXED_HEIGHT:
            takeHeight = true;
            break;
        default:
            break;
        }
        if (takeWidth)
            numeratorY = numeratorX, denominatorY = denominatorX;
        if (takeHeight)
            numeratorX = numeratorY, denominatorX = denominatorY;
        across = {screen.windowWidth, (long long)design.width, numeratorX, denominatorX};
        down = {screen.windowHeight, (long long)design.height, numeratorY, denominatorY};
    }

    // A row of whole pixels along a whole design y (GL, up) between the two.
    std::optional<long long> wholeRowBetween(long long lowest, long long highest) const
    {
        for (long long y = lowest; y <= highest; ++y)
            if (auto row = down.wholePixelAt(down.points - y))
                return row;
        return std::nullopt;
    }

    // Runs `check` on every screen under both projections, handing it a row of whole pixels on a
    // whole design y (GL, up) between the two given.
    void onEveryScreen(long long lowest, long long highest,
                       const std::function<void(long long row)>& check)
    {
        for (const Screen& screen : kScreens)
            for (Projection projection : {Projection::THREE_D, Projection::TWO_D})
            {
                SCOPED_TRACE(describe(screen, projection));
                show(screen, projection);
                if (const std::optional<long long> row = wholeRowBetween(lowest, highest))
                    check(*row);
                else
                    ADD_FAILURE() << "no whole pixel row between " << lowest << " and " << highest;
            }
    }

    void tap(float x, float y)
    {
        GLView* view = director->getOpenGLView();
        view->handleTouchesBegin(1, &touchId, &x, &y);
        view->handleTouchesEnd(1, &touchId, &x, &y);
        ++touchId;
    }

    static std::string describe(const Screen& screen, Projection projection)
    {
        std::ostringstream text;
        text << screen.windowWidth << "x" << screen.windowHeight << " window on a "
             << screen.designWidth << "x" << screen.designHeight << " design, "
             << nameOf(screen.policy) << ", " << (projection == Projection::TWO_D ? "2D" : "3D");
        return text.str();
    }

    test::PictureFolder pictures;
    ui::Slider* slider = nullptr;
    ui::Widget* widget = nullptr;
    int sliderEvents = 0;
    int widgetMoves = 0;
    Vec2 pressedAt;
    Vec2 pressedInView;
    intptr_t touchId = 1;
    Axis across{};
    Axis down{};
};

// Every whole pixel along a row reads the design point it shows, and that point converts back to
// where the view put it: the conversion through the float matrices landed a hair short of whole
// points, which a truncation turns into the point below.
TEST_F(DirectorTouchTest, EveryWholePixelAlongARowReadsItsDesignPointAndBack)
{
    onEveryScreen(44, 76, [this](long long row) {
        const float rowY = down.points - down.pointAt(row);
        int off = 0;
        std::ostringstream first;
        first.precision(9);
        for (long long pixel = 0; pixel <= across.pixels; ++pixel)
        {
            tap(float(pixel), float(row));
            const Vec2 expected(across.pointAt(pixel), rowY);
            const Vec2 back = director->convertToUI(pressedAt);
            if (pressedAt == expected && back == pressedInView)
                continue;
            if (off++ == 0)
                first << "pixel " << pixel << " read (" << pressedAt.x << ", " << pressedAt.y
                      << ") for (" << expected.x << ", " << expected.y << "), back (" << back.x
                      << ", " << back.y << ")";
        }
        EXPECT_EQ(off, 0) << "of " << across.pixels + 1 << " pixels; first " << first.str();
    });
}

// A press on a whole pixel exactly on a whole percent of the bar reads that percent.
TEST_F(DirectorTouchTest, APressExactlyOnAWholePercentReadsIt)
{
    onEveryScreen(44, 76, [this](long long row) {
        int pressed = 0;
        sliderEvents = 0;
        std::vector<int> misread;
        for (int percent = 0; percent <= 100; ++percent)
        {
            const std::optional<long long> pixel = across.wholePixelAt(60 + 2 * percent);
            if (!pixel)
                continue;
            ++pressed;
            slider->setPercent(percent);
            tap(float(*pixel), float(row));
            if (slider->getPercent() != percent)
                misread.push_back(percent);
        }
        EXPECT_GT(pressed, 0);
        EXPECT_EQ(sliderEvents, pressed) << "every press hits the ball";
        EXPECT_EQ(misread, std::vector<int>{}) << "of " << pressed << " whole percents";
    });
}

// The widget's dead zone counts whole design points from where the finger went down: down at
// 100.9, a move to 105.2 is silent and one to 106.0 is reported. Where 106 is no whole pixel, the
// same steps start as many whole points further on as it takes to reach one.
TEST_F(DirectorTouchTest, TheDeadZoneCountsWholeDesignPointsFromThePress)
{
    onEveryScreen(124, 156, [this](long long row) {
        long long shift = 0;
        while (!across.wholePixelAt(106 + shift))
            ++shift;
        ASSERT_LT(106 + shift, 156);
        GLView* view = director->getOpenGLView();
        const float y = float(row);
        auto step =
            [&](void (GLView::*handler)(int, const intptr_t[], const float[], const float[]),
                double x) {
                const float pixel = float(across.pixelAt(x + shift));
                (view->*handler)(1, &touchId, &pixel, &y);
            };
        widgetMoves = 0;
        step(&GLView::handleTouchesBegin, 100.9);
        step(&GLView::handleTouchesMove, 105.2);
        EXPECT_EQ(widgetMoves, 0) << "five whole points on";
        step(&GLView::handleTouchesMove, 106.0);
        EXPECT_EQ(widgetMoves, 1) << "six whole points on, at " << 106 + shift;
        step(&GLView::handleTouchesEnd, 106.0);
        ++touchId;
    });
}

} // namespace
} // namespace kite
