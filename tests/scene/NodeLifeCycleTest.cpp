/*
 * Drives node trees through entering, leaving, cleanup and per-frame updates, and checks what
 * scripts, callbacks, components and physics bodies see of it. In the script tests nodes carry
 * labels, the engine double records what they send, and takeEvents hands that over as
 * "name:number" strings: 0 for enter, 2 for the finished enter transition, 3 for the started exit
 * transition, 1 for exit, 4 for cleanup. takeEvents also empties the record, so a bare call drops
 * the events of the setup before the step under test. The physics tests use another fixture and
 * compare nodes, bodies and the world directly.
 */
#include "kite/physics/PhysicsBody.h"
#include "kite/physics/PhysicsWorld.h"
#include "kite/events/Component.h"
#include "kite/runtime/PoolManager.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/events/Scheduler.h"
#include "kite/scene/Node.h"
#include "kite/scene/Scene.h"
#include "tests/runtime/ScriptEngineDouble.h"
#include "tests/scene/NodeEventFixture.h"
#include "tests/scene/NodeTestSupport.h"
#include "tests/support/SceneWithoutDirector.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace kite;
using kite::testing::ScriptEngineDouble;

namespace {

// The expected lists tell nodes apart by label alone, so a node whose events are compared has to
// be made through labelled.
class NodeLifeCycleTest : public test::NodeEventFixture
{
protected:
    Node* labelled(const std::string& name) { return label(Node::create(), name); }
};

using Events = std::vector<std::string>;

TEST_F(NodeLifeCycleTest, ScriptsHearTheChildrenBeforeTheParent)
{
    Node* parent = labelled("parent");
    Node* child = labelled("child");
    Node* grandChild = labelled("grandChild");
    parent->addChild(child);
    child->addChild(grandChild);
    // Building a tree under a parent that is not running sends nothing, so the lists below hold
    // only what the explicit calls cause.
    EXPECT_TRUE(takeEvents().empty());

    parent->onEnter();
    EXPECT_TRUE(child->isRunning());
    EXPECT_EQ(takeEvents(), (Events{"grandChild:0", "child:0", "parent:0"}));
    parent->onEnterTransitionDidFinish();
    EXPECT_EQ(takeEvents(), (Events{"grandChild:2", "child:2", "parent:2"}));
    parent->onExitTransitionDidStart();
    EXPECT_EQ(takeEvents(), (Events{"grandChild:3", "child:3", "parent:3"}));
    parent->onExit();
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(takeEvents(), (Events{"grandChild:1", "child:1", "parent:1"}));
    // Cleanup goes the other way round from the four stages before it: a node reports 4 before its
    // children do.
    parent->cleanup();
    EXPECT_EQ(takeEvents(), (Events{"parent:4", "child:4", "grandChild:4"}));
}

TEST_F(NodeLifeCycleTest, RemovingFromARunningParentExitsTheSubtreeBeforeItsCleanup)
{
    Node* parent = labelled("parent");
    Node* child = labelled("child");
    Node* grandChild = labelled("grandChild");
    parent->addChild(child);
    child->addChild(grandChild);
    parent->onEnter();
    takeEvents();

    // The removal makes three passes over the subtree, each finished before the next begins: 3 and
    // 1 with the children first, then 4 with the parent first. The parent itself keeps running and
    // sends nothing.
    parent->removeChild(child, true);
    EXPECT_EQ(takeEvents(), (Events{"grandChild:3", "child:3", "grandChild:1", "child:1", "child:4",
                                    "grandChild:4"}));
}

// Exit handlers may change the very list their parent is removing: every child still exits
// once, in list order, and nothing is read after it is freed.
TEST_F(NodeLifeCycleTest, ExitHandlersMayRemoveChildrenWhileTheirParentRemovesThem)
{
    const struct
    {
        const char* what;
        bool removeAll;
        // Runs before first reports its own exit, so whatever it removes shows up between first:3
        // and first:1. In the sibling row second goes through 3, 1 and 4 in that gap, and the
        // outer removal must then not send them again.
        std::function<void(Node* parent, Node* first, Node* second)> onFirstExit;
        Events heard;
    } cases[] = {
        {"the first removes itself",
         true,
         [](Node*, Node* first, Node*) { first->removeFromParent(); },
         {"first:3", "first:1", "first:4", "second:3", "second:1", "second:4"}},
        {"the first removes its sibling",
         true,
         [](Node* parent, Node*, Node* second) { parent->removeChild(second); },
         {"first:3", "second:3", "second:1", "second:4", "first:1", "first:4"}},
        {"the first removes every child",
         true,
         [](Node* parent, Node*, Node*) { parent->removeAllChildren(); },
         {"first:3", "second:3", "second:1", "second:4", "first:1", "first:4"}},
        {"a removed child removes itself",
         false,
         [](Node*, Node* first, Node*) { first->removeFromParent(); },
         {"first:3", "first:1", "first:4"}},
    };
    for (const auto& c : cases)
    {
        // The scene is already running when the parent joins it, so the nodes added below enter at
        // once and have an exit to go through.
        Scene* scene = Scene::create();
        runWithScene(scene);
        stepFrames(1);
        Node* parent = labelled("parent");
        scene->addChild(parent);
        Node* first = labelled("first");
        Node* second = labelled("second");
        parent->addChild(first);
        parent->addChild(second);
        // Only the parent holds the two: a removal frees them at once.
        PoolManager::getInstance()->getCurrentPool()->clear();
        // The lambda holds raw pointers and no references, so it does not keep the nodes alive
        // during the removal that calls it.
        first->setOnExitCallback(
            [&c, parent, first, second] { c.onFirstExit(parent, first, second); });
        takeEvents();

        if (c.removeAll)
            parent->removeAllChildren();
        else
            parent->removeChild(first);
        EXPECT_EQ(takeEvents(), c.heard) << c.what;
        // Removing first alone must leave second in the list, hence the 1 for the last row.
        EXPECT_EQ(parent->getChildrenCount(), c.removeAll ? 0 : 1) << c.what;
        // The next round makes new nodes under the same names, so the labels of this round's
        // nodes, some of them freed by now, are dropped.
        labels.clear();
    }
}

TEST_F(NodeLifeCycleTest, AChildAddedToARunningParentEntersAtOnce)
{
    Node* parent = labelled("parent");
    parent->onEnter();
    Node* early = labelled("early");
    parent->addChild(early);
    EXPECT_TRUE(early->isRunning());
    // The parent has entered but its transition has not finished, so early gets 0 alone. Once the
    // parent is past that stage, a new child is taken through both at once: late gets 0 and 2.
    EXPECT_EQ(takeEvents(), (Events{"parent:0", "early:0"}));

    parent->onEnterTransitionDidFinish();
    takeEvents();
    parent->addChild(labelled("late"));
    EXPECT_EQ(takeEvents(), (Events{"late:0", "late:2"}));
}

TEST_F(NodeLifeCycleTest, EngineKindsDecideWhichEventsAreSent)
{
    // What counts is the engine in place when a node is made, not when it sends. silent is made
    // while there is none and stays mute, although an engine is installed by the time it enters.
    ScriptEngineManager::getInstance()->setScriptEngine(nullptr);
    Node* silent = labelled("silent");
    engine = ScriptEngineDouble::install(ScriptType::OBJECT_BOUND);
    Node* bound = labelled("bound");
    silent->onEnter();
    silent->onExit();
    silent->cleanup();
    bound->onEnter();
    bound->onExit();
    bound->cleanup();
    EXPECT_EQ(takeEvents(), (Events{"bound:4"}))
        << "no engine when made: nothing; other kinds: cleanup only";
}

TEST_F(NodeLifeCycleTest, CallbacksRunFirst)
{
    Node* parent = labelled("parent");
    Node* child = labelled("child");
    parent->addChild(child);
    std::vector<std::string> order;
    // The callback reads the child's state at the moment it runs. "child not running" shows that
    // the parent's callback comes before its children enter, whereas the parent's script event
    // comes after theirs.
    parent->setOnEnterCallback(
        [&] { order.push_back(child->isRunning() ? "child running" : "child not running"); });
    parent->setOnExitCallback([&] { order.push_back("exit"); });
    parent->setonEnterTransitionDidFinishCallback([&] { order.push_back("finish"); });
    parent->setonExitTransitionDidStartCallback([&] { order.push_back("start"); });
    parent->onEnter();
    parent->onEnterTransitionDidFinish();
    parent->onExitTransitionDidStart();
    parent->onExit();
    EXPECT_EQ(order, (std::vector<std::string>{"child not running", "finish", "start", "exit"}));
}

TEST_F(NodeLifeCycleTest, TheScriptUpdateHandlerIsReplacedAndForgotten)
{
    Node* node = Node::create();
    node->onEnter();
    node->scheduleUpdateWithPriorityLua(11, 0);
    // A node has one script update handler at a time, so scheduling 12 makes it report 11 to the
    // engine as removed.
    node->scheduleUpdateWithPriorityLua(12, 0);
    EXPECT_EQ(engine->removedHandlers, std::vector<int>{11});

    scheduler->update(0.5f);
    // The first event comes from onEnter, the second from the tick; if 11 were still scheduled
    // there would be three. The assert stops the test before the indexing below could run past the
    // end.
    ASSERT_EQ(engine->events.size(), 2u);
    EXPECT_EQ(engine->events[1].kind, ScriptEventKind::SCHEDULE);
    EXPECT_EQ(engine->events[1].handlerId, 12);
    EXPECT_FLOAT_EQ(engine->events[1].elapsed, 0.5f);
    EXPECT_EQ(engine->events[1].node, nullptr);

    // Unscheduling gives the current handler back as well, and the tick after it adds no event.
    node->unscheduleUpdate();
    EXPECT_EQ(engine->removedHandlers, (std::vector<int>{11, 12}));
    scheduler->update(0.5f);
    EXPECT_EQ(engine->events.size(), 2u);
}

TEST_F(NodeLifeCycleTest, NodeUpdateDrivesItsComponents)
{
    class TickingComponent : public Component
    {
    public:
        void update(float delta) override { total += delta; }
        float total = 0;
    };
    Node* node = Node::create();
    // new leaves the test with a reference of its own, kept until the release at the end. The
    // component can therefore still be read after the node has dropped it.
    auto* component = new TickingComponent();
    component->setName("ticker");
    EXPECT_TRUE(node->addComponent(component));
    EXPECT_EQ(node->getComponent("ticker"), component);
    EXPECT_EQ(component->getOwner(), node);

    node->scheduleUpdate();
    node->onEnter();
    scheduler->update(0.25f);
    EXPECT_FLOAT_EQ(component->total, 0.25f);

    // Removing every component also stops the node's per-frame update.
    node->removeAllComponents();
    EXPECT_EQ(node->getComponent("ticker"), nullptr);
    EXPECT_EQ(component->getOwner(), nullptr);
    EXPECT_FALSE(node->removeComponent("ticker"));
    // Adding the component again does not restart the stopped update: the total stays at 0.25,
    // where a second tick would make it 0.5.
    node->addComponent(component);
    scheduler->update(0.25f);
    EXPECT_FLOAT_EQ(component->total, 0.25f);
    component->release();
}

// ---- physics bodies ----

using NodePhysicsTest = test::SceneWithoutDirector;

TEST_F(NodePhysicsTest, ABodyMovesToItsNewNodeEvenWhenTheOldOneHeldItAlone)
{
    Node* first = Node::create();
    Node* second = Node::create();
    // Both nodes are retained so that emptying the pool frees neither, while the body is left with
    // the single reference that first holds.
    first->retain();
    second->retain();
    auto* body = PhysicsBody::create();
    first->setPhysicsBody(body);
    PoolManager::getInstance()->getCurrentPool()->clear();
    ASSERT_EQ(body->getReferenceCount(), 1u);

    // Letting go of the body in first before second holds it would free it halfway through the
    // move. One owner replaces the other, so the count ends at 1 again.
    second->setPhysicsBody(body);
    EXPECT_EQ(first->getPhysicsBody(), nullptr);
    EXPECT_EQ(second->getPhysicsBody(), body);
    EXPECT_EQ(body->getNode(), second);
    EXPECT_EQ(body->getReferenceCount(), 1u);
    EXPECT_EQ(second->getAnchorPoint(), Vec2(0.5f, 0.5f));
    first->release();
    second->release();
}

TEST_F(NodePhysicsTest, BodiesJoinAndLeaveTheWorldWithTheirSubtree)
{
    Scene* plain = Scene::create();
    Scene* physical = Scene::createWithPhysics();
    ASSERT_NE(physical, nullptr);
    PhysicsWorld* world = physical->getPhysicsWorld();

    Node* subtree = Node::create();
    Node* child = Node::create();
    Node* grandChild = Node::create();
    // There is a body on each of the three levels before the subtree joins a scene, so joining has
    // to reach down to the grandchild.
    subtree->setPhysicsBody(PhysicsBody::create());
    grandChild->setPhysicsBody(PhysicsBody::create());
    child->setPhysicsBody(PhysicsBody::create());
    subtree->addChild(child);
    child->addChild(grandChild);

    plain->addChild(subtree);
    EXPECT_EQ(grandChild->getPhysicsBody()->getWorld(), nullptr);
    subtree->removeFromParent();

    physical->addChild(subtree);
    EXPECT_EQ(world->getAllBodies().size(), 3);
    EXPECT_EQ(grandChild->getPhysicsBody()->getWorld(), world);

    // The order is reversed here: the node joins first and gets its body afterwards, so
    // setPhysicsBody itself has to bring the body into the world.
    Node* late = Node::create();
    grandChild->addChild(late);
    late->setPhysicsBody(PhysicsBody::create());
    EXPECT_EQ(world->getAllBodies().size(), 4) << "a body given to a node already in the scene";

    subtree->removeFromParent();
    EXPECT_EQ(world->getAllBodies().size(), 0);
    EXPECT_EQ(child->getPhysicsBody()->getWorld(), nullptr);
}

TEST_F(NodePhysicsTest, TheWorldPushesNodePosesIntoBodiesAndVisitsPullThemBack)
{
    Scene* scene = Scene::createWithPhysics();
    Node* parent = Node::create();
    parent->setPosition(100, 0);
    parent->setRotation(30);
    Node* node = Node::create();
    node->setPosition(10, 0);
    node->setRotation(15);
    node->setPhysicsBody(PhysicsBody::create());
    parent->addChild(node);
    scene->addChild(parent);
    PhysicsBody* body = node->getPhysicsBody();

    // One step: the push comes first, and a body falls nothing in its first step.
    scene->getPhysicsWorld()->setUpdateBodyTransform(true);
    // The node's world angle is 30 + 15 = 45. Its position (10, 0), turned clockwise by the
    // parent's 30 degrees and moved by (100, 0), is about (108.66, -5).
    scene->getPhysicsWorld()->update(1.0f / 60);
    Vec2 world = parent->convertToWorldSpace(Vec2(10, 0));
    EXPECT_NEAR(body->getPosition().x, world.x, 1e-3);
    EXPECT_NEAR(body->getPosition().y, world.y, 1e-3);
    EXPECT_FLOAT_EQ(body->getRotation(), 45);

    // The body moves; the next visit brings the node along in its parent's space.
    body->setPosition(parent->convertToWorldSpace(Vec2(20, 5)));
    // The parent already turns by 30, so a body at 50 leaves 50 - 30 = 20 for the node.
    body->setRotation(50);
    scene->visit(nullptr, Mat4::IDENTITY, 0);
    EXPECT_NEAR(node->getPositionX(), 20, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 5, 1e-3);
    EXPECT_FLOAT_EQ(node->getRotation(), 20);
}

TEST_F(NodePhysicsTest, ARootNodeWithABodyPullsItsPositionButNoRotation)
{
    Node* root = Node::create();
    root->setPhysicsBody(PhysicsBody::create());
    root->getPhysicsBody()->setPosition(Vec2(7, 8));
    root->getPhysicsBody()->setRotation(33);
    // Without a parent the body's position is taken over as it stands, while the node's angle
    // stays 0 and does not become 33.
    root->visit(nullptr, Mat4::IDENTITY, 0);
    EXPECT_EQ(root->getPosition(), Vec2(7, 8));
    EXPECT_EQ(root->getRotation(), 0);
}

} // namespace
