/*
 * Checks the rules by which nodes form a tree: sibling order, lookup, who may be added where, what
 * is retained, how deep a tree may get, and how children are searched by name pattern. Nodes come
 * from the autorelease pool, so expected reference counts include one for the pool until it
 * drains. Refused calls are recognised by a captured log line together with an unchanged tree. The
 * pattern tests build one fixed tree and label each node with its path, because several nodes
 * share a name on purpose.
 */
#include "kite/scene/Node.h"
#include "kite/scene/Scene.h"
#include "tests/scene/NodeTestSupport.h"
#include "tests/support/SceneWithoutDirector.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace kite;

namespace {

using NodeHierarchyTest = test::SceneWithoutDirector;

// Sorts first, because a change of order need not have moved the children yet, and returns a copy
// that later changes do not touch.
std::vector<Node*> childrenOf(Node* node)
{
    node->sortAllChildren();
    return std::vector<Node*>(node->getChildren().begin(), node->getChildren().end());
}

Node* namedNode(const std::string& name)
{
    Node* node = Node::create();
    node->setName(name);
    return node;
}

TEST_F(NodeHierarchyTest, ChildrenSortByLocalZOrderThenByArrival)
{
    Node* parent = Node::create();
    Node* first = Node::create();
    Node* behind = Node::create();
    Node* second = Node::create();
    // `behind` arrives second but has the lowest order; the two siblings at 0 stay in order of
    // arrival.
    parent->addChild(first, 0);
    parent->addChild(behind, -1);
    parent->addChild(second, 0);
    EXPECT_EQ(childrenOf(parent), (std::vector<Node*>{behind, first, second}));

    // The same order again is no reorder: the arrival stamp stays, so `first` keeps its place.
    int stamp = first->getOrderOfArrival();
    first->setLocalZOrder(0);
    EXPECT_EQ(first->getOrderOfArrival(), stamp);

    // A new order restamps the node, so it goes after every sibling with that order.
    first->setLocalZOrder(-1);
    EXPECT_GT(first->getOrderOfArrival(), behind->getOrderOfArrival());
    EXPECT_EQ(childrenOf(parent), (std::vector<Node*>{behind, first, second}));
    // `second` gets a newer stamp than `first`, so the three nodes at -1 keep this sequence.
    second->setLocalZOrder(-1);
    EXPECT_EQ(childrenOf(parent), (std::vector<Node*>{behind, first, second}));
    // Going to -2 and back makes two real changes, so `behind` returns to -1 with the newest stamp
    // and sorts last.
    behind->setLocalZOrder(-2);
    behind->setLocalZOrder(-1);
    EXPECT_EQ(childrenOf(parent), (std::vector<Node*>{first, second, behind}));
}

TEST_F(NodeHierarchyTest, EachAddChildFormKeepsWhatItDoesNotSet)
{
    Node* parent = Node::create();

    Node* plain = namedNode("plain");
    // Stored before there is a parent: the addChild form without an order must take over this 3
    // and not reset it to 0.
    plain->storeLocalZOrder(3);
    plain->setTag(9);
    parent->addChild(plain);
    EXPECT_EQ(plain->getLocalZOrder(), 3);
    EXPECT_EQ(plain->getName(), "plain");
    EXPECT_EQ(plain->getTag(), 9);
    EXPECT_EQ(plain->getParent(), parent);

    Node* tagged = namedNode("kept name");
    // The form with a tag leaves the name alone; the form with a name, below, leaves the tag
    // alone.
    parent->addChild(tagged, 2, 7);
    EXPECT_EQ(tagged->getTag(), 7);
    EXPECT_EQ(tagged->getName(), "kept name");
    EXPECT_EQ(tagged->getLocalZOrder(), 2);

    Node* named = Node::create();
    named->setTag(5);
    parent->addChild(named, 1, "new name");
    EXPECT_EQ(named->getTag(), 5);
    EXPECT_EQ(named->getName(), "new name");
    EXPECT_EQ(parent->getChildrenCount(), 3);
}

TEST_F(NodeHierarchyTest, LookupByTagAndByName)
{
    Node* parent = Node::create();
    Node* untagged = namedNode("x");
    Node* tagged = namedNode("y");
    parent->addChild(untagged);
    parent->addChild(tagged, 0, 4);
    // A second "y", added without a tag, makes both lookups ambiguous, so the checks show that the
    // earlier child wins.
    parent->addChild(namedNode("y"));

    EXPECT_EQ(parent->getChildByTag(-1), untagged) << "the first child without a tag";
    EXPECT_EQ(parent->getChildByTag(4), tagged);
    EXPECT_EQ(parent->getChildByTag(5), nullptr);
    EXPECT_EQ(parent->getChildByName("y"), tagged) << "the first of two with that name";
    EXPECT_EQ(parent->getChildByName("z"), nullptr);

    // Each call removes one match: the tagged "y" goes, then the first child whose tag is -1. The
    // later "y" fits both descriptions and still stays.
    parent->removeChildByName("y");
    parent->removeChildByTag(-1);
    ASSERT_EQ(parent->getChildrenCount(), 1);
    EXPECT_EQ(parent->getChildren().at(0)->getName(), "y");
    EXPECT_NE(parent->getChildren().at(0), tagged);
}

TEST_F(NodeHierarchyTest, AddingANodeThatCannotJoinTheTreeIsRefusedWithALogLine)
{
    Node* root = Node::create();
    Node* child = Node::create();
    Node* grandChild = Node::create();
    root->addChild(child);
    child->addChild(grandChild);
    Node* otherParent = Node::create();

    // `logged` is a part of the expected message, enough to tell the reasons for refusal apart.
    struct Case
    {
        const char* what;
        Node* parent;
        Node* child;
        const char* logged;
    };
    // The two cycle cases add `root`, which has no parent, so the check for an existing parent
    // cannot answer in place of the cycle check.
    const Case cases[] = {
        {"a child of another parent", otherParent, grandChild, "already has a parent"},
        {"the node itself", root, root, "itself or to one of its descendants"},
        {"an ancestor", grandChild, root, "itself or to one of its descendants"},
        {"null", otherParent, nullptr, "null"},
    };
    for (const Case& c : cases)
    {
        test::LogCapture log;
        // Both forms of addChild run into the same refusal, and the checks after the loop show
        // that neither changed the tree.
        c.parent->addChild(c.child, 0, 1);
        c.parent->addChild(c.child, 0, "name");
        EXPECT_TRUE(log.contains(c.logged)) << c.what;
    }
    EXPECT_EQ(otherParent->getChildrenCount(), 0);
    EXPECT_EQ(child->getChildrenCount(), 1);
    EXPECT_EQ(grandChild->getChildrenCount(), 0);
    EXPECT_EQ(grandChild->getParent(), child);
    EXPECT_EQ(root->getParent(), nullptr);
    // A refused call that retained the node before giving up would leave a third reference.
    EXPECT_EQ(grandChild->getReferenceCount(), 2u) << "one for the pool, one for its only parent";

    test::LogCapture log;
    root->reorderChild(nullptr, 3);
    EXPECT_TRUE(log.contains("reorderChild: the child is null"));
}

TEST_F(NodeHierarchyTest, RemovingAChildReleasesItAndForgetsTheParent)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    // This reference keeps the child valid after its removal. With the pool's and the parent's it
    // makes the 3 below.
    child->retain();
    parent->addChild(child);
    EXPECT_EQ(child->getReferenceCount(), 3u);

    parent->removeChild(Node::create());
    EXPECT_EQ(parent->getChildrenCount(), 1) << "a node that is not a child is ignored";

    child->removeFromParent();
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(child->getReferenceCount(), 2u);
    // Without a parent the call does nothing; in particular it must not release the child again.
    child->removeFromParent();

    parent->addChild(child);
    parent->addChild(Node::create());
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0);
    EXPECT_EQ(child->getParent(), nullptr);
    // Balances the retain above; the pool still holds its own reference.
    child->release();
}

TEST_F(NodeHierarchyTest, ADestroyedParentLeavesItsSurvivingChildrenWithoutAParent)
{
    Node* child = Node::create();
    child->retain();
    auto* parent = Node::create();
    // Once the pool is cleared, this is the parent's last reference, so the release below destroys
    // the parent on the spot. The child survives through its own retain.
    parent->retain();
    parent->addChild(child);
    PoolManager::getInstance()->getCurrentPool()->clear();
    parent->release();
    EXPECT_EQ(child->getParent(), nullptr);
    child->release();
}

// A node whose parent field was cleared while its parent still holds it is in that parent's
// children: adding it elsewhere would put it in two lists.
TEST_F(NodeHierarchyTest, ANodeStillHeldByAParentIsRefusedWhateverItsParentFieldSays)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    // Clears the field alone; `parent` still lists and retains the child.
    child->setParent(nullptr);

    Node* other = Node::create();
    test::LogCapture log;
    other->addChild(child);
    EXPECT_TRUE(log.contains("already has a parent")) << log.text();
    EXPECT_EQ(other->getChildrenCount(), 0);

    // Removal works from the parent's list, so it succeeds although the child's parent field is
    // null. After that the child may join another parent.
    parent->removeChild(child);
    other->addChild(child);
    EXPECT_EQ(child->getParent(), other);
    EXPECT_EQ(parent->getChildrenCount(), 0);
}

// Trees are walked recursively (enter, exit, cleanup, destruction): one deeper than the limit
// is refused, by one log line per refused addChild, whichever way the chain is built.
TEST_F(NodeHierarchyTest, TreesDeeperThanTheLimitAreRefusedWithALogLine)
{
    // `top` counts as the first level, so the loop adds `levels` - 1 nodes, each below the last.
    // The result holds both ends of the chain.
    auto chain = [](int levels) {
        Node* top = Node::create();
        Node* bottom = top;
        for (int i = 1; i < levels; ++i)
        {
            Node* next = Node::create();
            bottom->addChild(next);
            bottom = next;
        }
        return std::make_pair(top, bottom);
    };
    const std::string refusal = "Node: addChild: the tree would be more than "
                                + std::to_string(Node::MAX_TREE_DEPTH) + " levels deep\n";

    // Exactly at the limit, so building it is accepted and one more level is too many.
    auto [top, bottom] = chain(Node::MAX_TREE_DEPTH);
    {
        test::LogCapture log;
        bottom->addChild(Node::create());
        // Comparing the whole text, not a part of it, proves that one refusal writes one line.
        EXPECT_EQ(log.text(), refusal);
        EXPECT_EQ(bottom->getChildrenCount(), 0);
    }
    {
        // A whole chain hung below a node counts with its own levels.
        auto [shortTop, shortBottom] = chain(3);
        // `holder` and the three levels below it make four. Hung at level MAX_TREE_DEPTH - 2,
        // `holder` alone would fit, but its lowest descendant would be two levels too deep.
        Node* holder = Node::create();
        holder->addChild(shortTop);
        test::LogCapture log;
        bottom->getParent()->getParent()->addChild(holder);
        EXPECT_EQ(log.text(), refusal);
        EXPECT_EQ(holder->getParent(), nullptr);
    }

    // The deepest tree allowed enters, exits and is destroyed like any other.
    bottom->getParent()->removeChild(bottom);
    // Keeps the chain alive while stepped frames drain the pool, and lets isRunning() be read
    // after the removal. The release at the end then destroys the whole chain recursively.
    top->retain();
    Scene* scene = Scene::create();
    runWithScene(scene);
    stepFrames(1);
    scene->addChild(top);
    EXPECT_TRUE(top->isRunning());
    stepFrames(1);
    scene->removeAllChildren();
    EXPECT_FALSE(top->isRunning());
    top->release();
}

TEST_F(NodeHierarchyTest, GetSceneWalksToTheRootScene)
{
    Scene* scene = Scene::create();
    Node* child = Node::create();
    Node* grandChild = Node::create();
    scene->addChild(child);
    child->addChild(grandChild);

    EXPECT_EQ(grandChild->getScene(), scene);
    EXPECT_EQ(child->getScene(), scene);
    // The search starts above the node itself, so a root scene does not find itself.
    EXPECT_EQ(scene->getScene(), nullptr) << "a scene has no scene above it";
    Node* detached = Node::create();
    detached->addChild(Node::create());
    EXPECT_EQ(detached->getChildren().at(0)->getScene(), nullptr) << "a root that is not a scene";
}

TEST_F(NodeHierarchyTest, DescriptionsNameTheClassAndTheTag)
{
    Node* node = Node::create();
    node->setTag(12);
    EXPECT_EQ(node->getDescription(), "<Node | Tag = 12");
    Scene* scene = Scene::create();
    EXPECT_EQ(scene->getDescription(), "<Scene | tag = -1>");
}

TEST_F(NodeHierarchyTest, UserObjectIsRetainedUntilReplaced)
{
    Node* node = Node::create();
    Node* first = Node::create();
    Node* second = Node::create();
    node->setUserObject(first);
    EXPECT_EQ(first->getReferenceCount(), 2u);
    node->setUserObject(second);
    // Replacing the object drops its reference and leaves the pool's.
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(node->getUserObject(), second);
    // Setting the object it already holds must neither leak a reference nor release the object
    // before retaining it.
    node->setUserObject(second);
    EXPECT_EQ(second->getReferenceCount(), 2u) << "setting the same object keeps one reference";
}

// ---- name patterns ----

class NamePatternTest : public test::SceneWithoutDirector
{
protected:
    // Names repeat on purpose: two children are called "a", and "b" occurs at two levels. Nodes
    // are added in the order in which the searches are expected to report them.
    void SetUp() override
    {
        SceneWithoutDirector::SetUp();
        root = Node::create();
        Node* a = add(root, "a", "a");
        add(a, "b", "a/b");
        add(a, "c", "a/c");
        Node* a2 = add(root, "a", "a2");
        add(a2, "b", "a2/b");
        Node* x1 = add(root, "x1", "x1");
        add(x1, "b", "x1/b");
        add(root, "b", "b");
        Node* dashed = add(root, "d-e", "d-e");
        add(dashed, "b", "d-e/b");
    }

    Node* add(Node* parent, const std::string& name, const std::string& label)
    {
        Node* node = namedNode(name);
        // The map is keyed by node, since a name alone could not tell a/b from a2/b.
        labels[node] = label;
        parent->addChild(node);
        return node;
    }

    // Collects the labels in the order of the visits. The node labelled `stopAt` is recorded
    // before the callback answers true, so it is the last entry of the result.
    std::vector<std::string> search(const std::string& pattern, const std::string& stopAt = "")
    {
        std::vector<std::string> found;
        root->enumerateChildren(pattern, [&](Node* node) {
            found.push_back(labels[node]);
            return labels[node] == stopAt;
        });
        return found;
    }

    Node* root = nullptr;
    std::map<Node*, std::string> labels;
};

using Labels = std::vector<std::string>;

TEST_F(NamePatternTest, PatternsNameLevelsOfChildren)
{
    struct Case
    {
        const char* pattern;
        Labels found;
    };
    // A pattern must match the whole name: "x" finds nothing while "x." finds x1, and "." takes
    // just the names of one character. Results follow the tree and not the pattern, so "d-e|x1"
    // reports x1 first. For "b/..", d-e/b is left out because of the hyphen in its parent's name.
    const Case cases[] = {
        {"b", {"b"}},
        {"a/b", {"a/b", "a2/b"}},
        {"a/.*", {"a/b", "a/c", "a2/b"}},
        // Depth first, each node's own children before its descendants'; the root's name is never tested.
        {"//b", {"b", "a/b", "a2/b", "x1/b", "d-e/b"}},
        // One level up: b under any child whose name is letters or digits.
        {"b/..", {"a/b", "a2/b", "x1/b"}},
        // Regular-expression characters match as patterns, not literally.
        {"x.", {"x1"}},
        {".", {"a", "a2", "b"}},
        {"d-e|x1", {"x1", "d-e"}},
        {"a", {"a", "a2"}},
        {"x", {}},
        // Two characters or fewer are never recursive.
        {"//", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(search(c.pattern), c.found) << c.pattern;
}

TEST_F(NamePatternTest, ACallbackAnsweringTrueEndsTheSearch)
{
    EXPECT_EQ(search("//b", "b"), (Labels{"b"}));
    // The stop happens inside a2, yet it ends the levels above as well: x1/b and d-e/b are not
    // visited.
    EXPECT_EQ(search("//b", "a2/b"), (Labels{"b", "a/b", "a2/b"}));
    // Two nodes match the first level "a"; stopping below the first keeps the search from going on
    // to the second.
    EXPECT_EQ(search("a/b", "a/b"), (Labels{"a/b"}));
}

TEST_F(NamePatternTest, AnEmptyCallbackOrABrokenPatternIsRefusedWithALogLine)
{
    {
        test::LogCapture log;
        root->enumerateChildren("a", nullptr);
        EXPECT_TRUE(log.contains("callback is empty"));
    }
    for (const char* broken : {"a[", "//b(", "a/*", "(/b/.."})
    {
        test::LogCapture log;
        // A broken pattern must end in an empty result and a log line, not in an exception leaving
        // enumerateChildren.
        EXPECT_EQ(search(broken), Labels{}) << broken;
        EXPECT_TRUE(log.contains("not a valid name pattern")) << broken;
    }
}

} // namespace
