/*
 * Checks how a layout component turns edges, margins and fractions of the parent's size into the
 * position and size of the node that owns it. A fixture helper builds a parent and an owner and
 * binds a component. The tests then set properties, refresh and compare the owner's geometry with
 * worked values. Others cover settings that switch one another off, components that are inactive
 * or have no owner, and the two other ways in: a widget in component mode and the layout helper.
 */
#include "kite/scene/Node.h"
#include "kite/ui/Helper.h"
#include "kite/ui/LayoutComponent.h"
#include "kite/ui/Widget.h"
#include "tests/support/SceneWithoutDirector.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace kite;
using namespace kite::test;
using namespace kite::ui;

namespace {

using HorizontalEdge = LayoutComponent::HorizontalEdge;
using VerticalEdge = LayoutComponent::VerticalEdge;

// An owner of 50 x 20, anchored at its centre, under a parent of the given size.
class LayoutComponentTest : public SceneWithoutDirector
{
protected:
    // Replaces the parent and owner members on every call, so a test that loops gets an untouched
    // pair each time. The parent size comes from the caller because fractions and margins are
    // measured against it.
    LayoutComponent* ownedComponent(const Size& parentSize)
    {
        parent = Node::create();
        parent->setContentSize(parentSize);
        owner = Node::create();
        owner->setAnchorPoint(Vec2(0.5f, 0.5f));
        owner->setContentSize(Size(50, 20));
        owner->setPosition(Vec2(40, 30));
        parent->addChild(owner);
        return LayoutComponent::bindLayoutComponent(owner);
    }

    Node* parent = nullptr;
    Node* owner = nullptr;
};

} // namespace

TEST_F(LayoutComponentTest, ARightEdgeKeepsTheRightMargin)
{
    LayoutComponent* component = ownedComponent(Size(200, 100));
    component->setHorizontalEdge(HorizontalEdge::RIGHT);
    component->setRightMargin(10);
    component->refreshLayout();
    // The owner's right edge belongs at 200 - 10 = 190. Its centre anchor lies half of 50 further
    // left, at 165.
    EXPECT_FLOAT_EQ(owner->getPositionX(), 165);
}

TEST_F(LayoutComponentTest, ACentreEdgeStretchesBetweenTheMargins)
{
    LayoutComponent* component = ownedComponent(Size(200, 100));
    component->setHorizontalEdge(HorizontalEdge::CENTER);
    component->setStretchWidthEnabled(true);
    component->setLeftMargin(10);
    component->setRightMargin(20);
    component->refreshLayout();
    // The width is what the margins leave, 200 - 10 - 20 = 170. The centre is then 10 + 85 = 95.
    EXPECT_FLOAT_EQ(owner->getContentSize().width, 170);
    EXPECT_FLOAT_EQ(owner->getPositionX(), 95);
}

TEST_F(LayoutComponentTest, EdgesExcludePercentPositionsAndStretchExcludesPercentSizes)
{
    LayoutComponent* component = ownedComponent(Size(200, 100));
    component->setHorizontalEdge(HorizontalEdge::RIGHT);
    // The setting made last wins: switching the fraction on clears the edge, and choosing an edge
    // afterwards switches the fraction off.
    component->setPositionPercentXEnabled(true);
    EXPECT_EQ(component->getHorizontalEdge(), HorizontalEdge::NONE);
    component->setHorizontalEdge(HorizontalEdge::LEFT);
    EXPECT_FALSE(component->isPositionPercentXEnabled());

    component->setVerticalEdge(VerticalEdge::TOP);
    component->setPositionPercentYEnabled(true);
    EXPECT_EQ(component->getVerticalEdge(), VerticalEdge::NONE);

    component->setPercentWidthEnabled(true);
    // Stretching and a fractional size both decide the width, so turning either on turns the other
    // off, in both orders.
    component->setStretchWidthEnabled(true);
    EXPECT_FALSE(component->isPercentWidthEnabled());
    component->setPercentWidthEnabled(true);
    EXPECT_FALSE(component->isStretchWidthEnabled());
}

TEST_F(LayoutComponentTest, ASizeUnderAParentWithoutWidthDropsThePercentWidth)
{
    LayoutComponent* component = ownedComponent(Size(0, 100));
    component->setPercentWidthEnabled(true);
    component->setSize(Size(60, 40));
    // No fraction of a zero width can give 60, so the width ends at 0 instead of dividing by zero.
    // The height is still worked out, as 40 / 100 = 0.4.
    EXPECT_FLOAT_EQ(owner->getContentSize().width, 0);
    EXPECT_FLOAT_EQ(component->getPercentWidth(), 0);
    EXPECT_FLOAT_EQ(component->getPercentHeight(), 0.4f);
}

TEST_F(LayoutComponentTest, PercentOnlyLeavesEdgesAloneWhileFractionsStillApply)
{
    struct Case
    {
        HorizontalEdge edge;
        float expectedX;
    };
    // Without an edge the fractions apply: x is 0.25 * 200 = 50 and the width 0.5 * 200 = 100.
    // With an edge both x and the width stay at 40 and 50, even though the fractional width is
    // switched on.
    for (const Case& c : {Case{HorizontalEdge::LEFT, 40}, Case{HorizontalEdge::RIGHT, 40},
                          Case{HorizontalEdge::CENTER, 40}, Case{HorizontalEdge::NONE, 50}})
    {
        LayoutComponent* component = ownedComponent(Size(200, 100));
        component->setHorizontalEdge(c.edge);
        component->setPercentOnlyEnabled(true);
        // Enabled only for the case without an edge, since enabling it would reset the edge that
        // the other cases are about.
        component->setPositionPercentXEnabled(c.edge == HorizontalEdge::NONE);
        component->setPercentWidthEnabled(true);
        component->setPositionPercentX(0.25f);
        component->setPercentWidth(0.5f);
        // The setters above may already have moved or resized the owner. Putting it back makes the
        // refresh the only source of the values checked below.
        owner->setPosition(Vec2(40, 30));
        owner->setContentSize(Size(50, 20));
        component->refreshLayout();
        EXPECT_FLOAT_EQ(owner->getPositionX(), c.expectedX) << static_cast<int>(c.edge);
        EXPECT_FLOAT_EQ(owner->getContentSize().width, c.edge == HorizontalEdge::NONE ? 100 : 50)
            << static_cast<int>(c.edge);
    }
}

TEST_F(LayoutComponentTest, AnInactiveComponentChangesNothing)
{
    LayoutComponent* component = ownedComponent(Size(200, 100));
    component->setHorizontalEdge(HorizontalEdge::RIGHT);
    component->setRightMargin(10);
    component->setActiveEnabled(false);
    // An active component would move the owner to x 165 here, as in the right edge test.
    component->refreshLayout();
    EXPECT_EQ(owner->getPosition(), Vec2(40, 30));
}

TEST_F(LayoutComponentTest, AnUnattachedComponentStoresItsSettingsAndTouchesNoNode)
{
    // With no owner there is no node to read or write, so each setter and the refresh have to cope
    // with that.
    LayoutComponent* component = LayoutComponent::create();
    component->setHorizontalEdge(HorizontalEdge::RIGHT);
    component->setVerticalEdge(VerticalEdge::TOP);
    component->setPosition(Vec2(1, 2));
    component->setAnchorPosition(Vec2(1, 1));
    component->setPositionPercentX(0.1f);
    component->setPositionPercentY(0.2f);
    component->setSize(Size(3, 4));
    component->setSizeWidth(5);
    component->setSizeHeight(6);
    component->setPercentContentSize(Vec2(0.3f, 0.4f));
    component->setPercentWidth(0.5f);
    component->refreshLayout();
    // Fractions are kept in the component itself. The later width of 0.5 replaced the 0.3, while
    // the height of 0.4 from the same earlier call stayed.
    EXPECT_FLOAT_EQ(component->getPercentWidth(), 0.5f);
    EXPECT_FLOAT_EQ(component->getPercentHeight(), 0.4f);
    EXPECT_FLOAT_EQ(component->getPositionPercentX(), 0.1f);
    // Positions and sizes belong to the owner. Without one the values passed in above are dropped
    // and the getters answer zero.
    EXPECT_EQ(component->getPosition(), Vec2::ZERO);
    EXPECT_EQ(component->getAnchorPosition(), Vec2::ZERO);
    EXPECT_EQ(component->getSize(), Size::ZERO);
    EXPECT_FLOAT_EQ(component->getSizeWidth(), 0);
    EXPECT_FLOAT_EQ(component->getSizeHeight(), 0);
}

TEST_F(LayoutComponentTest, BindingANullNodeIsRefusedWithALogLine)
{
    LogCapture logs;
    EXPECT_EQ(LayoutComponent::bindLayoutComponent(nullptr), nullptr);
    EXPECT_TRUE(logs.contains("bindLayoutComponent"));
}

TEST_F(LayoutComponentTest, AWidgetInComponentModeHandsItsPercentagesToTheComponent)
{
    Widget* root = Widget::create();
    root->ignoreContentAdaptWithSize(false);
    root->setContentSize(Size(200, 100));
    Widget* child = Widget::create();
    child->ignoreContentAdaptWithSize(false);
    // Component mode is switched on before the percentages are set, so that they go to the
    // component.
    child->setLayoutComponentEnabled(true);
    root->addChild(child);

    child->setSizePercent(Vec2(0.5f, 0.25f));
    child->setPositionPercent(Vec2(0.1f, 0.2f));
    // The component is found under this fixed name, so renaming it breaks the lookup. The cast
    // gives null for a component of another class, which the next check catches.
    auto* component = dynamic_cast<LayoutComponent*>(child->getComponent("__ui_layout"));
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->getPercentContentSize(), Vec2(0.5f, 0.25f));
    EXPECT_TRUE(component->getUsingPercentContentSize());
    // The parent is 200 x 100, so the size is (0.5 * 200, 0.25 * 100) and the position (0.1 * 200,
    // 0.2 * 100). The values hold without an explicit refresh in the test.
    EXPECT_EQ(child->getContentSize(), Size(100, 25));
    EXPECT_EQ(child->getPosition(), Vec2(20, 20));
    EXPECT_EQ(child->getSizePercent(), Vec2(0.5f, 0.25f));
    EXPECT_EQ(child->getPositionPercent(), Vec2(0.1f, 0.2f));
}

TEST_F(LayoutComponentTest, DoLayoutRefreshesTheChildrenUnlessTheSystemIsOff)
{
    LayoutComponent* component = ownedComponent(Size(200, 100));
    component->setHorizontalEdge(HorizontalEdge::RIGHT);
    component->setRightMargin(10);

    // The switch is not tied to a node: while it is off, doLayout leaves the owner at its starting
    // x of 40.
    Helper::changeLayoutSystemActiveState(false);
    Helper::doLayout(parent);
    EXPECT_FLOAT_EQ(owner->getPositionX(), 40);
    // The state would carry over into later tests if it were left off.
    Helper::changeLayoutSystemActiveState(true);
    // A null root has to be tolerated.
    Helper::doLayout(nullptr);
    Helper::doLayout(parent);
    EXPECT_FLOAT_EQ(owner->getPositionX(), 165);
}
