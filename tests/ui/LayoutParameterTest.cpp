/*
 * Covers the objects that hold a child's layout settings, first alone and then inside a widget.
 * Cloning and copying are checked for what they carry over and what they leave out. A widget holds
 * one parameter per type and answers with the type set last. The final test counts references to
 * make sure that setting a parameter again does not destroy it.
 */
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/ui/LinearLayoutParameter.h"
#include "kite/ui/RelativeLayoutParameter.h"
#include "kite/ui/Widget.h"

#include "tests/support/SceneWithoutDirector.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace kite;
using namespace kite::test;
using namespace kite::ui;

namespace {

// Parameters need nothing, but the widgets holding them need the services nodes are made with.
using LayoutParameterTest = SceneWithoutDirector;

bool sameMargin(const Margin& a, const Margin& b)
{
    return a.equals(b);
}

} // namespace

TEST_F(LayoutParameterTest, ACloneKeepsItsClassAndPropertiesButNotThePlacedFlag)
{
    RelativeLayoutParameter* model = RelativeLayoutParameter::create();
    model->setMargin(Margin(1, 2, 3, 4));
    model->setAlign(RelativeLayoutParameter::Align::BELOW_RIGHT);
    model->setRelativeToWidgetName("anchor");
    model->setRelativeName("me");
    // The flag describes the progress of a layout pass, not a setting, so the clone is expected to
    // start without it.
    model->setPlaced(true);

    // The cast fails unless the clone has the model's own class, which a copy made as the base
    // class would not.
    auto* copy = dynamic_cast<RelativeLayoutParameter*>(model->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, model);
    EXPECT_EQ(copy->getLayoutType(), LayoutParameterType::RELATIVE);
    EXPECT_EQ(copy->getAlign(), RelativeLayoutParameter::Align::BELOW_RIGHT);
    EXPECT_EQ(copy->getRelativeToWidgetName(), "anchor");
    EXPECT_EQ(copy->getRelativeName(), "me");
    EXPECT_TRUE(sameMargin(copy->getMargin(), Margin(1, 2, 3, 4)));
    EXPECT_FALSE(copy->isPlaced());

    LinearLayoutParameter* linear = LinearLayoutParameter::create();
    linear->setGravity(LinearLayoutParameter::Gravity::CENTER_VERTICAL);
    auto* linearCopy = dynamic_cast<LinearLayoutParameter*>(linear->clone());
    ASSERT_NE(linearCopy, nullptr);
    EXPECT_EQ(linearCopy->getGravity(), LinearLayoutParameter::Gravity::CENTER_VERTICAL);
}

TEST_F(LayoutParameterTest, CopyingFromAnotherKindTakesOnlyTheMargin)
{
    LinearLayoutParameter* linear = LinearLayoutParameter::create();
    linear->setMargin(Margin(5, 6, 7, 8));
    linear->setGravity(LinearLayoutParameter::Gravity::BOTTOM);

    RelativeLayoutParameter* relative = RelativeLayoutParameter::create();
    relative->setAlign(RelativeLayoutParameter::Align::PARENT_CENTER);
    relative->setRelativeName("kept");
    // The two kinds share only the margin, so that is what crosses over. Align and name keep the
    // values set above.
    relative->copyProperties(linear);
    {
        LogCapture log;
        // A null model is reported and changes nothing, which the checks after this block confirm.
        relative->copyProperties(nullptr);
        EXPECT_TRUE(log.contains("the model is null"));
    }

    EXPECT_TRUE(sameMargin(relative->getMargin(), Margin(5, 6, 7, 8)));
    EXPECT_EQ(relative->getAlign(), RelativeLayoutParameter::Align::PARENT_CENTER);
    EXPECT_EQ(relative->getRelativeName(), "kept");
}

TEST_F(LayoutParameterTest, AWidgetKeepsOneParameterPerTypeAndUsesTheLastTypeSet)
{
    Widget* widget = Widget::create();
    EXPECT_EQ(widget->getLayoutParameter(), nullptr);
    {
        LogCapture log;
        // Null is refused with a log line; it does not serve to clear the current parameter.
        widget->setLayoutParameter(nullptr);
        EXPECT_TRUE(log.contains("the parameter is null"));
    }
    EXPECT_EQ(widget->getLayoutParameter(), nullptr);

    LinearLayoutParameter* linear = LinearLayoutParameter::create();
    RelativeLayoutParameter* relative = RelativeLayoutParameter::create();
    widget->setLayoutParameter(linear);
    widget->setLayoutParameter(relative);
    EXPECT_EQ(widget->getLayoutParameter(), relative);
    // The relative parameter took over as the current one, and setting the linear one again brings
    // it back.
    widget->setLayoutParameter(linear);
    EXPECT_EQ(widget->getLayoutParameter(), linear);
    // Through the interface a layout manager holds.
    EXPECT_EQ(static_cast<LayoutParameterProtocol*>(widget)->getLayoutParameter(), linear);
}

TEST_F(LayoutParameterTest, SettingTheSameParameterTwiceKeepsItAlive)
{
    Widget* widget = Widget::create();
    // Emptying the pool below drops the reference that create left there. Without this extra one
    // the widget would go with it.
    widget->retain();
    LinearLayoutParameter* parameter = LinearLayoutParameter::create();
    widget->setLayoutParameter(parameter);
    // The widget now holds the parameter's only reference.
    PoolManager::getInstance()->getCurrentPool()->clear();
    // The repeated set is only a real test at a count of one: with the pool still holding a
    // reference, an early release would go unnoticed.
    ASSERT_EQ(parameter->getReferenceCount(), 1u);

    // If the widget released its old parameter before retaining the new one, the count would reach
    // zero here and the object would be gone.
    widget->setLayoutParameter(parameter);
    EXPECT_EQ(parameter->getReferenceCount(), 1u);
    EXPECT_EQ(widget->getLayoutParameter(), parameter);
    // Balances the retain above.
    widget->release();
}
