#include "kite/scene/ActionManager.h"
#include "kite/actions/ActionTween.h"
#include "kite/actions/ActionTweenDelegate.h"
#include "kite/actions/ProgressFromTo.h"
#include "kite/actions/ProgressTo.h"
#include "kite/scene/ProgressTimer.h"
#include "kite/scene/Scene.h"
#include "kite/scene/Sprite.h"
#include "tests/support/SceneWithoutDirector.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace kite;

namespace {

// A node that exposes tweened values and writes down each one it is handed.
class TweenedNode : public Node, public ActionTweenDelegate
{
public:
    static TweenedNode* create()
    {
        auto* node = new TweenedNode();
        node->init();
        node->autorelease();
        return node;
    }
    void updateTweenAction(float value, const std::string& key) override
    {
        received.emplace_back(value, key);
    }

    std::vector<std::pair<float, std::string>> received;
};

class ProgressActionTest : public test::SceneWithoutDirector
{
protected:
    void SetUp() override
    {
        SceneWithoutDirector::SetUp();
        timer = ProgressTimer::create(Sprite::create());
        ASSERT_NE(timer, nullptr);
        timer->retain();
    }
    void TearDown() override
    {
        timer->release();
        SceneWithoutDirector::TearDown();
    }

    // The timer's percentage after each progress value.
    std::vector<float> percentages(ActionInterval* action, std::vector<float> progress)
    {
        action->startWithTarget(timer);
        std::vector<float> seen;
        for (float time : progress)
        {
            action->update(time);
            seen.push_back(timer->getPercentage());
        }
        return seen;
    }

    ProgressTimer* timer = nullptr;
};

TEST_F(ProgressActionTest, ATweenHandsItsDelegateEveryValueUnderItsKey)
{
    TweenedNode* node = TweenedNode::create();
    ActionTween* tween = ActionTween::create(1, "width", 0, 100);
    tween->startWithTarget(node);
    for (float delta : {0.0f, 0.3f, 0.3f, 0.4f})
        tween->step(delta);
    ASSERT_EQ(node->received.size(), 4u);
    EXPECT_EQ(node->received.front(), std::make_pair(0.0f, std::string("width")));
    EXPECT_NEAR(node->received[1].first, 30, 1e-4);
    EXPECT_EQ(node->received.back(), std::make_pair(100.0f, std::string("width"))) << "exactly";
    EXPECT_TRUE(tween->isDone());

    node->received.clear();
    ActionTween* back = tween->reverse();
    back->startWithTarget(node);
    back->update(0);
    back->update(1);
    EXPECT_EQ(node->received,
              (std::vector<std::pair<float, std::string>>{{100.0f, "width"}, {0.0f, "width"}}));

    node->received.clear();
    ActionTween* copy = tween->clone();
    copy->startWithTarget(node);
    copy->update(0.5f);
    EXPECT_EQ(node->received, (std::vector<std::pair<float, std::string>>{{50.0f, "width"}}));
}

TEST_F(ProgressActionTest, ProgressActionsDriveTheTimersPercentage)
{
    timer->setPercentage(40);
    ProgressTo* to = ProgressTo::create(1, 100);
    EXPECT_EQ(percentages(to, {0, 0.5f, 1}), (std::vector<float>{40, 70, 100}));
    timer->setPercentage(10);
    EXPECT_EQ(percentages(to, {0, 0.5f}), (std::vector<float>{10, 55})) << "from where it starts";
    EXPECT_EQ(to->reverse(), nullptr);
    EXPECT_EQ(percentages(to->clone(), {1}), (std::vector<float>{100}));

    ProgressFromTo* fromTo = ProgressFromTo::create(1, 0, 100);
    EXPECT_EQ(percentages(fromTo, {0, 0.25f, 1}), (std::vector<float>{0, 25, 100}));
    EXPECT_EQ(percentages(fromTo->reverse(), {0, 0.25f, 1}), (std::vector<float>{100, 75, 0}));
    EXPECT_EQ(percentages(fromTo->clone(), {0.5f}), (std::vector<float>{50}));
}

// Run in a running scene, a progress action ends exactly at its percentage.
TEST_F(ProgressActionTest, ARunningProgressActionEndsAtItsPercentage)
{
    Scene* scene = Scene::create();
    runWithScene(scene);
    scene->addChild(timer);
    stepFrames(1);
    timer->setPercentage(20);
    timer->runAction(ProgressTo::create(1, 80));
    stepFrames(1, 0.5);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 20);
    stepFrames(1, 0.5);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 50);
    stepFrames(2, 0.5);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 80);
    EXPECT_EQ(actionManager->getNumberOfRunningActionsInTarget(timer), 0);
}

// Other nodes than timers and delegates are left as they are.
TEST_F(ProgressActionTest, OtherTargetsAreLeftAlone)
{
    Node* node = Node::create();
    node->setPosition(Vec2(3, 4));
    for (ActionInterval* action :
         std::vector<ActionInterval*>{ProgressTo::create(1, 100), ProgressFromTo::create(1, 0, 100),
                                      ActionTween::create(1, "x", 0, 100)})
    {
        action->startWithTarget(node);
        action->update(0.5f);
        action->update(1);
    }
    EXPECT_EQ(node->getPosition(), Vec2(3, 4));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

} // namespace
