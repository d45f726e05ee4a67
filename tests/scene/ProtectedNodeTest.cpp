/*
 * Checks a node that keeps a second, protected list of children beside the ordinary one. Drawing
 * order is tested by nodes that write their names into a shared journal as they draw, so one visit
 * leaves a list to compare. Further tests cover lookup and removal, refused adds, opacity and
 * colour, and camera masks. The last two use a running scene to follow the order of events and the
 * membership of physics bodies in the scene's world.
 */
#include "kite/physics/PhysicsBody.h"
#include "kite/physics/PhysicsWorld.h"
#include "kite/scene/ProtectedNode.h"
#include "kite/scene/Scene.h"
#include "tests/scene/NodeEventFixture.h"
#include "tests/scene/NodeTestSupport.h"
#include "tests/support/SceneWithoutDirector.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace kite;

namespace {

using Journal = std::vector<std::string>;

// A protected node that writes its name into the journal when it draws.
class JournalProtectedNode : public ProtectedNode
{
public:
    // The new node's first reference is handed to the autorelease pool, so a test must add or
    // retain the node to keep it longer. The journal is borrowed and has to outlive the last draw.
    static JournalProtectedNode* create(const std::string& name, Journal* journal)
    {
        auto* node = new JournalProtectedNode();
        node->setName(name);
        node->_journal = journal;
        node->autorelease();
        return node;
    }

    // Does not touch the renderer, which lets tests visit with a null one.
    void draw(Renderer*, const Mat4&, uint32_t) override { _journal->push_back(getName()); }

private:
    Journal* _journal = nullptr;
};

using ProtectedNodeTest = test::SceneWithoutDirector;

TEST_F(ProtectedNodeTest, ChildrenBehindOfBothListsDrawBeforeTheNodeOrdinaryOnesOutermost)
{
    struct Case
    {
        std::vector<int> ordinary;
        std::vector<int> protectedOnes;
        Journal expected;
    };
    // The lists are sorted separately and nested, not merged by order. In the first row ordinary
    // -1 draws before protected -2, although -2 is lower. Order 0 counts as in front of the node.
    const Case cases[] = {
        {{-1, 1}, {-2, 5}, {"ordinary -1", "protected -2", "node", "protected 5", "ordinary 1"}},
        {{-2}, {-1}, {"ordinary -2", "protected -1", "node"}},
        {{0, -3}, {0, -3}, {"ordinary -3", "protected -3", "node", "protected 0", "ordinary 0"}},
        {{}, {2, -1}, {"protected -1", "node", "protected 2"}},
    };
    for (const Case& tested : cases)
    {
        Journal journal;
        auto* node = JournalProtectedNode::create("node", &journal);
        // Children go in as listed, so the third row adds 0 before -3 and the visit has to sort
        // them.
        for (int z : tested.ordinary)
            node->addChild(test::JournalNode::create("ordinary " + std::to_string(z), &journal), z);
        for (int z : tested.protectedOnes)
            node->addProtectedChild(
                test::JournalNode::create("protected " + std::to_string(z), &journal), z);
        node->visit(nullptr, Mat4::IDENTITY, 0);
        EXPECT_EQ(journal, tested.expected);
    }
}

TEST_F(ProtectedNodeTest, OrdinaryChildOperationsNeverSeeProtectedChildren)
{
    auto* node = ProtectedNode::create();
    Node* ordinary = Node::create();
    node->addChild(ordinary, 0, 7);
    Node* hidden = Node::create();
    hidden->setLocalZOrder(4);
    // The hidden child shares tag 7 with the ordinary one, so each lookup shows which list it
    // searches.
    hidden->setTag(7);
    hidden->setName("hidden");
    node->addProtectedChild(hidden);

    EXPECT_EQ(hidden->getLocalZOrder(), 4) << "the child keeps its own order";
    EXPECT_EQ(hidden->getTag(), 7) << "and its own tag";
    EXPECT_EQ(hidden->getParent(), node);
    EXPECT_EQ(node->getChildByTag(7), ordinary);
    EXPECT_EQ(node->getChildByName("hidden"), nullptr);
    int found = 0;
    // The pattern matches any name at any depth, and still the count is 1, for the ordinary child.
    node->enumerateChildren("//.*", [&found](Node*) {
        ++found;
        return false;
    });
    EXPECT_EQ(found, 1);
    EXPECT_EQ(node->getProtectedChildByTag(7), hidden);

    // Clearing the ordinary list must leave the protected child in its place, with its parent
    // still set.
    node->removeAllChildren();
    EXPECT_EQ(node->getChildrenCount(), 0);
    EXPECT_EQ(node->getProtectedChildByTag(7), hidden);
    EXPECT_EQ(hidden->getParent(), node);

    node->removeProtectedChildByTag(7);
    EXPECT_EQ(node->getProtectedChildByTag(7), nullptr);
    EXPECT_EQ(hidden->getParent(), nullptr);
}

TEST_F(ProtectedNodeTest, ReorderingAProtectedChildResortsTheProtectedList)
{
    Journal journal;
    auto* node = JournalProtectedNode::create("node", &journal);
    auto* first = test::JournalNode::create("first", &journal);
    node->addProtectedChild(first, 1);
    node->addProtectedChild(test::JournalNode::create("second", &journal), 2);
    // Moves the first child from 1 to 3, past the second at 2, so the visit after it must not use
    // the order of adding.
    node->reorderProtectedChild(first, 3);
    node->visit(nullptr, Mat4::IDENTITY, 0);
    EXPECT_EQ(journal, (Journal{"node", "second", "first"}));
}

TEST_F(ProtectedNodeTest, UnsafeAddsAndANullReorderOrRemovalAreRefusedWithALogLine)
{
    auto* node = ProtectedNode::create();
    auto* parent = Node::create();
    parent->addChild(node);
    auto* owned = Node::create();
    parent->addChild(owned);

    // The capture has to be in place before the refused calls, as their log lines are checked
    // below.
    test::LogCapture log;
    node->addProtectedChild(nullptr);
    node->addProtectedChild(nullptr, 1);
    node->addProtectedChild(owned, 0, 1);
    node->addProtectedChild(node);
    // This parent has no parent of its own, so a check for an existing parent would not stop it.
    // Taking it in would close a loop, with the node both above and below it.
    node->addProtectedChild(parent, 2);
    node->reorderProtectedChild(nullptr, 1);
    node->removeProtectedChild(nullptr);
    EXPECT_TRUE(log.contains("addProtectedChild: the child is null"));
    EXPECT_TRUE(log.contains("addProtectedChild: the child already has a parent"));
    EXPECT_TRUE(log.contains("reorderProtectedChild: the child is null"));
    EXPECT_TRUE(log.contains("removeProtectedChild: the child is null"));
    EXPECT_EQ(owned->getParent(), parent);
    EXPECT_EQ(node->getParent(), parent);
    EXPECT_EQ(parent->getParent(), nullptr);
    EXPECT_EQ(node->getProtectedChildByTag(owned->getTag()), nullptr);
}

TEST_F(ProtectedNodeTest, WithCascadingOffProtectedChildrenStillFollowTheNodesOpacityAndColour)
{
    auto* node = ProtectedNode::create();
    Node* ordinary = Node::create();
    Node* hidden = Node::create();
    node->addChild(ordinary);
    node->addProtectedChild(hidden);

    node->setOpacity(100);
    // No cascade flag was turned on, and still the protected child shows the node's 100 while the
    // ordinary child stays at 255.
    EXPECT_EQ(hidden->getDisplayedOpacity(), 100);
    EXPECT_EQ(ordinary->getDisplayedOpacity(), 255);
    hidden->setOpacity(51);
    // Setting the node's opacity again passes it down to the child's new value: 51 * 100 / 255 =
    // 20.
    node->setOpacity(100);
    EXPECT_EQ(hidden->getDisplayedOpacity(), 20) << "its own opacity times the node's";

    // The protected child is white itself, so what it displays is exactly the node's colour.
    node->setColor(Color3B(255, 0, 128));
    EXPECT_EQ(hidden->getDisplayedColor(), Color3B(255, 0, 128));
    EXPECT_EQ(ordinary->getDisplayedColor(), Color3B::WHITE);

    // Turning cascading on and off again gives both lists back their own values.
    node->setCascadeOpacityEnabled(true);
    EXPECT_EQ(ordinary->getDisplayedOpacity(), 100);
    // Turning the flag off resets the displayed values to the children's own, 255 and 51. The
    // protected child then no longer shows the node's 100, until the node's opacity is passed down
    // again.
    node->setCascadeOpacityEnabled(false);
    EXPECT_EQ(ordinary->getDisplayedOpacity(), 255);
    EXPECT_EQ(hidden->getDisplayedOpacity(), 51);
    node->setCascadeColorEnabled(true);
    node->setCascadeColorEnabled(false);
    EXPECT_EQ(hidden->getDisplayedColor(), Color3B::WHITE);
}

TEST_F(ProtectedNodeTest, ACameraTheMaskLacksSkipsBothLists)
{
    Journal journal;
    auto* node = JournalProtectedNode::create("node", &journal);
    node->addChild(test::JournalNode::create("ordinary", &journal));
    node->addProtectedChild(test::JournalNode::create("protected", &journal));
    Scene* scene = Scene::create();
    scene->addChild(node);
    runWithScene(scene);

    stepFrames(1);
    // Both children have order 0, so they draw after the node, the protected one first.
    EXPECT_EQ(journal, (Journal{"node", "protected", "ordinary"}));
    journal.clear();
    // The mask is passed on to both lists here, and the scene's camera does not match it, so
    // nothing draws.
    node->setCameraMask(2);
    stepFrames(1);
    EXPECT_TRUE(journal.empty());
    // With false the mask is set on the node alone. It draws again while its children stay hidden.
    node->setCameraMask(1, false);
    stepFrames(1);
    EXPECT_EQ(journal, (Journal{"node"})) << "the children kept mask 2";
}

using ProtectedNodeScriptTest = test::NodeEventFixture;

TEST_F(ProtectedNodeScriptTest, TheNodeHearsItsEventsBeforeItsProtectedChildren)
{
    Scene* scene = Scene::create();
    runWithScene(scene);
    stepFrames(1);
    // Drops what was logged so far, so the next list holds just the events caused by adding the
    // node.
    takeEvents();
    auto* node = label(ProtectedNode::create(), "node");
    node->addChild(label(Node::create(), "ordinary"));
    node->addProtectedChild(label(Node::create(), "protected"));

    scene->addChild(node);
    // In both rounds the ordinary child comes before the node and the protected child after it.
    // Cleanup below runs in another order: the node first, then the ordinary child, then the
    // protected one.
    EXPECT_EQ(takeEvents(), (Journal{"ordinary:0", "node:0", "protected:0", "ordinary:2", "node:2",
                                     "protected:2"}));
    node->cleanup();
    EXPECT_EQ(takeEvents(), (Journal{"node:4", "ordinary:4", "protected:4"}));
}

TEST_F(ProtectedNodeScriptTest, AProtectedChildJoinsThePhysicsWorldAndLeavesWithItsOwnBodyOnly)
{
    Scene* scene = Scene::createWithPhysics();
    auto* node = ProtectedNode::create();
    scene->addChild(node);
    // The scene must be running before the protected child is added, so that the add itself starts
    // the child and brings its body into the world.
    runWithScene(scene);
    stepFrames(1);

    Node* child = label(Node::create(), "child");
    child->setPhysicsBody(PhysicsBody::create());
    Node* grandChild = label(Node::create(), "grandChild");
    grandChild->setPhysicsBody(PhysicsBody::create());
    child->addChild(grandChild);
    node->addProtectedChild(child);
    // Adding the child brings in the bodies of its whole subtree, not just its own.
    EXPECT_EQ(child->getPhysicsBody()->getWorld(), scene->getPhysicsWorld());
    EXPECT_EQ(grandChild->getPhysicsBody()->getWorld(), scene->getPhysicsWorld());
    EXPECT_TRUE(child->isRunning());
    takeEvents();

    // Keeps the child alive past its removal, since its parent and body are read afterwards. The
    // release at the end pairs with this.
    child->retain();
    // Runs during the removal and checks that the parent is cleared only after the child has left.
    child->setOnExitCallback([child] { EXPECT_NE(child->getParent(), nullptr); });
    node->removeProtectedChild(child, true);
    // The two rounds of leaving go from the grandchild up, while cleanup goes from the child down.
    EXPECT_EQ(takeEvents(), (Journal{"grandChild:3", "child:3", "grandChild:1", "child:1",
                                     "child:4", "grandChild:4"}));
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(child->getPhysicsBody()->getWorld(), nullptr);
    // Removal takes just the child's own body out of the world; the grandchild's body stays in it.
    EXPECT_EQ(grandChild->getPhysicsBody()->getWorld(), scene->getPhysicsWorld());
    EXPECT_EQ(node->getProtectedChildByTag(child->getTag()), nullptr);
    child->release();
}

} // namespace
