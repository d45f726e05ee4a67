/*
 * Checks menus as a whole: where the alignment calls place items, how a touch selects, tracks and
 * activates the item under it, and what happens when an item or the menu goes away during a touch.
 * Recording items write to the fixture's log, name first, with + for selected, - for unselected
 * and ! for activated, so one string shows which events came and in what order. Item positions
 * count from the menu's centre while touches use window points: an item at (-16, 0) is touched at
 * (16, 24).
 */
#include "kite/menu/MenuItemLabel.h"
#include "kite/menu/MenuItemSprite.h"
#include "kite/render/Texture2D.h"
#include "kite/events/EventDispatcher.h"
#include "kite/events/EventListenerTouchOneByOne.h"
#include "kite/platform/WindowMetrics.h"
#include "kite/scene/Sprite.h"
#include "tests/menu/MenuFixture.h"
#include "tests/support/LogCapture.h"

#include <functional>
#include <vector>

namespace kite {
namespace {

using test::Phase;
using test::RecordingItem;

class MenuTest : public test::MenuFixture
{
protected:
    // Lays out plain items of the given sizes in a window of the given size, and gives
    // their positions back as "(x, y)" joined by blanks.
    std::string gridPositions(const Size& window, const std::vector<Size>& sizes,
                              const std::function<void(Menu*)>& align)
    {
        // The window metrics are shared by the whole process. The new size is published before the
        // menu is made and stays until the alignment has run, then the saved metrics go back so
        // that later tests see their usual window.
        const WindowMetrics saved = WindowMetrics::ofWindow();
        WindowMetrics sized = saved;
        sized.sizeInPoints = window;
        WindowMetrics::publish(sized);
        Menu* menu = Menu::create();
        for (const Size& size : sizes)
        {
            MenuItem* item = MenuItem::create();
            item->setContentSize(size);
            menu->addChild(item);
        }
        align(menu);
        WindowMetrics::publish(saved);
        std::string text;
        for (Node* child : menu->getChildren())
        {
            text += (text.empty() ? "(" : " (") + number(child->getPositionX()) + ", "
                    + number(child->getPositionY()) + ")";
        }
        return text;
    }

    // %g drops trailing zeros, so the expected strings can say 17.5 and 0 instead of 17.500000 and
    // 0.000000.
    static std::string number(float value)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        return text;
    }

    // A listener under every node, noting the touches that reach it.
    EventListener* listenBelow()
    {
        auto* listener = EventListenerTouchOneByOne::create();
        // Returning true claims the touch. In the log, "below" therefore means that the menu let
        // the start of a touch pass.
        listener->onTouchBegan = [this](Touch*, Event*) {
            log += log.empty() ? "below" : " below";
            return true;
        };
        // This fixed priority comes after the listeners bound to nodes, which gives the menu the
        // first chance at a touch.
        eventDispatcher->addEventListenerWithFixedPriority(listener, 1);
        return listener;
    }
};

// Wraps plain numbers for the grid calls. Each one says how many items a row or column has places
// for.
ValueVector counts(std::initializer_list<int> values)
{
    ValueVector vector;
    for (int value : values)
        vector.push_back(Value(value));
    return vector;
}

TEST_F(MenuTest, LinearAndGridAlignmentsPlaceItemsAroundTheCentre)
{
    const Size window(64, 48);
    // The column is 20 + 5 + 30 = 55 high, 5 being the default padding, so its top is at 27.5. The
    // centres are 27.5 - 10 = 17.5 and 27.5 - 20 - 5 - 15 = -12.5.
    EXPECT_EQ(gridPositions(window, {Size(10, 20), Size(10, 30)},
                            [](Menu* menu) { menu->alignItemsVertically(); }),
              "(0, 17.5) (0, -12.5)");
    // The row is 3 * 40 + 2 * 10 = 140 wide and starts at -70, so the centres are 50 apart and the
    // first is at -70 + 20 = -50.
    EXPECT_EQ(gridPositions(window, {Size(40, 5), Size(40, 5), Size(40, 5)},
                            [](Menu* menu) { menu->alignItemsHorizontallyWithPadding(10); }),
              "(-50, 0) (0, 0) (50, 0)");
    // Two items split the width in three: 480 / 3 - 240 = -80 and 320 - 240 = 80. The rows are 30
    // + 5 + 30 = 65 high together, halved to a whole 32, so they lie at 32 - 15 = 17 and 17 - 35 =
    // -18.
    EXPECT_EQ(gridPositions(Size(480, 320), {Size(10, 30), Size(10, 30), Size(10, 30)},
                            [](Menu* menu) {
                                menu->alignItemsInColumnsWithArray(counts({2, 1}));
                            }),
              "(-80, 17) (80, 17) (0, -18)");
    // The column's height, 30 + 5 + 30 = 65, is counted from the bottom of the window: 65 - 160 =
    // -95. The next item is its height plus 10 lower: -95 - 40 = -135.
    EXPECT_EQ(gridPositions(Size(480, 320), {Size(40, 30), Size(40, 30)},
                            [](Menu* menu) { menu->alignItemsInRowsWithArray(counts({2})); }),
              "(0, -95) (0, -135)");
    EXPECT_EQ(winSize(), Size(64, 48));
}

TEST_F(MenuTest, GridCountsThatRunOutOrFallBelowOneMoveNothing)
{
    using Align = void (Menu::*)(const ValueVector&);
    const Size window(480, 320);
    const std::vector<Size> items(3, Size(10, 30));
    // Both grid calls have the same signature, so one loop can run them through a member pointer.
    for (Align align : {&Menu::alignItemsInColumnsWithArray, &Menu::alignItemsInRowsWithArray})
    {
        // For three items, {1, 1} has two places, {2, 0, 1} has enough places but holds a zero,
        // and the empty list has none.
        for (const ValueVector& bad : {counts({1, 1}), counts({2, 0, 1}), counts({})})
        {
            test::LogCapture captured;
            // The counts have to be checked before the first item is moved, or a refused list
            // would leave the menu half laid out.
            EXPECT_EQ(gridPositions(window, items, [&](Menu* menu) { (menu->*align)(bad); }),
                      "(0, 0) (0, 0) (0, 0)");
            EXPECT_NE(captured.text().find("Menu: alignItemsIn"), std::string::npos);
        }
    }
}

// Counts with more places than items leave the last row or column short: every item still
// gets a place (the second pass used to read past the counts).
TEST_F(MenuTest, GridCountsWithPlacesToSpareLayOutEveryItem)
{
    const std::vector<Size> items(3, Size(10, 30));
    // The second column has three places and one item, and is measured with that item alone: 30 -
    // 160 = -130, while the full first column starts at 65 - 160 = -95.
    EXPECT_EQ(gridPositions(Size(480, 320), items,
                            [](Menu* menu) {
                                menu->alignItemsInRowsWithArray(counts({2, 3}));
                            }),
              "(-10, -95) (-10, -135) (5, -130)");
    // Here the spacing goes by places, not by items: a row for three splits the width in four, and
    // the one item left stands at 480 / 4 - 240 = -120.
    EXPECT_EQ(gridPositions(Size(480, 320), items,
                            [](Menu* menu) {
                                menu->alignItemsInColumnsWithArray(counts({2, 3}));
                            }),
              "(-80, 17) (80, 17) (-120, -18)");
}

// One event of one finger. The id tells fingers apart, and x and y are window points.
struct TouchStep
{
    Phase phase;
    intptr_t id;
    float x, y;
};

// A touch sequence and the whole log it must leave. prepare runs when both items are in the menu
// and before the first step.
struct TouchCase
{
    const char* name;
    std::function<void(RecordingItem* a, RecordingItem* b)> prepare;
    std::vector<TouchStep> steps;
    const char* expected;
};

TEST_F(MenuTest, TouchesSelectTrackAndActivateTheItemUnderTheFinger)
{
    // A's centre in window points: (32 - 16, 24). B's is (48, 24), and (32, 8) lies on neither
    // item.
    const TouchStep onA{Phase::Began, 1, 16, 24};
    const auto nothing = [](RecordingItem*, RecordingItem*) {};
    // A touch that starts on empty space, or on a disabled or invisible item, is not claimed and
    // falls through to the listener below. While finger 1 is tracked, finger 2 falls through too,
    // even on top of B, and its end changes nothing for A. The last case touches A's centre plus
    // (10, 5), the corner of its box, which still counts as inside.
    const std::vector<TouchCase> cases = {
        {"tap", nothing, {onA, {Phase::Ended, 1, 16, 24}}, "A+ A- A!"},
        {"off and end away",
         nothing,
         {onA, {Phase::Moved, 1, 32, 8}, {Phase::Ended, 1, 32, 8}},
         "A+ A-"},
        {"off and back",
         nothing,
         {onA, {Phase::Moved, 1, 32, 8}, {Phase::Moved, 1, 17, 25}, {Phase::Ended, 1, 17, 25}},
         "A+ A- A+ A- A!"},
        {"across to B",
         nothing,
         {onA, {Phase::Moved, 1, 48, 24}, {Phase::Ended, 1, 48, 24}},
         "A+ A- B+ B- B!"},
        {"cancel", nothing, {onA, {Phase::Cancelled, 1, 16, 24}}, "A+ A-"},
        {"empty space", nothing, {{Phase::Began, 1, 32, 8}, {Phase::Ended, 1, 32, 8}}, "below"},
        {"disabled",
         [](RecordingItem* a, RecordingItem*) { a->setEnabled(false); },
         {onA, {Phase::Ended, 1, 16, 24}},
         "below"},
        {"invisible",
         [](RecordingItem* a, RecordingItem*) { a->setVisible(false); },
         {onA, {Phase::Ended, 1, 16, 24}},
         "below"},
        {"second finger",
         nothing,
         {onA, {Phase::Began, 2, 48, 24}, {Phase::Ended, 2, 48, 24}, {Phase::Ended, 1, 16, 24}},
         "A+ below A- A!"},
        {"box edge", nothing, {{Phase::Began, 1, 26, 29}, {Phase::Ended, 1, 26, 29}}, "A+ A- A!"},
    };
    for (const TouchCase& touchCase : cases)
    {
        SCOPED_TRACE(touchCase.name);
        log.clear();
        Menu* menu = runningMenu();
        RecordingItem* a = addItem(menu, "A", -16, 0);
        RecordingItem* b = addItem(menu, "B", 16, 0);
        EventListener* below = listenBelow();
        touchCase.prepare(a, b);
        for (const TouchStep& step : touchCase.steps)
            touch(step.phase, step.id, step.x, step.y);
        EXPECT_EQ(log, touchCase.expected);
        // Whichever way the touch went, neither item may stay selected once it is over.
        EXPECT_FALSE(a->isSelected());
        EXPECT_FALSE(b->isSelected());
        // The listener belongs to no node, so removing the scene's children would not remove it,
        // and it would go on logging in the next case.
        eventDispatcher->removeEventListener(below);
        scene->removeAllChildren();
    }
}

TEST_F(MenuTest, OfTwoOverlappingItemsTheLaterChildIsHit)
{
    Menu* menu = runningMenu();
    addItem(menu, "A", -16, 0);
    // The tap at (16, 24) is inside both boxes. C was added last, so it alone gets the touch.
    addItem(menu, "C", -14, 2);
    tap(16, 24);
    EXPECT_EQ(log, "C+ C- C!");
}

TEST_F(MenuTest, RemovingTheTrackedItemLeavesItAloneAtTheEnd)
{
    using Removal = std::function<void(Menu*, MenuItem*)>;
    const std::vector<std::pair<Removal, Phase>> cases = {
        {[](Menu* menu, MenuItem* item) { menu->removeChild(item); }, Phase::Ended},
        {[](Menu* menu, MenuItem* item) { menu->removeChild(item); }, Phase::Cancelled},
        // Every item freed while the touch is tracked: the end must not reach the freed one.
        {[](Menu* menu, MenuItem*) { menu->removeAllChildren(); }, Phase::Ended},
        {[](Menu* menu, MenuItem*) { menu->removeAllChildren(); }, Phase::Cancelled},
    };
    for (const auto& [remove, end] : cases)
    {
        log.clear();
        Menu* menu = runningMenu();
        RecordingItem* a = addItem(menu, "A", -16, 0);
        touch(Phase::Began, 1, 16, 24);
        // After this call the pointer may lead to a freed item, so nothing below uses it.
        remove(menu, a);
        touch(end, 1, 16, 24);
        // Neither A- nor A! follows the removal, whether the touch ends or is cancelled.
        EXPECT_EQ(log, "A+");
        // The menu waits for the next touch.
        addItem(menu, "B", 16, 0);
        tap(48, 24);
        EXPECT_EQ(log, "A+ B+ B- B!");
        scene->removeAllChildren();
    }
}

TEST_F(MenuTest, LeavingTheSceneWhileTrackingUnselectsTheItem)
{
    Menu* menu = runningMenu();
    RecordingItem* a = addItem(menu, "A", -16, 0);
    // The extra reference keeps the menu alive between leaving the scene and coming back. It is
    // given up once the scene holds the menu again.
    menu->retain();
    touch(Phase::Began, 1, 16, 24);
    scene->removeChild(menu);
    EXPECT_EQ(log, "A+ A-");
    EXPECT_FALSE(a->isSelected());
    scene->addChild(menu);
    menu->release();
    // The touch from before is no longer tracked, so its end adds nothing to the log. The tap
    // after it is a new touch and runs in full.
    touch(Phase::Ended, 1, 16, 24);
    tap(16, 24);
    EXPECT_EQ(log, "A+ A- A+ A- A!");
}

// The callback frees its own item: the rest of the activation must not touch freed memory.
TEST_F(MenuTest, ACallbackMayRemoveItsOwnItem)
{
    Menu* menu = runningMenu();
    int calls = 0;
    auto* label = Node::create();
    // The item takes its size from this node, and that size is the box the tap has to hit.
    label->setContentSize(Size(20, 10));
    MenuItemLabel* item = MenuItemLabel::create(label, [&calls](Ref* sender) {
        ++calls;
        static_cast<Node*>(sender)->removeFromParent();
    });
    item->setPosition(-16, 0);
    menu->addChild(item);
    tap(16, 24);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(menu->getChildrenCount(), 0);
}

TEST_F(MenuTest, DescriptionsNameTheTag)
{
    Menu* menu = Menu::create();
    menu->setTag(4);
    MenuItem* item = MenuItem::create();
    item->setTag(4);
    // The two texts differ in case, "Tag" for a menu and "tag" for an item, and are compared in
    // full.
    EXPECT_EQ(menu->getDescription(), "<Menu | Tag = 4>");
    EXPECT_EQ(item->getDescription(), "<MenuItem | tag = 4>");
}

TEST_F(MenuTest, AMenuCoversTheWindowAroundItsCentre)
{
    // The null ends the list of items and is not counted as a child.
    Menu* menu = Menu::create(MenuItem::create(), MenuItem::create(), nullptr);
    EXPECT_EQ(menu->getChildrenCount(), 2);
    EXPECT_EQ(menu->getContentSize(), Size(64, 48));
    // Half the window, 64 / 2 and 48 / 2. This is why item positions count from the centre.
    EXPECT_EQ(menu->getPosition(), Vec2(32, 24));
    EXPECT_TRUE(menu->isEnabled());
}

// Builds a 20 by 10 sprite of one colour, given as 0xRRGGBBAA. The top byte is written first, so
// 0xFF0000FF becomes the bytes FF, 00, 00, FF, an opaque red pixel in RGBA8888.
Sprite* solidSprite(std::uint32_t rgba)
{
    std::vector<unsigned char> pixels;
    for (int i = 0; i < 20 * 10; ++i)
    {
        pixels.insert(pixels.end(),
                      {static_cast<unsigned char>(rgba >> 24),
                       static_cast<unsigned char>(rgba >> 16),
                       static_cast<unsigned char>(rgba >> 8), static_cast<unsigned char>(rgba)});
    }
    auto* texture = new Texture2D();
    // Gives up the reference that came with new, though not before this function has handed the
    // texture to the sprite.
    texture->autorelease();
    texture->initWithData(pixels.data(), static_cast<ssize_t>(pixels.size()), PixelFormat::RGBA8888,
                          20, 10, Size(20, 10));
    return Sprite::createWithTexture(texture);
}

TEST_F(MenuTest, APressedSpriteItemDrawsItsSelectedImage)
{
    constexpr std::uint32_t kRed = 0xFF0000FFu;
    constexpr std::uint32_t kGreen = 0x00FF00FFu;
    Menu* menu = runningMenu();
    MenuItemSprite* item = MenuItemSprite::create(solidSprite(kRed), solidSprite(kGreen));
    item->setPosition(-16, 0);
    menu->addChild(item);

    // The pixel comes from what has been drawn, so frames must pass after each change before it
    // can show. (16, 24) is the middle of the item.
    stepFrames(2);
    EXPECT_EQ(test::readPixelRGBA(16, 24), kRed);
    touch(Phase::Began, 1, 16, 24);
    stepFrames(2);
    EXPECT_EQ(test::readPixelRGBA(16, 24), kGreen);
    touch(Phase::Ended, 1, 16, 24);
    stepFrames(2);
    EXPECT_EQ(test::readPixelRGBA(16, 24), kRed);
}

} // namespace
} // namespace kite
