#include "kite/events/EventMouse.h"
#include "kite/events/Touch.h"
#include "kite/frame/Director.h"
#include "kite/platform/GLView.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/ViewTouches.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kite;

namespace {

using test::Phase;

// The shared headless view, 64 x 48 pixels, laid out as 32 x 24 design points (scale 2), attached
// to a fresh Director, which turns view points into GL points.
class ViewTouchConversionTest : public test::DirectorFixture
{
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        view = test::headlessGLView();
        ASSERT_TRUE(view->isOpenGLReady()) << "no headless OpenGL ES context";
        ASSERT_TRUE(view->getEAGLView()->makeCurrent());
        view->setDesignResolutionSize(32, 24, ResolutionPolicy::SHOW_ALL);
        director->setOpenGLView(view);
        // An orthographic projection keeps the GL locations exact.
        director->setProjection(Director::ProjectionMode::TWO_D);
    }

    void TearDown() override
    {
        if (view != nullptr)
        {
            view->cancelAllTouches();
            director->detachOpenGLView();
            view->setDesignResolutionSize(64, 48, ResolutionPolicy::UNKNOWN);
        }
        DirectorFixture::TearDown();
    }

    void begin(std::vector<intptr_t> ids, float x = 0, float y = 0)
    {
        test::injectTouches(view, Phase::Began, ids, x, y);
    }
    void move(std::vector<intptr_t> ids, float x = 0, float y = 0)
    {
        test::injectTouches(view, Phase::Moved, ids, x, y);
    }
    void end(std::vector<intptr_t> ids, float x = 0, float y = 0)
    {
        test::injectTouches(view, Phase::Ended, ids, x, y);
    }

    GLViewImpl* view = nullptr;
};

TEST_F(ViewTouchConversionTest, TouchPointsAreDesignPointsAndDeltasAreInGLSpace)
{
    // Pixel (10, 20) is design point (5, 10) from the top; in GL, y grows up from the bottom of 24.
    begin({1}, 10, 20);
    std::vector<Touch*> touches = view->getAllTouches();
    ASSERT_EQ(touches.size(), 1u);
    Touch* touch = touches[0];
    EXPECT_EQ(touch->getLocationInView(), Vec2(5, 10));
    EXPECT_NEAR(touch->getLocation().x, 5, 1e-3);
    EXPECT_NEAR(touch->getLocation().y, 14, 1e-3);
    EXPECT_NEAR(touch->getDelta().length(), 0, 1e-4);

    move({1}, 14, 30);
    EXPECT_EQ(touch->getPreviousLocationInView(), Vec2(5, 10));
    EXPECT_EQ(touch->getStartLocationInView(), Vec2(5, 10));
    EXPECT_NEAR(touch->getDelta().x, 2, 1e-3);
    EXPECT_NEAR(touch->getDelta().y, -5, 1e-3);

    // The end records the final point and the table lets the touch go.
    touch->retain();
    end({1}, 16, 30);
    EXPECT_EQ(touch->getLocationInView(), Vec2(8, 15));
    EXPECT_EQ(touch->getReferenceCount(), 1u);
    touch->release();
}

TEST_F(ViewTouchConversionTest, MouseDeltaOfTheFirstPositionMeasuresFromTheViewOrigin)
{
    EventMouse mouse(EventMouse::MouseEventType::MOUSE_MOVE);
    mouse.setCursorPosition(4, 6);
    EXPECT_EQ(mouse.getPreviousLocationInView(), Vec2::ZERO);
    EXPECT_EQ(mouse.getStartLocationInView(), Vec2(4, 6));
    // The view origin is the top-left corner: GL (0, 24).
    EXPECT_NEAR(mouse.getDelta().x, 4, 1e-3);
    EXPECT_NEAR(mouse.getDelta().y, -6, 1e-3);
}

} // namespace
