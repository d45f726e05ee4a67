/*
 * Tests the box widgets as layouts whose type is fixed by their class. One test reads type, size
 * and clone directly, one draws coloured squares and reads pixels back, and one sends a tap
 * through the scene to a row of buttons. The positions assume a view of 64 x 48 pixels with y
 * growing upwards, so the first 10 x 10 child of a full-size box has its middle at (5, 43).
 */
#include "kite/ui/Button.h"
#include "kite/ui/HBox.h"
#include "kite/ui/RelativeBox.h"
#include "kite/ui/VBox.h"
#include "tests/ui/WidgetScreenSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

using namespace kite;
using namespace kite::test;
using namespace kite::ui;

namespace {

using LayoutType = Layout::LayoutType;
using BoxTest = WidgetScreenFixture;

// A clone keeps the type and size of its box but not the class, so code that gets a clone cannot
// cast it back to HBox, VBox or RelativeBox.
TEST_F(BoxTest, EachBoxIsALayoutOfItsTypeAndItsCloneAPlainLayout)
{
    struct Case
    {
        const char* what;
        Layout* box;
        LayoutType type;
        Size size;
    };
    // The entry made with new has to stay last, because the end of the test releases cases.back().
    const std::vector<Case> cases = {
        {"HBox::create()", HBox::create(), LayoutType::HORIZONTAL, Size::ZERO},
        {"HBox::create(size)", HBox::create(Size(30, 10)), LayoutType::HORIZONTAL, Size(30, 10)},
        {"VBox::create(size)", VBox::create(Size(200, 100)), LayoutType::VERTICAL, Size(200, 100)},
        {"RelativeBox::create()", RelativeBox::create(), LayoutType::RELATIVE, Size::ZERO},
        // As scripts make them, without init.
        {"new VBox", new VBox(), LayoutType::VERTICAL, Size::ZERO},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.box, nullptr);
        EXPECT_EQ(c.box->getLayoutType(), c.type);
        EXPECT_EQ(c.box->getContentSize(), c.size);
        EXPECT_EQ(c.box->getAnchorPoint(), Vec2::ZERO);
        // The boxes give the description of their base class, so it does not tell them apart from
        // a plain layout.
        EXPECT_EQ(c.box->getDescription(), "Layout");
        auto* clone = dynamic_cast<Layout*>(c.box->clone());
        ASSERT_NE(clone, nullptr);
        // The cast above would also accept a derived box; comparing the type ids proves that the
        // clone is exactly a Layout.
        EXPECT_EQ(typeid(*clone), typeid(Layout));
        EXPECT_EQ(clone->getLayoutType(), c.type);
        EXPECT_EQ(clone->getContentSize(), c.size);
    }
    // Gives up the reference that new left with the test. The boxes from create() are not the
    // test's to release.
    cases.back().box->release();
}

// No layout type is set on the boxes here, so the lining up comes from the box class alone.
TEST_F(BoxTest, ChildrenLineUpWithoutALayoutTypeBeingSet)
{
    struct Case
    {
        const char* what;
        Layout* box;
        // Where the middle of each 10 x 10 square lands, in view pixels.
        Vec2 centres[3];
    };
    // Both start at the top left: 48 - 5 = 43 is the middle of the first square. The row then adds
    // 10 to x for each square, and the column takes 10 from y.
    const std::vector<Case> cases = {
        {"a row, left to right", HBox::create(Size(64, 48)), {{5, 43}, {15, 43}, {25, 43}}},
        {"a column, top to bottom", VBox::create(Size(64, 48)), {{5, 43}, {5, 33}, {5, 23}}},
    };
    const Color3B colours[] = {Color3B::RED, Color3B::GREEN, Color3B::BLUE};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (const Color3B& colour : colours)
        {
            Layout* square = Layout::create();
            square->setContentSize(Size(10, 10));
            square->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
            square->setBackGroundColor(colour);
            c.box->addChild(square);
        }
        drawFrame(c.box);
        for (int i = 0; i < 3; ++i)
        {
            const std::uint32_t pixel =
                readPixelRGBA(static_cast<int>(c.centres[i].x), static_cast<int>(c.centres[i].y));
            EXPECT_TRUE(isNearRGB(pixel, colours[i].r, colours[i].g, colours[i].b))
                << "square " << i << " pixel " << std::hex << pixel;
        }
        // Nothing beyond the third square.
        const Vec2 beyond = c.centres[2] * 2 - c.centres[1];
        // One more step of the same length: for the row 2 * 25 - 15 = 35, so (35, 43), and for the
        // column 2 * 23 - 33 = 13, so (5, 13). Both points still lie inside the box.
        EXPECT_EQ(readPixelRGBA(static_cast<int>(beyond.x), static_cast<int>(beyond.y)),
                  kClearColour);
    }
}

TEST_F(BoxTest, ATapOnTheMiddleButtonOfARowReachesThatButtonAlone)
{
    std::vector<std::string> heard;
    HBox* row = HBox::create(Size(64, 48));
    for (const char* name : {"left", "middle", "right"})
    {
        Button* button = Button::create();
        // These buttons have no image to take a size from, so adapting to the content is switched
        // off before the 10 x 10 size is set.
        button->ignoreContentAdaptWithSize(false);
        button->setContentSize(Size(10, 10));
        button->setTouchEnabled(true);
        // A copy that each listener captures by value, since the listeners run long after this
        // loop pass has ended.
        const std::string label = name;
        button->addTouchEventListener([&heard, label](Ref*, Widget::TouchEventType type) {
            heard.push_back(label
                            + (type == Widget::TouchEventType::BEGAN   ? " began"
                               : type == Widget::TouchEventType::ENDED ? " ended"
                                                                       : " other"));
        });
        button->addClickEventListener([&heard, label](Ref*) { heard.push_back(label + " click"); });
        row->addChild(button);
    }
    scene->addChild(row);
    // The tap needs the buttons in their places, so the row gets a frame first.
    stepFrames(1);
    // The second button spans x from 10 to 20 and y from 38 to 48, so this is its middle.
    tap(15, 43);
    // Comparing the whole log also proves that the neighbours heard nothing and that the click
    // comes after the end of the touch.
    EXPECT_EQ(heard, (std::vector<std::string>{"middle began", "middle ended", "middle click"}));
}

} // namespace
