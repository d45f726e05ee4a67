/*
 * Drives a page view by drags and direct calls, checking where pages sit, when a page turns and
 * how bad arguments are handled. A helper builds a running view of three coloured pages whose
 * listener counts turn events in the fixture. A drag or scroll only starts a snap, so tests step
 * about 13 frames before they read the settled page or the count. A page is the current one when
 * its x is 0.
 */
#include "kite/ui/Button.h"
#include "kite/ui/PageView.h"
#include "tests/ui/WidgetScreenSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kite;
using namespace kite::test;
using namespace kite::ui;

namespace {

class PageViewTest : public WidgetScreenFixture
{
protected:
    // A running page view of the given width (and the view's height), of three coloured pages,
    // counting its page turns.
    PageView* runningPages(float width)
    {
        PageView* view = PageView::create();
        view->setContentSize(Size(width, 48));
        for (const Color3B& colour : {Color3B::RED, Color3B::GREEN, Color3B::BLUE})
        {
            Layout* page = Layout::create();
            page->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
            page->setBackGroundColor(colour);
            view->addPage(page);
        }
        // The listener writes to the fixture's counter, so a test that builds several views has to
        // reset it for each one.
        view->addEventListener([this](Ref*, PageView::EventType event) {
            EXPECT_EQ(event, PageView::EventType::TURNING);
            ++turns;
        });
        scene->addChild(view);
        stepFrames(1);
        return view;
    }

    // Press, move and release follow one another with no frame between them, so any snap begins
    // only once the frames are stepped afterwards.
    void drag(float fromX, float toX)
    {
        touchBegin(fromX, 24);
        touchMove(toX, 24);
        touchEnd(toX, 24);
    }

    static float pageX(PageView* view, int index) { return view->getPage(index)->getPositionX(); }

    int turns = 0;
};

TEST_F(PageViewTest, PagesSitSideBySideAndADragPastHalfTurnsThePage)
{
    struct Case
    {
        const char* what;
        float dragBy;
        ssize_t page;
    };
    // The threshold is half the page width, 150 of 300: a drag of 160 passes it and turns to page
    // 1, while 140 falls short and springs back to page 0.
    const std::vector<Case> cases = {
        {"160 to the left", -160, 1},
        {"140 to the left", -140, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        turns = 0;
        PageView* view = runningPages(300);
        EXPECT_EQ(view->getDescription(), "PageView");
        EXPECT_FLOAT_EQ(pageX(view, 0), 0);
        EXPECT_FLOAT_EQ(pageX(view, 1), 300);
        EXPECT_FLOAT_EQ(pageX(view, 2), 600);
        // The view is wider than the screen; the drag starts near its right.
        drag(200, 200 + c.dragBy);
        EXPECT_TRUE(view->isAutoScrolling());
        EXPECT_FLOAT_EQ(view->getCustomScrollThreshold(), 150);
        // The turn event comes when the snap ends, not at the release: none after 11 frames, one
        // after 13. A snap back to the same page reports one too.
        stepFrames(11);
        EXPECT_EQ(turns, 0);
        stepFrames(2);
        EXPECT_EQ(turns, 1);
        EXPECT_EQ(view->getCurPageIndex(), c.page);
        EXPECT_NEAR(pageX(view, static_cast<int>(c.page)), 0, 0.01);
        view->removeFromParent();
    }
}

TEST_F(PageViewTest, ThePagesCannotBePulledPastEitherEnd)
{
    PageView* view = runningPages(64);
    drag(40, 50);
    EXPECT_FLOAT_EQ(pageX(view, 0), 0);
    // Even a release without a drag snaps, and a snap of no distance ends on the next frame.
    stepFrames(1);
    EXPECT_EQ(turns, 1);

    view->scrollToPage(2);
    stepFrames(13);
    ASSERT_NEAR(pageX(view, 2), 0, 0.01);
    drag(50, 40);
    EXPECT_NEAR(pageX(view, 2), 0, 0.01);

    // There is no page 5, so the request is ignored and the view stays on page 2.
    view->scrollToPage(5);
    EXPECT_EQ(view->getCurPageIndex(), 2);
}

TEST_F(PageViewTest, AShortMoveOnAButtonInAPageKeepsTheTap)
{
    PageView* view = PageView::create();
    view->setContentSize(Size(64, 48));
    Button* button = Button::create();
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(Size(64, 48));
    button->setAnchorPoint(Vec2::ZERO);
    // The view has no pages yet; the last argument lets the call create page 0, which takes the
    // view's size.
    view->addWidgetToPage(button, 0, true);
    ASSERT_EQ(view->getPages().size(), 1);
    EXPECT_EQ(view->getPage(0)->getContentSize(), Size(64, 48));
    scene->addChild(view);
    stepFrames(1);
    touchBegin(30, 24);
    // A move of 4 is still treated as part of a tap, so the button stays highlighted and the page
    // stays put; at 10 the view takes the touch over and the highlight goes.
    touchMove(26, 24);
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_FLOAT_EQ(pageX(view, 0), 0);
    touchMove(20, 24);
    EXPECT_FALSE(button->isHighlighted());
    touchEnd(20, 24);
}

TEST_F(PageViewTest, PageListChangesIgnoreBadPagesAndIndexes)
{
    PageView* view = runningPages(64);
    Layout* extra = Layout::create();
    view->insertPage(extra, -1);
    view->insertPage(nullptr, 0);
    view->addPage(nullptr);
    view->removePage(nullptr);
    view->addWidgetToPage(Widget::create(), 7, false);
    view->addWidgetToPage(nullptr, 0, true);
    EXPECT_EQ(view->getPages().size(), 3);
    EXPECT_EQ(view->getPage(3), nullptr);
    // An index past the end appends, so the page lands at 3. Inserting the same page again at 0 is
    // ignored, which keeps it at 3 and the count at 4.
    view->insertPage(extra, 9);
    view->insertPage(extra, 0);
    EXPECT_EQ(view->getPages().size(), 4);
    EXPECT_EQ(view->getPage(3), extra);

    // The last page gone, a drag reads only pages still in the list.
    view->removePageAtIndex(3);
    view->removePage(view->getPage(2));
    drag(20, 40);
    stepFrames(15);
    EXPECT_EQ(view->getPages().size(), 2);
    // With no pages left, a drag must still run through its frames, and the current index reads 0.
    view->removeAllPages();
    drag(20, 40);
    stepFrames(2);
    EXPECT_EQ(view->getCurPageIndex(), 0);
}

TEST_F(PageViewTest, TheViewShowsOnePageAndTheNextAfterASwipe)
{
    PageView* view = runningPages(64);
    drawFrame(scene);
    EXPECT_TRUE(isNearRGB(centrePixel(), 255, 0, 0));
    // The drag of 40 is more than half of the 64 wide page, 32, so it turns to the green page.
    drag(50, 10);
    stepFrames(13);
    drawFrame(scene);
    EXPECT_TRUE(isNearRGB(centrePixel(), 0, 255, 0));
    EXPECT_EQ(view->getCurPageIndex(), 1);
}

} // namespace
