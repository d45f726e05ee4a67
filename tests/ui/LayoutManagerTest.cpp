/*
 * Runs single layout passes on 300 x 100 layouts and compares the children's positions with values
 * worked out by hand. The layout type picks the way of placing: linear types advance a boundary
 * from child to child, while the relative type places a widget against the layout or against a
 * named sibling. Adding a widget to such a layout gives it a matching parameter, so the tests add
 * children first and then adjust the parameters. Passes are forced directly, without drawing a
 * frame.
 */
#include "kite/ui/Layout.h"
#include "kite/ui/LinearLayoutParameter.h"
#include "kite/ui/RelativeLayoutParameter.h"
#include "tests/support/SceneWithoutDirector.h"
#include "tests/ui/LayoutTestSupport.h"

#include <gtest/gtest.h>

using namespace kite;
using namespace kite::test;
using namespace kite::ui;

namespace {

using Gravity = LinearLayoutParameter::Gravity;
using Align = RelativeLayoutParameter::Align;
using LayoutType = Layout::LayoutType;

class LayoutManagerTest : public SceneWithoutDirector
{
protected:
    // Two 50 x 20 children centred on their anchor, the first with margins left 10 and right 5,
    // in a 300 x 100 layout of the type.
    Layout* twoChildren(LayoutType type)
    {
        Layout* layout = sizedLayout(type, Size(300, 100));
        first = sizedWidget(Size(50, 20));
        second = sizedWidget(Size(50, 20));
        layout->addChild(first);
        layout->addChild(second);
        // This works only after addChild, which is what gives the widget its linear parameter.
        linear(first)->setMargin(Margin(10, 0, 5, 0));
        return layout;
    }

    static LinearLayoutParameter* linear(Widget* widget)
    {
        // Gives null when the parameter in use is of another kind. The tests use the result
        // unchecked, so they may call this only on children of a linear layout.
        return dynamic_cast<LinearLayoutParameter*>(widget->getLayoutParameter());
    }

    static RelativeLayoutParameter* relative(Widget* widget)
    {
        return dynamic_cast<RelativeLayoutParameter*>(widget->getLayoutParameter());
    }

    Widget* first = nullptr;
    Widget* second = nullptr;
};

TEST_F(LayoutManagerTest, LinearLayoutsPlaceChildrenInARowOrAColumnWithTheirMargins)
{
    Layout* row = twoChildren(LayoutType::HORIZONTAL);
    row->forceDoLayout();
    // The y axis points up, so a child 20 high at the top has its centre at 100 - 10 = 90. The
    // first x is the left margin plus half the width, 10 + 25 = 35.
    EXPECT_EQ(first->getPosition(), Vec2(35, 90));
    // The first child ends at 10 + 50 = 60, its right margin moves the boundary to 65, and half
    // the width gives 90.
    EXPECT_EQ(second->getPosition(), Vec2(90, 90));

    Layout* column = twoChildren(LayoutType::VERTICAL);
    column->forceDoLayout();
    EXPECT_EQ(first->getPosition(), Vec2(35, 90));
    // In a column the left margin of the first child does not shift the second, and the boundary
    // has dropped by 20: 100 - 20 - 10 = 70.
    EXPECT_EQ(second->getPosition(), Vec2(25, 70));
}

TEST_F(LayoutManagerTest, GravityMovesAChildAcrossTheLineAndUnknownGravitiesPlaceLikeNone)
{
    struct Case
    {
        LayoutType type;
        Gravity gravity;
        Vec2 expected;
    };
    // Gravity counts only across the line. In a row BOTTOM gives y 10 and CENTER_VERTICAL 50; in a
    // column RIGHT gives 300 - 25 = 275. TOP in a column points along the line and changes
    // nothing, as does the value 7.
    const Case cases[] = {
        {LayoutType::HORIZONTAL, Gravity::NONE, Vec2(25, 90)},
        {LayoutType::HORIZONTAL, Gravity::BOTTOM, Vec2(25, 10)},
        {LayoutType::HORIZONTAL, Gravity::CENTER_VERTICAL, Vec2(25, 50)},
        {LayoutType::HORIZONTAL, Gravity::TOP, Vec2(25, 90)},
        {LayoutType::HORIZONTAL, static_cast<Gravity>(7), Vec2(25, 90)},
        {LayoutType::VERTICAL, Gravity::RIGHT, Vec2(275, 90)},
        {LayoutType::VERTICAL, Gravity::CENTER_HORIZONTAL, Vec2(150, 90)},
        {LayoutType::VERTICAL, Gravity::TOP, Vec2(25, 90)},
        {LayoutType::VERTICAL, static_cast<Gravity>(7), Vec2(25, 90)},
    };
    for (const Case& c : cases)
    {
        Layout* layout = sizedLayout(c.type, Size(300, 100));
        Widget* child = sizedWidget(Size(50, 20));
        layout->addChild(child);
        linear(child)->setGravity(c.gravity);
        layout->forceDoLayout();
        EXPECT_EQ(child->getPosition(), c.expected) << "layout type " << static_cast<int>(c.type)
                                                    << ", gravity " << static_cast<int>(c.gravity);
    }
}

TEST_F(LayoutManagerTest, LinearLayoutsLeaveChildrenWithoutALinearParameterWhereTheyAre)
{
    Layout* row = sizedLayout(LayoutType::HORIZONTAL, Size(300, 100));
    Node* plain = Node::create();
    plain->setPosition(7, 7);
    Widget* relativeChild = sizedWidget(Size(50, 20));
    relativeChild->setLayoutParameter(RelativeLayoutParameter::create());
    // A position that no placement here would produce, so a child that was moved by mistake is
    // noticed.
    relativeChild->setPosition(Vec2(3, 3));
    row->addChild(plain);
    row->addChild(relativeChild);
    // The layout supplied a linear parameter; going back to the relative one leaves it unplaced.
    relativeChild->setLayoutParameter(RelativeLayoutParameter::create());
    Widget* placed = sizedWidget(Size(50, 20));
    row->addChild(placed);
    row->forceDoLayout();

    EXPECT_EQ(plain->getPosition(), Vec2(7, 7));
    EXPECT_EQ(relativeChild->getPosition(), Vec2(3, 3));
    // This is the place of a first child, half of 50 from the left, although two children were
    // added before it.
    EXPECT_EQ(placed->getPosition(), Vec2(25, 90)) << "skipped children do not move the boundary";
}

TEST_F(LayoutManagerTest, ARelativeWidgetWaitsForTheSiblingItIsPlacedAgainst)
{
    Layout* layout = sizedLayout(LayoutType::RELATIVE, Size(300, 100));
    Widget* b = sizedWidget(Size(50, 20));
    Widget* a = sizedWidget(Size(50, 20));
    // The dependent widget is added first on purpose: a single walk in child order would meet it
    // before the sibling it needs.
    layout->addChild(b);
    layout->addChild(a);
    relative(a)->setRelativeName("A");
    relative(a)->setAlign(Align::PARENT_TOP_LEFT);
    relative(b)->setRelativeToWidgetName("A");
    relative(b)->setAlign(Align::BELOW_LEFT);
    relative(b)->setMargin(Margin(1, 2, 0, 0));
    layout->forceDoLayout();

    // A ends up with its bottom edge at 90 - 10 = 80. B then gets x 0 + 1 + 25 = 26 and y 80 - 2 -
    // 10 = 68.
    EXPECT_EQ(a->getPosition(), Vec2(25, 90));
    // Below A's final place, not below where A stood before the pass.
    EXPECT_EQ(b->getPosition(), Vec2(26, 68));
    EXPECT_TRUE(relative(a)->isPlaced());
    EXPECT_TRUE(relative(b)->isPlaced());
}

TEST_F(LayoutManagerTest, RelativeAlignsPlaceInsideTheLayoutOrAroundTheSibling)
{
    // The sibling S sits at the layout's centre: left 125, right 175, bottom 40, top 60. The
    // widget is 20 x 10, anchored at (0.5, 0.5), with margins left 1, top 2, right 3, bottom 4.
    struct Case
    {
        Align align;
        Vec2 expected;
    };
    // Margins push away from the edge aligned to. PARENT_TOP_RIGHT gives x 300 - 3 - 10 = 287 and
    // y 100 - 2 - 5 = 93. LEFT_OF_TOP gives x 125 - 3 - 10 = 112 and y 60 - 2 - 5 = 53. A centred
    // axis ignores margins, as in ABOVE_CENTER with x 150 and y 60 + 4 + 5 = 69. The value 22 puts
    // the widget at (0, 0).
    const Case cases[] = {
        {Align::NONE, Vec2(11, 93)},
        {Align::PARENT_TOP_RIGHT, Vec2(287, 93)},
        {Align::PARENT_CENTER, Vec2(150, 50)},
        {Align::PARENT_BOTTOM_LEFT, Vec2(11, 9)},
        {Align::ABOVE_CENTER, Vec2(150, 69)},
        {Align::LEFT_OF_TOP, Vec2(112, 53)},
        {Align::RIGHT_OF_CENTER, Vec2(186, 50)},
        {Align::RIGHT_OF_BOTTOM, Vec2(186, 49)},
        {Align::BELOW_RIGHT, Vec2(162, 33)},
        {static_cast<Align>(22), Vec2(0, 0)},
    };
    for (const Case& c : cases)
    {
        Layout* layout = sizedLayout(LayoutType::RELATIVE, Size(300, 100));
        Widget* sibling = sizedWidget(Size(50, 20));
        Widget* widget = sizedWidget(Size(20, 10));
        layout->addChild(sibling);
        layout->addChild(widget);
        relative(sibling)->setRelativeName("S");
        relative(sibling)->setAlign(Align::PARENT_CENTER);
        relative(widget)->setRelativeToWidgetName("S");
        relative(widget)->setAlign(c.align);
        relative(widget)->setMargin(Margin(1, 2, 3, 4));
        // The start differs from every expected position, (0, 0) included, so a widget that was
        // simply left alone fails the check.
        widget->setPosition(Vec2(-50, -50));
        layout->forceDoLayout();
        EXPECT_EQ(widget->getPosition(), c.expected) << "align " << static_cast<int>(c.align);
    }
}

TEST_F(LayoutManagerTest, WidgetsNamingEachOtherOrAMissingSiblingKeepOrFallBack)
{
    Layout* layout = sizedLayout(LayoutType::RELATIVE, Size(300, 100));
    Widget* a = sizedWidget(Size(50, 20));
    Widget* b = sizedWidget(Size(50, 20));
    Widget* orphan = sizedWidget(Size(50, 20));
    layout->addChild(a);
    layout->addChild(b);
    layout->addChild(orphan);
    a->setPosition(Vec2(1, 2));
    b->setPosition(Vec2(3, 4));
    // A and B wait for each other, so neither can be placed first. The pass has to end all the
    // same and leave both where they were, with the placed flag of A unset.
    relative(a)->setRelativeName("A");
    relative(a)->setRelativeToWidgetName("B");
    relative(a)->setAlign(Align::RIGHT_OF_TOP);
    relative(b)->setRelativeName("B");
    relative(b)->setRelativeToWidgetName("A");
    relative(b)->setAlign(Align::BELOW_LEFT);
    relative(orphan)->setRelativeToWidgetName("nobody");
    relative(orphan)->setAlign(Align::ABOVE_LEFT);
    relative(orphan)->setMargin(Margin(5, 0, 0, 6));
    layout->forceDoLayout();

    EXPECT_EQ(a->getPosition(), Vec2(1, 2));
    EXPECT_EQ(b->getPosition(), Vec2(3, 4));
    // The flag tells a widget that was given a place from one that merely stayed where it was.
    EXPECT_FALSE(relative(a)->isPlaced());
    // From (0, 0) plus its margins.
    EXPECT_EQ(orphan->getPosition(), Vec2(5, 6));
}

} // namespace
