/*
 * Builds list views in a test scene and checks item stacking, content size, index handling,
 * selection by touch, fling cost and drawn pixels. Most tests get a ready list from one helper,
 * which fills it with items from the other; the rest assemble their own. Geometry is read after a
 * forced layout or a stepped frame, because item positions and content size are settled by that
 * pass and not by the call that changes the list. Tests that touch or draw add the list to the
 * fixture's scene first, and those that loop over cases remove it before the next case.
 */
#include "kite/ui/Button.h"
#include "kite/ui/LinearLayoutParameter.h"
#include "kite/ui/ListView.h"
#include "tests/ui/WidgetScreenSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kite;
using namespace kite::test;
using namespace kite::ui;

namespace {

using Events = std::vector<int>;
using ListViewTest = WidgetScreenFixture;

// The solid background is what makes an item visible to the pixel checks; tests that only measure
// can leave the colour at white.
Layout* colouredItem(const Size& size, const Color3B& colour = Color3B::WHITE)
{
    Layout* item = Layout::create();
    item->setContentSize(size);
    item->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    item->setBackGroundColor(colour);
    return item;
}

// The list comes back without having been laid out, so a caller has to force a layout or step
// frames before reading positions or the content size.
ListView* listOf(const Size& viewSize, int count, const Size& itemSize, float margin = 0)
{
    ListView* list = ListView::create();
    list->setContentSize(viewSize);
    list->setItemsMargin(margin);
    for (int i = 0; i < count; ++i)
        list->pushBackCustomItem(colouredItem(itemSize));
    return list;
}

TEST_F(ListViewTest, ItemsStackWithTheirMarginsAndTheContentFitsThem)
{
    // Three items of 50 with two gaps of 10 make 3 x 50 + 2 x 10 = 170, more than the view's 100,
    // so the content takes the larger size.
    ListView* list = listOf(Size(100, 100), 3, Size(100, 50), 10);
    EXPECT_EQ(list->getDescription(), "ListView");
    EXPECT_EQ(list->getLayoutType(), Layout::LayoutType::VERTICAL);
    list->forceDoLayout();
    EXPECT_EQ(list->getInnerContainerSize(), Size(100, 170));
    // The gap is carried as the top margin of each item but the first, so nothing is added above
    // the first or below the last.
    const float tops[] = {0, 10, 10};
    for (int i = 0; i < 3; ++i)
    {
        auto* parameter =
            dynamic_cast<LinearLayoutParameter*>(list->getItem(i)->getLayoutParameter());
        ASSERT_NE(parameter, nullptr);
        EXPECT_EQ(parameter->getMargin().top, tops[i]) << i;
        // Top to bottom, 10 apart.
        EXPECT_FLOAT_EQ(list->getItem(i)->getTopBoundary(), 170 - 60 * i) << i;
    }

    // The last remaining item gone, the content falls back to the view's size.
    list->removeItem(2);
    list->removeItem(1);
    list->removeItem(0);
    list->forceDoLayout();
    EXPECT_EQ(list->getInnerContainerSize(), Size(100, 100));
}

TEST_F(ListViewTest, RemovingAllItemsKeepsTheContentSizeUntilARefresh)
{
    ListView* list = listOf(Size(100, 100), 3, Size(100, 50), 10);
    list->forceDoLayout();
    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    EXPECT_EQ(list->getInnerContainer()->getChildrenCount(), 0);
    // Removing all items does not by itself ask for a refresh: this layout still reports 170, and
    // only the explicit request below lets the content shrink to the view's 100.
    list->forceDoLayout();
    EXPECT_EQ(list->getInnerContainerSize(), Size(100, 170));
    list->requestRefreshView();
    list->forceDoLayout();
    EXPECT_EQ(list->getInnerContainerSize(), Size(100, 100));
}

TEST_F(ListViewTest, BadIndexesAndMissingModelsChangeNothing)
{
    ListView* list = listOf(Size(100, 100), 2, Size(100, 50));
    // With two items the valid indexes are 0 and 1, so these are the nearest bad values on either
    // side.
    for (ssize_t index : {ssize_t(-1), ssize_t(2)})
    {
        list->removeItem(index);
        EXPECT_EQ(list->getItem(index), nullptr);
    }
    EXPECT_EQ(list->getItems().size(), 2);
    // No model has been set yet, so the default-item calls have nothing to clone and leave the
    // count at 2.
    list->insertDefaultItem(0);
    list->pushBackDefaultItem();
    list->pushBackCustomItem(nullptr);
    list->insertCustomItem(nullptr, 0);
    EXPECT_EQ(list->getItems().size(), 2);
    EXPECT_EQ(list->getIndex(nullptr), -1);
    EXPECT_EQ(list->getIndex(Widget::create()), -1);

    // Direction 3 is stored but leaves the vertical layout in place, while 7 is refused and the
    // stored 3 survives.
    list->setDirection(3);
    EXPECT_EQ(list->getDirection(), 3);
    EXPECT_EQ(list->getLayoutType(), Layout::LayoutType::VERTICAL);
    list->setDirection(7);
    EXPECT_EQ(list->getDirection(), 3);

    // With a model, default items are clones of it, inserted where asked.
    list->setItemModel(colouredItem(Size(100, 20)));
    // The list goes from A, B to A, M, B and then A, M, B, M, which puts the clones at indexes 1
    // and 3.
    list->insertDefaultItem(1);
    list->pushBackDefaultItem();
    ASSERT_EQ(list->getItems().size(), 4);
    EXPECT_EQ(list->getItem(1)->getContentSize(), Size(100, 20));
    EXPECT_EQ(list->getItem(3)->getContentSize(), Size(100, 20));
}

TEST_F(ListViewTest, ATapOnAButtonInAnItemSelectsThatItem)
{
    struct Case
    {
        const char* what;
        float moveBy;
        Events events;
    };
    // Event 0 arrives with the press and 1 with the release. Moving by 10 before letting go
    // suppresses the second event, yet the pressed item stays the selected one in both cases.
    const std::vector<Case> cases = {
        {"a tap", 0, {0, 1}},
        {"a drag", 10, {0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ListView* list = ListView::create();
        list->setContentSize(Size(64, 48));
        for (int i = 0; i < 4; ++i)
        {
            Layout* item = colouredItem(Size(64, 20));
            Button* button = Button::create();
            // The button covers its whole item, so the touch lands on the button and has to reach
            // the list through it.
            button->ignoreContentAdaptWithSize(false);
            button->setContentSize(Size(64, 20));
            button->setAnchorPoint(Vec2::ZERO);
            item->addChild(button);
            list->pushBackCustomItem(item);
        }
        Events events;
        list->addEventListener([&events](Ref*, ListView::EventType event) {
            events.push_back(static_cast<int>(event));
        });
        scene->addChild(list);
        // The items need a laid-out frame before the touch, or the press could not be matched to
        // the second one.
        stepFrames(1);
        // The second item spans y 8 to 28 of the view.
        touchBegin(30, 20);
        touchMove(30, 20 + c.moveBy);
        touchEnd(30, 20 + c.moveBy);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(list->getCurSelectedIndex(), 1);
        list->removeFromParent();
    }
}

TEST_F(ListViewTest, AFlingRunsNoRefreshAndNoLayoutPass)
{
    ListView* list = listOf(Size(64, 48), 20, Size(64, 20));
    scene->addChild(list);
    stepFrames(2);
    touchBegin(30, 2);
    stepFrames(3);
    touchMove(30, 46);
    touchEnd(30, 46);
    // Both counters are static and shared by every list and layout, so only the difference across
    // the fling means anything. They are read after the release to leave out the work of the drag
    // itself.
    const unsigned long long refreshes = ListView::getRefreshCount();
    const unsigned long long passes = Layout::getLayoutPassCount();
    const float released = list->getInnerContainer()->getPositionY();
    stepFrames(10);
    // Proves that the content is still moving; without it, unchanged counters would also pass for
    // a list that had stopped dead.
    EXPECT_GT(list->getInnerContainer()->getPositionY(), released);
    EXPECT_EQ(ListView::getRefreshCount(), refreshes);
    EXPECT_EQ(Layout::getLayoutPassCount(), passes);
}

TEST_F(ListViewTest, ItemsShowInTheirOrderAcrossOrDown)
{
    const Color3B colours[] = {Color3B::RED, Color3B::GREEN, Color3B::BLUE};
    struct Case
    {
        const char* what;
        int direction;
        int gravity;
        Size itemSize;
        // The pixel in the middle of each item.
        Vec2 centres[3];
    };
    // The centres follow from the sizes in a 64 x 48 view: rows of 16 have their middles at y 40,
    // 24 and 8, counted from the bottom, and columns of 20 have theirs at x 10, 30 and 50.
    const std::vector<Case> cases = {
        {"down", 1, 0, Size(64, 16), {{32, 40}, {32, 24}, {32, 8}}},
        {"across", 2, 5, Size(20, 48), {{10, 24}, {30, 24}, {50, 24}}},
        {"centred", 1, 2, Size(20, 16), {{32, 40}, {32, 24}, {32, 8}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ListView* list = ListView::create();
        list->setContentSize(Size(64, 48));
        list->setDirection(c.direction);
        list->setGravity(c.gravity);
        for (const Color3B& colour : colours)
            list->pushBackCustomItem(colouredItem(c.itemSize, colour));
        scene->addChild(list);
        stepFrames(1);
        drawFrame(scene);
        for (int i = 0; i < 3; ++i)
        {
            const std::uint32_t pixel = readPixelRGBA(int(c.centres[i].x), int(c.centres[i].y));
            EXPECT_TRUE(isNearRGB(pixel, colours[i].r, colours[i].g, colours[i].b))
                << i << " " << std::hex << pixel;
        }
        // An item 20 wide centred in 64 covers x 22 to 42, so the pixel at x 2 must keep the clear
        // colour.
        if (c.gravity == 2)
        {
            // Centred: nothing at the left edge.
            EXPECT_EQ(readPixelRGBA(2, 24), kClearColour);
        }
        list->removeFromParent();
    }
}

} // namespace
