// What nodes do with the actions they run: a replaced stencil, a hidden layer, a protected child,
// a body on a growing node and a node waiting to run.
#include "kite/actions/ActionInterval.h"
#include "kite/actions/DelayTime.h"
#include "kite/actions/RepeatForever.h"
#include "kite/actions/RotateBy.h"
#include "kite/actions/ScaleTo.h"
#include "kite/physics/PhysicsShapeBox.h"
#include "kite/scene/ClippingNode.h"
#include "kite/scene/Layer.h"
#include "kite/scene/LayerMultiplex.h"
#include "kite/scene/ProtectedNode.h"
#include "kite/scene/Scene.h"
#include "tests/scene/physics/PhysicsSceneFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneWithoutDirector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kite::test {
namespace {

// Writes its life cycle calls to a shared journal, so a test can compare their order across
// several nodes.
class RecordingNode : public Node
{
public:
    // Returns an autoreleased node. The journal is borrowed: it must outlive the node's last enter
    // or exit, and the overrides use it without a null check.
    static RecordingNode* create(const std::string& name, std::vector<std::string>* journal)
    {
        auto* node = new RecordingNode();
        node->setName(name);
        node->_journal = journal;
        node->autorelease();
        return node;
    }
    void onEnter() override
    {
        Node::onEnter();
        // Written after the base call, while the two exit overrides write before theirs. An entry
        // thus marks the end of entering but the beginning of leaving.
        _journal->push_back(getName() + " enter");
    }
    void onExitTransitionDidStart() override
    {
        _journal->push_back(getName() + " exit start");
        Node::onExitTransitionDidStart();
    }
    void onExit() override
    {
        _journal->push_back(getName() + " exit");
        Node::onExit();
    }

private:
    std::vector<std::string>* _journal = nullptr;
};

class ClippingLifeCycleTest : public SceneWithoutDirector
{};

TEST_F(ClippingLifeCycleTest, TheStencilFollowsTheNodesLifeCycle)
{
    std::vector<std::string> journal;
    auto* stencil = RecordingNode::create("stencil", &journal);
    // The clipping node lets go of this stencil when it is replaced, and the test still asks it
    // afterwards whether it runs.
    stencil->retain();
    ClippingNode* node = ClippingNode::create(stencil);
    Scene* scene = Scene::create();
    scene->addChild(node);
    runWithScene(scene);
    stepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"stencil enter"}));
    EXPECT_TRUE(stencil->isRunning());

    // The stencil was handed to create(), not added as a child, so the recursive mask has to be
    // passed on to it by the clipping node.
    node->setCameraMask(4, true);
    EXPECT_EQ(stencil->getCameraMask(), 4);

    // A stencil given to a running node runs; the one it replaced stops.
    auto* replacement = RecordingNode::create("replacement", &journal);
    // Given before the replacement runs, so the action waits. It turns the node only if setStencil
    // really makes the replacement enter.
    replacement->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    journal.clear();
    node->setStencil(replacement);
    // The old stencil goes through both exit steps before the new one enters, so the two do not
    // run at the same time.
    EXPECT_EQ(journal, (std::vector<std::string>{"stencil exit start", "stencil exit",
                                                 "replacement enter"}));
    EXPECT_FALSE(stencil->isRunning());
    // More than one frame is needed, because the first applies progress 0 and leaves the rotation
    // at 0.
    stepFrames(3);
    EXPECT_GT(replacement->getRotation(), 0);

    journal.clear();
    // Takes the replacement out while the local journal still exists, so its exit entries have
    // somewhere to go.
    node->removeFromParent();
    EXPECT_EQ(journal, (std::vector<std::string>{"replacement exit start", "replacement exit"}));
    stencil->release();
}

class LayerMultiplexTest : public SceneWithoutDirector
{
protected:
    void SetUp() override
    {
        SceneWithoutDirector::SetUp();
        a = Layer::create();
        b = Layer::create();
        // The layer is not running, so this action just sits there, paused. It serves as a marker
        // that a removal with cleanup has to clear.
        a->runAction(DelayTime::create(100));
        // Nothing here is retained. The layers and the multiplex stay alive because these tests
        // step no frame that would drain the pool.
        multiplex = LayerMultiplex::createWithArray({a, b});
    }

    Node* shown() const
    {
        // Null stands for no child as well as for more than one, so a switch that left both layers
        // attached would fail the comparisons too.
        return multiplex->getChildrenCount() == 1 ? multiplex->getChildren().at(0) : nullptr;
    }

    Layer* a = nullptr;
    Layer* b = nullptr;
    LayerMultiplex* multiplex = nullptr;
};

TEST_F(LayerMultiplexTest, SwitchingShowsOneLayerAndCleansUpTheOneItHides)
{
    EXPECT_EQ(multiplex->getContentSize(), winSize());
    EXPECT_EQ(shown(), a);
    multiplex->switchTo(1);
    EXPECT_EQ(shown(), b);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(a->getNumberOfRunningActions(), 0) << "removed with cleanup";
    multiplex->switchTo(0);
    EXPECT_EQ(shown(), a);
}

TEST_F(LayerMultiplexTest, RefusedSwitchesChangeNothing)
{
    // Sets up both refusals at once: layer 0 is released and its slot emptied, while layer 1
    // becomes the one shown.
    multiplex->switchToAndReleaseMe(1);
    EXPECT_EQ(shown(), b);

    test::LogCapture log;
    // With two slots, -1 and 2 lie just outside the range on either side, and 0 is inside it but
    // empty.
    for (int n : {-1, 2, 0})
    {
        multiplex->switchTo(n);
        multiplex->switchToAndReleaseMe(n);
    }
    // The layer on show cannot be released in favour of itself, as that would leave nothing to
    // show.
    multiplex->switchToAndReleaseMe(1);
    EXPECT_TRUE(log.contains("switchTo: there is no layer -1"));
    EXPECT_TRUE(log.contains("switchToAndReleaseMe: there is no layer 2"));
    EXPECT_TRUE(log.contains("switchTo: layer 0 was released"));
    EXPECT_TRUE(log.contains("switchToAndReleaseMe: layer 1 is the one shown"));
    EXPECT_EQ(shown(), b);
    EXPECT_EQ(multiplex->getEnabledLayer(), 1);
}

TEST_F(LayerMultiplexTest, AMultiplexThatReleasedALayerIsDestroyedSafely)
{
    // Keeps the layer readable after the multiplex that owned it is gone.
    b->retain();
    multiplex->retain();
    multiplex->switchToAndReleaseMe(1);
    multiplex->release();
    // Drops the pool's reference, the last one to the multiplex, so it is destroyed here with slot
    // 0 already empty and layer 1 still attached.
    PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(b->getParent(), nullptr);
    b->release();
}

TEST_F(LayerMultiplexTest, AnEmptyListShowsNothingAndNullLayersAreSkipped)
{
    auto* empty = LayerMultiplex::createWithArray({});
    EXPECT_EQ(empty->getChildrenCount(), 0);
    test::LogCapture log;
    empty->addLayer(nullptr);
    // The refused null took no slot, so index 0 is still out of range here and becomes the index
    // of the layer added next.
    empty->switchTo(0);
    EXPECT_TRUE(log.contains("addLayer: the layer is null"));
    empty->addLayer(a);
    empty->switchTo(0);
    EXPECT_EQ(empty->getChildrenCount(), 0) << "a is still shown by the other multiplex";
    // Detaches the layer from its first multiplex. Having no parent now, it can be shown by the
    // second one with the same call that was refused before.
    multiplex->switchTo(1);
    empty->switchTo(0);
    EXPECT_EQ(empty->getChildren().at(0), a);
}

// Counts its steps; lasts long enough never to finish in these tests.
class CountingAction : public ActionInterval
{
public:
    static CountingAction* create()
    {
        auto* action = new CountingAction();
        action->initWithDuration(100);
        action->autorelease();
        return action;
    }
    // Copies start with a count of 0. The tests read the counter of the action they created
    // themselves.
    CountingAction* clone() const override { return create(); }
    CountingAction* reverse() const override { return create(); }
    void step(float delta) override
    {
        // Counts calls from the action manager, whatever their delta, so one running frame adds
        // exactly one.
        ++steps;
        ActionInterval::step(delta);
    }
    int steps = 0;
};

using NodeActionLifeCycleTest = SceneWithoutDirector;

TEST_F(NodeActionLifeCycleTest, ActionsAndTimersWaitForTheNodeToRun)
{
    Scene* scene = Scene::create();
    runWithScene(scene);
    stepFrames(1);

    Node* node = Node::create();
    auto* action = CountingAction::create();
    node->runAction(action);
    int updates = 0;
    // The last argument adds the timer paused. It must start together with the action when the
    // node enters: the count is 2 after four frames, two of them spent waiting.
    scheduler->schedulePerFrame([&](float) { ++updates; }, node, 0, true);
    // The node has no parent and no retain yet. These frames drain the pool, and what keeps it
    // alive is the action manager's hold on a node with actions.
    stepFrames(2);
    EXPECT_EQ(action->steps, 0) << "added paused: the node is not running";

    scene->addChild(node);
    stepFrames(2);
    EXPECT_EQ(action->steps, 2);
    EXPECT_EQ(updates, 2);

    // Removed without cleanup: kept, paused; added again: resumed.
    node->retain();
    // Without cleanup the action stays registered but gets no steps, so the count stands still at
    // 2 while the number of running actions stays 1.
    node->removeFromParentAndCleanup(false);
    stepFrames(2);
    EXPECT_EQ(action->steps, 2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    scene->addChild(node);
    stepFrames(1);
    EXPECT_EQ(action->steps, 3);

    // Removed with cleanup: gone for good.
    node->removeFromParent();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    scene->addChild(node);
    stepFrames(1);
    // Two frames before the removal and one after the return make 3. The frame just stepped adds
    // none, as cleanup dropped the timer for good.
    EXPECT_EQ(updates, 3);
    node->release();
}

using ProtectedChildActionTest = SceneWithoutDirector;

TEST_F(ProtectedChildActionTest, AProtectedChildGivenAnActionOutlivesItsNodeWithoutAParent)
{
    Node* child = Node::create();
    child->retain();
    {
        // Autoreleased and not retained, so this parent lives only until the pool is next drained.
        auto* node = ProtectedNode::create();
        node->addProtectedChild(child);
        child->runAction(DelayTime::create(100));
    }
    // The pool lets the node go; the action manager still holds the child.
    stepFrames(1);
    // The child outlives its parent here, so the parent's destructor has to clear the child's
    // pointer. Otherwise the next call would go through a dangling one.
    EXPECT_EQ(child->getParent(), nullptr);
    child->removeFromParent();
    EXPECT_EQ(child->getParent(), nullptr);
    // Ends the action manager's hold on the child, which leaves the test's own reference as the
    // one to release.
    child->stopAllActions();
    child->release();
}

using PhysicsScaleActionTest = PhysicsSceneFixture;

// A node that pops in from scale 0 divided by it and ended the process at the next step.
TEST_F(PhysicsScaleActionTest, ABodyAttachedAtScaleZeroGrowsWithItsNodeAndRests)
{
    // A floor along y = 0, from x = -100 to 200. The node starts above it at (32, 30).
    place(PhysicsBody::createEdgeSegment(Vec2(-100, 0), Vec2(200, 0)), Vec2::ZERO);
    Node* node = Node::create();
    node->setPosition(32, 30);
    node->setScale(0);
    {
        test::LogCapture log;
        // Attaching at scale 0 is the case under test: the size cannot be divided by such a scale,
        // so the body has to accept it with a log line.
        node->setPhysicsBody(PhysicsBody::createBox(Size(10, 10)));
        EXPECT_TRUE(log.contains("scale")) << log.text();
    }
    scene->addChild(node);
    node->runAction(ScaleTo::create(10.0f / 60, 1));
    stepFrames(180);
    auto* box = static_cast<PhysicsShapeBox*>(node->getPhysicsBody()->getFirstShape());
    // Once the scale has reached 1 the shape must have the full size it was created with, with
    // nothing lost by passing through 0.
    EXPECT_FLOAT_EQ(box->getSize().width, 10);
    EXPECT_FLOAT_EQ(box->getSize().height, 10);
    // Half the box is 5, so its centre comes to rest a little above that. The tolerance accepts
    // heights from 5.75 to 6.05.
    EXPECT_NEAR(node->getPositionY(), 5.9f, 0.15f);
}

} // namespace
} // namespace kite::test
