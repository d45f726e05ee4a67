#include "kite/actions/ActionManager.h"
#include "kite/actions/EaseBackIn.h"
#include "kite/actions/EaseBackInOut.h"
#include "kite/actions/EaseBackOut.h"
#include "kite/actions/EaseBezierAction.h"
#include "kite/actions/EaseBounceIn.h"
#include "kite/actions/EaseBounceInOut.h"
#include "kite/actions/EaseBounceOut.h"
#include "kite/actions/EaseCircleActionIn.h"
#include "kite/actions/EaseCircleActionInOut.h"
#include "kite/actions/EaseCircleActionOut.h"
#include "kite/actions/EaseCubicActionIn.h"
#include "kite/actions/EaseCubicActionInOut.h"
#include "kite/actions/EaseCubicActionOut.h"
#include "kite/actions/EaseElasticIn.h"
#include "kite/actions/EaseElasticInOut.h"
#include "kite/actions/EaseElasticOut.h"
#include "kite/actions/EaseExponentialIn.h"
#include "kite/actions/EaseExponentialInOut.h"
#include "kite/actions/EaseExponentialOut.h"
#include "kite/actions/EaseIn.h"
#include "kite/actions/EaseInOut.h"
#include "kite/actions/EaseOut.h"
#include "kite/actions/EaseQuadraticActionIn.h"
#include "kite/actions/EaseQuadraticActionInOut.h"
#include "kite/actions/EaseQuadraticActionOut.h"
#include "kite/actions/EaseQuarticActionIn.h"
#include "kite/actions/EaseQuarticActionInOut.h"
#include "kite/actions/EaseQuarticActionOut.h"
#include "kite/actions/EaseQuinticActionIn.h"
#include "kite/actions/EaseQuinticActionInOut.h"
#include "kite/actions/EaseQuinticActionOut.h"
#include "kite/actions/EaseSineIn.h"
#include "kite/actions/EaseSineInOut.h"
#include "kite/actions/EaseSineOut.h"
#include "kite/actions/MoveBy.h"
#include "kite/actions/MoveTo.h"
#include "kite/actions/TweenFunction.h"
#include "kite/runtime/Director.h"
#include "kite/scene/Scene.h"
#include "tests/support/DirectorFixture.h"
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
namespace tf = kite::TweenFunction;

namespace {

// An inner action that remembers the last progress it was handed; its reverse is marked.
class Probe : public ActionInterval
{
public:
    static Probe* create(float duration, bool reversed = false)
    {
        auto* probe = new Probe();
        probe->initWithDuration(duration);
        probe->reversed = reversed;
        probe->autorelease();
        return probe;
    }
    Probe* clone() const override { return create(_duration, reversed); }
    Probe* reverse() const override { return create(_duration, !reversed); }
    void update(float time) override { last = time; }

    bool reversed = false;
    float last = NAN;
};

// One row per concrete ease: how to make it around an inner action, its curve, the class its
// reverse builds and the curve that reverse applies (with the values it carried over).
struct EaseRow
{
    std::string name;
    std::function<ActionEase*(ActionInterval*)> make;
    std::function<float(float)> curve;
    std::type_index reverseClass;
    std::function<float(float)> reverseCurve;
};

template <class Ease>
std::function<ActionEase*(ActionInterval*)> plain()
{
    return [](ActionInterval* inner) { return Ease::create(inner); };
}

template <class Ease>
std::function<ActionEase*(ActionInterval*)> with(float parameter)
{
    return [parameter](ActionInterval* inner) { return Ease::create(inner, parameter); };
}

std::function<float(float)> rated(float (*curve)(float, float), float rate)
{
    return [curve, rate](float time) { return curve(time, rate); };
}

std::vector<EaseRow> easeFamily()
{
    auto bezier = [](ActionInterval* inner) {
        EaseBezierAction* ease = EaseBezierAction::create(inner);
        if (ease)
            ease->setBezierParamer(0, 0.2f, 0.9f, 1);
        return ease;
    };
    return {
        {"EaseIn", with<EaseIn>(2), rated(tf::easeIn, 2), typeid(EaseIn), rated(tf::easeIn, 0.5f)},
        {"EaseOut", with<EaseOut>(4), rated(tf::easeOut, 4), typeid(EaseOut),
         rated(tf::easeOut, 0.25f)},
        {"EaseInOut", with<EaseInOut>(3), rated(tf::easeInOut, 3), typeid(EaseInOut),
         rated(tf::easeInOut, 3)},
        {"EaseExponentialIn", plain<EaseExponentialIn>(), tf::expoEaseIn,
         typeid(EaseExponentialOut), tf::expoEaseOut},
        {"EaseExponentialOut", plain<EaseExponentialOut>(), tf::expoEaseOut,
         typeid(EaseExponentialIn), tf::expoEaseIn},
        {"EaseExponentialInOut", plain<EaseExponentialInOut>(), tf::expoEaseInOut,
         typeid(EaseExponentialInOut), tf::expoEaseInOut},
        {"EaseSineIn", plain<EaseSineIn>(), tf::sineEaseIn, typeid(EaseSineOut), tf::sineEaseOut},
        {"EaseSineOut", plain<EaseSineOut>(), tf::sineEaseOut, typeid(EaseSineIn), tf::sineEaseIn},
        {"EaseSineInOut", plain<EaseSineInOut>(), tf::sineEaseInOut, typeid(EaseSineInOut),
         tf::sineEaseInOut},
        {"EaseElasticIn", with<EaseElasticIn>(0.4f), rated(tf::elasticEaseIn, 0.4f),
         typeid(EaseElasticOut), rated(tf::elasticEaseOut, 0.4f)},
        {"EaseElasticOut default", plain<EaseElasticOut>(), rated(tf::elasticEaseOut, 0.3f),
         typeid(EaseElasticIn), rated(tf::elasticEaseIn, 0.3f)},
        {"EaseElasticInOut", with<EaseElasticInOut>(0.5f), rated(tf::elasticEaseInOut, 0.5f),
         typeid(EaseElasticInOut), rated(tf::elasticEaseInOut, 0.5f)},
        {"EaseBounceIn", plain<EaseBounceIn>(), tf::bounceEaseIn, typeid(EaseBounceOut),
         tf::bounceEaseOut},
        {"EaseBounceOut", plain<EaseBounceOut>(), tf::bounceEaseOut, typeid(EaseBounceIn),
         tf::bounceEaseIn},
        {"EaseBounceInOut", plain<EaseBounceInOut>(), tf::bounceEaseInOut, typeid(EaseBounceInOut),
         tf::bounceEaseInOut},
        {"EaseBackIn", plain<EaseBackIn>(), tf::backEaseIn, typeid(EaseBackOut), tf::backEaseOut},
        {"EaseBackOut", plain<EaseBackOut>(), tf::backEaseOut, typeid(EaseBackIn), tf::backEaseIn},
        {"EaseBackInOut", plain<EaseBackInOut>(), tf::backEaseInOut, typeid(EaseBackInOut),
         tf::backEaseInOut},
        {"EaseBezierAction", bezier, [](float t) { return tf::cubicBezier(0, 0.2f, 0.9f, 1, t); },
         typeid(EaseBezierAction), [](float t) { return tf::cubicBezier(1, 0.9f, 0.2f, 0, t); }},
        {"EaseQuadraticActionIn", plain<EaseQuadraticActionIn>(), tf::quadEaseIn,
         typeid(EaseQuadraticActionIn), tf::quadEaseIn},
        {"EaseQuadraticActionOut", plain<EaseQuadraticActionOut>(), tf::quadEaseOut,
         typeid(EaseQuadraticActionOut), tf::quadEaseOut},
        {"EaseQuadraticActionInOut", plain<EaseQuadraticActionInOut>(), tf::quadEaseInOut,
         typeid(EaseQuadraticActionInOut), tf::quadEaseInOut},
        {"EaseQuarticActionIn", plain<EaseQuarticActionIn>(), tf::quartEaseIn,
         typeid(EaseQuarticActionIn), tf::quartEaseIn},
        {"EaseQuarticActionOut", plain<EaseQuarticActionOut>(), tf::quartEaseOut,
         typeid(EaseQuarticActionOut), tf::quartEaseOut},
        {"EaseQuarticActionInOut", plain<EaseQuarticActionInOut>(), tf::quartEaseInOut,
         typeid(EaseQuarticActionInOut), tf::quartEaseInOut},
        {"EaseQuinticActionIn", plain<EaseQuinticActionIn>(), tf::quintEaseIn,
         typeid(EaseQuinticActionIn), tf::quintEaseIn},
        {"EaseQuinticActionOut", plain<EaseQuinticActionOut>(), tf::quintEaseOut,
         typeid(EaseQuinticActionOut), tf::quintEaseOut},
        {"EaseQuinticActionInOut", plain<EaseQuinticActionInOut>(), tf::quintEaseInOut,
         typeid(EaseQuinticActionInOut), tf::quintEaseInOut},
        {"EaseCircleActionIn", plain<EaseCircleActionIn>(), tf::circEaseIn,
         typeid(EaseCircleActionIn), tf::circEaseIn},
        {"EaseCircleActionOut", plain<EaseCircleActionOut>(), tf::circEaseOut,
         typeid(EaseCircleActionOut), tf::circEaseOut},
        {"EaseCircleActionInOut", plain<EaseCircleActionInOut>(), tf::circEaseInOut,
         typeid(EaseCircleActionInOut), tf::circEaseInOut},
        {"EaseCubicActionIn", plain<EaseCubicActionIn>(), tf::cubicEaseIn,
         typeid(EaseCubicActionIn), tf::cubicEaseIn},
        {"EaseCubicActionOut", plain<EaseCubicActionOut>(), tf::cubicEaseOut,
         typeid(EaseCubicActionOut), tf::cubicEaseOut},
        {"EaseCubicActionInOut", plain<EaseCubicActionInOut>(), tf::cubicEaseInOut,
         typeid(EaseCubicActionInOut), tf::cubicEaseInOut},
    };
}

class EaseActionTest : public test::DirectorFixture
{
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        node = Node::create();
        node->retain();
    }
    void TearDown() override
    {
        node->release();
        DirectorFixture::TearDown();
    }

    // What the inner probe of a started ease receives for progress 0.3.
    float innerProgressAt(ActionEase* ease, float time)
    {
        ease->startWithTarget(node);
        ease->update(time);
        return static_cast<Probe*>(ease->getInnerAction())->last;
    }

    Node* node = nullptr;
};

TEST_F(EaseActionTest, EveryEaseAppliesItsCurveClonesAndReversesAsItsRowSays)
{
    const std::vector<EaseRow> family = easeFamily();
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

// Run through the Director: the ease drives its inner action itself.
TEST_F(EaseActionTest, AnEaseRunsItsInnerActionOnItsOwn)
{
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    scene->addChild(node);
    stepFrames(1);

    MoveBy* move = MoveBy::create(1, Vec2(100, 0));
    EaseIn* ease = EaseIn::create(move, 2);
    node->runAction(ease);
    stepFrames(1, 0.5); // the first step applies 0
    stepFrames(1, 0.5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 25);
    EXPECT_EQ(ease->getInnerAction(), move);
    EXPECT_EQ(director->getActionManager()->getNumberOfRunningActionsInTarget(node), 1);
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
