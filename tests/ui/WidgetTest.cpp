/*
 * Checks the base widget's state without a screen: look, flipping, size and position as shares of
 * a parent, cloning and focus. Nothing is drawn and no director runs, so tests read the values
 * back right after setting them. Where a rule applies only to running nodes, the test hangs its
 * widgets under a root that the fixture has entered by hand and leaves again at the end. A
 * counting widget records how often each look was shown, which reveals hooks that run too often or
 * not at all.
 */
#include "kite/scene/Sprite.h"
#include "kite/ui/LinearLayoutParameter.h"
#include "kite/ui/RelativeLayoutParameter.h"
#include "kite/ui/Widget.h"
#include "tests/support/SceneWithoutDirector.h"
#include "tests/ui/WidgetTestSupport.h"

#include <gtest/gtest.h>

using namespace kite;
using namespace kite::test;
using namespace kite::ui;

namespace {

class WidgetTest : public SceneWithoutDirector
{
protected:
    // A running root the test hangs widgets under.
    Node* runningRoot(const Size& size)
    {
        // With no director to run a scene, onEnter is called directly. Set the size first, as
        // here, since children may take theirs from it. Widgets added to the root afterwards enter
        // at once.
        Node* root = Node::create();
        root->setContentSize(size);
        root->onEnter();
        roots.pushBack(root);
        return root;
    }

    void TearDown() override
    {
        // Each root was entered by hand and has to be left the same way, while the list still
        // names it and before the base fixture is torn down.
        for (Node* root : roots)
            root->onExit();
        roots.clear();
        SceneWithoutDirector::TearDown();
    }

    Vector<Node*> roots;
};

} // namespace

TEST_F(WidgetTest, ANewWidgetIsBrightEnabledAndIgnoresItsContentSize)
{
    CountingWidget* widget = CountingWidget::create();
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->isBright());
    EXPECT_TRUE(widget->isEnabled());
    EXPECT_FALSE(widget->isTouchEnabled());
    EXPECT_TRUE(widget->isIgnoreContentAdaptWithSize());
    EXPECT_EQ(widget->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(widget->getBrightStyle(), Widget::BrightStyle::NORMAL);
    EXPECT_TRUE(widget->isFocusEnabled());
    EXPECT_FALSE(widget->isFocused());
    EXPECT_TRUE(widget->isPropagateTouchEvents());
    EXPECT_EQ(widget->getDescription(), "Widget");
    // Creating the widget already shows the normal look once, so the counts in other tests start
    // from 1.
    EXPECT_EQ(widget->normalShown, 1);
    EXPECT_TRUE(static_cast<bool>(widget->focusChangedCallback));
    EXPECT_FALSE(static_cast<bool>(widget->nextFocusedWidgetCallback));
}

TEST_F(WidgetTest, BrightStyleRunsEachHookOnceAndDisablingKeepsTheStyle)
{
    CountingWidget* widget = CountingWidget::create();
    widget->setBrightStyle(Widget::BrightStyle::HIGHLIGHT);
    // The repeated style is no change and must not run the hook a second time.
    widget->setBrightStyle(Widget::BrightStyle::HIGHLIGHT);
    EXPECT_EQ(widget->pressedShown, 1);

    widget->setBright(false);
    EXPECT_EQ(widget->disabledShown, 1);
    EXPECT_EQ(widget->getBrightStyle(), Widget::BrightStyle::HIGHLIGHT);

    // A highlight change while not bright shows the disabled look again.
    widget->setHighlighted(true);
    EXPECT_EQ(widget->disabledShown, 2);

    // Becoming bright again goes back to the NORMAL style and drops the highlight. The normal look
    // is now shown for the second time, after the one at creation.
    widget->setBright(true);
    EXPECT_EQ(widget->getBrightStyle(), Widget::BrightStyle::NORMAL);
    EXPECT_EQ(widget->normalShown, 2);

    // Disabling changes neither the bright flag nor the look.
    widget->setEnabled(false);
    EXPECT_TRUE(widget->isBright());
    EXPECT_EQ(widget->disabledShown, 2);
}

TEST_F(WidgetTest, FlippingNegatesTheStoredScaleOnly)
{
    Widget* widget = Widget::create();
    widget->setScale(2);
    widget->setFlippedX(true);
    // Naming Node's version skips the widget's override and reads the signed value as stored; the
    // widget's own getter hides the sign of the flip.
    EXPECT_FLOAT_EQ(widget->Node::getScaleX(), -2);
    EXPECT_FLOAT_EQ(widget->getScaleX(), 2);
    EXPECT_FLOAT_EQ(widget->getScale(), 2);
    // A scale set while flipped is negated on its way in: 3 is stored as -3. The y scale stays at
    // 2, which the next checks rely on.
    widget->setScaleX(3);
    EXPECT_FLOAT_EQ(widget->Node::getScaleX(), -3);

    widget->setFlippedY(true);
    EXPECT_FLOAT_EQ(widget->Node::getScaleY(), -2);
    EXPECT_FLOAT_EQ(widget->getScaleY(), 2);
    widget->setFlippedY(false);
    EXPECT_FLOAT_EQ(widget->Node::getScaleY(), 2);
}

TEST_F(WidgetTest, ContentSizeOnARunningWidgetGivesItsShareOfTheParentWidget)
{
    Widget* parent = Widget::create();
    // The zero height is deliberate: the child's share of it must come out as 0, not as the result
    // of a division by zero.
    parent->setContentSize(Size(200, 0));
    runningRoot(Size(64, 48))->addChild(parent);
    Widget* child = Widget::create();
    parent->addChild(child);

    // The child must already be running under its parent here, as this is when the share is worked
    // out: 100 of 200 is 0.5.
    child->setContentSize(Size(100, 50));
    EXPECT_EQ(child->getContentSize(), Size(100, 50));
    EXPECT_EQ(child->getSizePercent(), Vec2(0.5f, 0));
}

TEST_F(WidgetTest, PercentSizeIsTakenFromTheParentOnEntering)
{
    struct Case
    {
        bool ignoreSize;
        Size contentSize;
    };
    // A widget ignoring its size keeps its renderer's (30 x 20) but still learns the custom size.
    for (const Case& c : {Case{false, Size(200, 50)}, Case{true, Size(30, 20)}})
    {
        CountingWidget* widget = CountingWidget::create(Size(30, 20));
        widget->ignoreContentAdaptWithSize(c.ignoreSize);
        widget->setSizeType(Widget::SizeType::PERCENT);
        widget->setSizePercent(Vec2(0.5f, 0.25f));
        // Adding to a running root makes the widget enter, and that is when the percentages are
        // applied: 0.5 of 400 is 200 and 0.25 of 200 is 50. The settings therefore have to be made
        // before this line.
        runningRoot(Size(400, 200))->addChild(widget);

        EXPECT_EQ(widget->getContentSize(), c.contentSize) << "ignore size " << c.ignoreSize;
        EXPECT_EQ(widget->getCustomSize(), Size(200, 50)) << "ignore size " << c.ignoreSize;
        EXPECT_EQ(widget->isIgnoreContentAdaptWithSize(), c.ignoreSize);
    }
}

TEST_F(WidgetTest, PositionPercentFollowsOnlyAParentWidget)
{
    Node* root = runningRoot(Size(400, 200));
    // Under a plain node the percent and the position are kept side by side and neither changes
    // the other.
    Widget* underNode = Widget::create();
    root->addChild(underNode);
    underNode->setPositionPercent(Vec2(0.25f, 0.5f));
    underNode->setPosition(Vec2(40, 20));
    EXPECT_EQ(underNode->getPositionPercent(), Vec2(0.25f, 0.5f));
    EXPECT_EQ(underNode->getPosition(), Vec2(40, 20));

    Widget* parent = Widget::create();
    parent->ignoreContentAdaptWithSize(false);
    parent->setContentSize(Size(200, 100));
    root->addChild(parent);
    Widget* child = Widget::create();
    parent->addChild(child);
    // Under a parent widget each follows the other: 50 of 200 and 50 of 100 give (0.25, 0.5), and
    // in return the percent (1, 0) gives (200, 0).
    child->setPosition(Vec2(50, 50));
    EXPECT_EQ(child->getPositionPercent(), Vec2(0.25f, 0.5f));
    child->setPositionPercent(Vec2(1, 0));
    EXPECT_EQ(child->getPosition(), Vec2(200, 0));

    // A percent position is placed again when the parent's size changes.
    child->setPositionType(Widget::PositionType::PERCENT);
    child->setPositionPercent(Vec2(0.5f, 0.5f));
    // With the PERCENT type the kept share is applied to the new size: half of 100 x 40 is (50,
    // 20).
    parent->setContentSize(Size(100, 40));
    EXPECT_EQ(child->getPosition(), Vec2(50, 20));
}

TEST_F(WidgetTest, BoundariesAndWorldPositionComeFromAnchorAndSize)
{
    Widget* widget = Widget::create();
    widget->setContentSize(Size(40, 20));
    widget->setAnchorPoint(Vec2(0.25f, 0.5f));
    widget->setPosition(Vec2(100, 50));
    // The anchor says how much of the size lies before the position: 100 - 0.25 * 40 is 90 on the
    // left and 50 - 0.5 * 20 is 40 at the bottom. Adding the size of 40 x 20 gives 130 and 60.
    EXPECT_FLOAT_EQ(widget->getLeftBoundary(), 90);
    EXPECT_FLOAT_EQ(widget->getRightBoundary(), 130);
    EXPECT_FLOAT_EQ(widget->getBottomBoundary(), 40);
    EXPECT_FLOAT_EQ(widget->getTopBoundary(), 60);
    EXPECT_EQ(widget->getWorldPosition(), Vec2(100, 50));
}

TEST_F(WidgetTest, UpdatingSizeAndPositionWithoutAParentDoesNothing)
{
    Widget* widget = Widget::create();
    widget->setContentSize(Size(10, 10));
    widget->updateSizeAndPosition();
    EXPECT_EQ(widget->getContentSize(), Size(10, 10));
}

TEST_F(WidgetTest, CloningCopiesTheWidgetChildrenOnly)
{
    Widget* model = Widget::create();
    model->addChild(Widget::create());
    // The sprite is not a widget, so the copy leaves it out and has two children where the model
    // has three.
    model->addChild(Sprite::create());
    Widget* grandParent = Widget::create();
    grandParent->addChild(Widget::create());
    model->addChild(grandParent);

    Widget* copy = model->clone();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->getChildrenCount(), 2);
    for (Node* child : copy->getChildren())
        EXPECT_NE(dynamic_cast<Widget*>(child), nullptr);
    // With the sprite gone, the second child is the copy of the one that has a child itself, which
    // shows that cloning goes down the tree.
    EXPECT_EQ(copy->getChildren().at(1)->getChildrenCount(), 1);
}

TEST_F(WidgetTest, ACloneCopiesTheSettingsButNotTheCallbacksOfScriptsAndLayouts)
{
    // Nearly every setting differs from its default, so a value that cloning forgets shows up as
    // the default in the checks below.
    CountingWidget* model = CountingWidget::create(Size(30, 20));
    model->setEnabled(false);
    model->setVisible(false);
    model->setBright(false);
    model->setTouchEnabled(true);
    model->setLocalZOrder(3);
    model->setTag(7);
    model->setName("model");
    model->setActionTag(11);
    model->ignoreContentAdaptWithSize(false);
    model->setContentSize(Size(40, 10));
    model->setSizeType(Widget::SizeType::PERCENT);
    model->setSizePercent(Vec2(0.5f, 0.5f));
    model->setPositionType(Widget::PositionType::PERCENT);
    model->setPositionPercent(Vec2(0.1f, 0.2f));
    // The model has no parent, so this position and the percent set just before don't affect each
    // other, and the copy must carry both.
    model->setPosition(Vec2(5, 6));
    model->setAnchorPoint(Vec2(0, 1));
    model->setScale(2, 3);
    model->setRotation(30);
    model->setFlippedX(true);
    model->setColor(Color3B(10, 20, 30));
    model->setOpacity(40);
    int touches = 0;
    int clicks = 0;
    int widgetEvents = 0;
    // The listeners only count their calls. Nothing sends an event in this test, so the zero sum
    // at the end shows that cloning itself doesn't call them.
    model->addTouchEventListener([&](Ref*, Widget::TouchEventType) { ++touches; });
    model->addClickEventListener([&](Ref*) { ++clicks; });
    model->addWidgetEventListener([&](Ref*, int) { ++widgetEvents; });
    model->setFocusEnabled(false);
    model->setPropagateTouchEvents(false);
    model->setCallbackName("onTap");
    model->setCallbackType("Click");
    model->setUnifySizeEnabled(true);
    model->setLayoutComponentEnabled(true);
    model->setHighlighted(true);
    RelativeLayoutParameter* parameter = RelativeLayoutParameter::create();
    parameter->setRelativeName("model");
    // Two kinds of parameter are set one after the other. The later one becomes the current kind,
    // and the copy must return that kind.
    model->setLayoutParameter(LinearLayoutParameter::create());
    model->setLayoutParameter(parameter);

    auto* copy = dynamic_cast<CountingWidget*>(model->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_FALSE(copy->isVisible());
    EXPECT_FALSE(copy->isBright());
    EXPECT_TRUE(copy->isTouchEnabled());
    EXPECT_EQ(copy->getLocalZOrder(), 3);
    EXPECT_EQ(copy->getTag(), 7);
    EXPECT_EQ(copy->getName(), "model");
    EXPECT_EQ(copy->getActionTag(), 11);
    EXPECT_FALSE(copy->isIgnoreContentAdaptWithSize());
    EXPECT_EQ(copy->getContentSize(), model->getContentSize());
    EXPECT_EQ(copy->getCustomSize(), model->getCustomSize());
    EXPECT_EQ(copy->getSizeType(), Widget::SizeType::PERCENT);
    EXPECT_EQ(copy->getSizePercent(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(copy->getPositionType(), Widget::PositionType::PERCENT);
    EXPECT_EQ(copy->getPositionPercent(), Vec2(0.1f, 0.2f));
    EXPECT_EQ(copy->getPosition(), Vec2(5, 6));
    EXPECT_EQ(copy->getAnchorPoint(), Vec2(0, 1));
    EXPECT_FLOAT_EQ(copy->getScaleX(), 2);
    EXPECT_FLOAT_EQ(copy->getScaleY(), 3);
    // The copy has to be flipped exactly once: the stored scale is -2 while the widget reports 2.
    // Applying the flip twice would lose the sign.
    EXPECT_FLOAT_EQ(copy->Node::getScaleX(), -2);
    EXPECT_FLOAT_EQ(copy->getRotation(), 30);
    EXPECT_TRUE(copy->isFlippedX());
    EXPECT_EQ(copy->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(copy->getOpacity(), 40);
    EXPECT_FALSE(copy->isFocusEnabled());
    EXPECT_FALSE(copy->isPropagateTouchEvents());

    // The layout parameters are copies, and the current type comes along.
    auto* copiedParameter = dynamic_cast<RelativeLayoutParameter*>(copy->getLayoutParameter());
    ASSERT_NE(copiedParameter, nullptr);
    // Another object with the same content, so changing the copy's parameter can't alter the
    // model's.
    EXPECT_NE(copiedParameter, parameter);
    EXPECT_EQ(copiedParameter->getRelativeName(), "model");

    // From here on the settings are ones that cloning leaves out: they were set on the model, yet
    // the copy has the defaults.
    EXPECT_TRUE(copy->getCallbackName().empty());
    EXPECT_TRUE(copy->getCallbackType().empty());
    EXPECT_FALSE(copy->isUnifySizeEnabled());
    EXPECT_FALSE(copy->isLayoutComponentEnabled());
    EXPECT_FALSE(copy->isHighlighted());
    EXPECT_EQ(touches + clicks + widgetEvents, 0);
}

TEST_F(WidgetTest, FocusingMakesTheCurrentFocusedWidgetUntilItIsDestroyed)
{
    Widget* widget = Widget::create();
    // This extra reference is given back below, so the test decides the moment at which the widget
    // is destroyed.
    widget->retain();
    widget->setFocused(true);
    EXPECT_TRUE(widget->isFocused());
    EXPECT_EQ(Widget::getCurrentFocusedWidget(), widget);
    // The widget has no parent to search for a neighbour, so the search returns the widget it
    // started from.
    EXPECT_EQ(widget->findNextFocusedWidget(Widget::FocusDirection::RIGHT, widget), widget);
    widget->release();
    // The reference from create belongs to the autorelease pool. After the release above it is the
    // last one, so clearing the pool destroys the widget, which must also clear the current focus
    // and leave no dangling pointer.
    PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(Widget::getCurrentFocusedWidget(), nullptr);
}
