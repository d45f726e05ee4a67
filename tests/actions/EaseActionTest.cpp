#include "kite/scene/ActionManager.h"
#include "kite/actions/EaseBezierAction.h"
#include "kite/actions/EaseElasticIn.h"
#include "kite/actions/EaseElasticOut.h"
#include "kite/actions/EaseIn.h"
#include "kite/actions/EaseInOut.h"
#include "kite/actions/EaseSineIn.h"
#include "kite/actions/MoveBy.h"
#include "kite/actions/MoveTo.h"
#include "kite/actions/TweenFunction.h"
#include "kite/scene/Scene.h"
#include "tests/actions/EaseFamilyRows.h"
#include "tests/actions/NodeActionFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

using namespace kite;
using test::EaseRow;
using test::Probe;

namespace {

class EaseActionTest : public test::NodeActionFixture
{
protected:
    // What the inner probe of a started ease receives for progress 0.3.
    float innerProgressAt(ActionEase* ease, float time)
    {
        ease->startWithTarget(node);
        ease->update(time);
        return static_cast<Probe*>(ease->getInnerAction())->last;
    }
};

TEST_F(EaseActionTest, EveryEaseAppliesItsCurveClonesAndReversesAsItsRowSays)
{
    const std::vector<EaseRow> family = test::easeFamily();
    ASSERT_EQ(family.size(), 34u);
    for (const EaseRow& row : family)
    {
        SCOPED_TRACE(row.name);
        Probe* inner = Probe::create(2);
        ActionEase* ease = row.make(inner);
        ASSERT_NE(ease, nullptr);
        EXPECT_EQ(ease->getInnerAction(), inner);
        EXPECT_FLOAT_EQ(ease->getDuration(), 2);
        EXPECT_FLOAT_EQ(innerProgressAt(ease, 0.3f), row.curve(0.3f));

        ActionEase* copy = ease->clone();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(std::type_index(typeid(*copy)), std::type_index(typeid(*ease)));
        EXPECT_NE(copy, ease);
        ASSERT_NE(dynamic_cast<Probe*>(copy->getInnerAction()), nullptr);
        EXPECT_NE(copy->getInnerAction(), inner);
        EXPECT_FLOAT_EQ(innerProgressAt(copy, 0.3f), row.curve(0.3f)) << "the values are copied";

        ActionEase* reversed = ease->reverse();
        ASSERT_NE(reversed, nullptr);
        EXPECT_EQ(std::type_index(typeid(*reversed)), row.reverseClass);
        auto* reversedInner = dynamic_cast<Probe*>(reversed->getInnerAction());
        ASSERT_NE(reversedInner, nullptr);
        EXPECT_TRUE(reversedInner->reversed) << "built around the inner action's reverse";
        EXPECT_FLOAT_EQ(innerProgressAt(reversed, 0.3f), row.reverseCurve(0.3f));

        // An absolute inner action has no reverse, so neither has the ease.
        EXPECT_EQ(row.make(MoveTo::create(1, Vec2(5, 5)))->reverse(), nullptr);

        test::LogCapture log;
        EXPECT_EQ(row.make(nullptr), nullptr);
        const std::string logged = log.text();
        EXPECT_EQ(logged.find(row.name.substr(0, row.name.find(' ')) + ": "), 0u) << logged;
        EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
    }
}

TEST_F(EaseActionTest, CopiesKeepTheirOwnValues)
{
    EaseInOut* ease = EaseInOut::create(Probe::create(1), 3);
    EaseInOut* copy = static_cast<EaseInOut*>(ease->clone());
    copy->setRate(5);
    EXPECT_FLOAT_EQ(ease->getRate(), 3);
    EXPECT_FLOAT_EQ(copy->getRate(), 5);

    EXPECT_FLOAT_EQ(EaseElasticOut::create(Probe::create(1))->getPeriod(), 0.3f);
    auto* elastic =
        static_cast<EaseElasticIn*>(EaseElasticOut::create(Probe::create(1))->reverse());
    EXPECT_FLOAT_EQ(elastic->getPeriod(), 0.3f);

    // Before its values are set, the Bezier ease is the straight line.
    EaseBezierAction* bezier = EaseBezierAction::create(Probe::create(1));
    EXPECT_NEAR(innerProgressAt(bezier, 0.3f), 0.3f, 1e-6);
}

// Run in a running scene: the ease drives its inner action itself.
TEST_F(EaseActionTest, AnEaseRunsItsInnerActionOnItsOwn)
{
    Scene* scene = Scene::create();
    runWithScene(scene);
    scene->addChild(node);
    stepFrames(1);

    MoveBy* move = MoveBy::create(1, Vec2(100, 0));
    EaseIn* ease = EaseIn::create(move, 2);
    node->runAction(ease);
    stepFrames(1, 0.5); // the first step applies 0
    stepFrames(1, 0.5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 25);
    EXPECT_EQ(ease->getInnerAction(), move);
    EXPECT_EQ(actionManager->getNumberOfRunningActionsInTarget(node), 1);
    EXPECT_EQ(move->getTarget(), node);

    auto* reversed = dynamic_cast<EaseIn*>(ease->reverse());
    ASSERT_NE(reversed, nullptr);
    EXPECT_FLOAT_EQ(reversed->getRate(), 0.5f);
    reversed->startWithTarget(node);
    reversed->update(1);
    EXPECT_FLOAT_EQ(node->getPositionX(), -75) << "around the reversed move";

    ease->stop();
    EXPECT_EQ(move->getTarget(), nullptr) << "stopping the ease stops its inner action";

    // An inner action without duration: the ease lasts FLT_EPSILON and is done on its second step.
    EaseSineIn* instant = EaseSineIn::create(MoveBy::create(0, Vec2(10, 0)));
    EXPECT_FLOAT_EQ(instant->getDuration(), FLT_EPSILON);
    instant->startWithTarget(node);
    instant->step(0.1f);
    EXPECT_FALSE(instant->isDone());
    instant->step(0.1f);
    EXPECT_TRUE(instant->isDone());
}

} // namespace
