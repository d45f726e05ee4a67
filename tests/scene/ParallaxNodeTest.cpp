/*
 * Checks where a parallax node puts its children and which children it keeps records of. A test
 * builds a small tree, moves the parallax node, then walks the tree through the fixture's visit
 * helper and reads the child positions that the walk wrote. The other tests compare the record
 * array with the children added, refused and removed.
 */
#include "kite/scene/ParallaxNode.h"
#include "tests/scene/NodeTestSupport.h"
#include "tests/support/LogCapture.h"

#include <string>
#include "tests/support/SceneWithoutDirector.h"

namespace kite::test {
namespace {

class ParallaxNodeTest : public SceneWithoutDirector
{
protected:
    // Walks the tree as the root of a frame without rendering it. Tests call this after their last
    // setPosition and before they read a child's position.
    void visit(Node* root)
    {
        root->visit(renderer.get(), Mat4::IDENTITY, Node::TRANSFORM_DIRTY_BIT);
    }
};

TEST_F(ParallaxNodeTest, PlacesEachChildByItsRatioOfTheAbsolutePosition)
{
    struct Case
    {
        Vec2 ratio, offset, parentPosition, nodePosition, expected;
    };
    // Per axis, expected is offset + absolute * (ratio - 1), where absolute sums the parent's and
    // the node's positions. In the last row absolute x is 40 + 60 = 100, so x is 100 * (0.5 - 1) =
    // -50.
    const Case cases[] = {
        {Vec2(0.5f, 1), Vec2::ZERO, Vec2::ZERO, Vec2(100, 0), Vec2(-50, 0)},
        // Ratio 1 keeps the child at its offset inside the node.
        {Vec2(1, 1), Vec2(5, 6), Vec2::ZERO, Vec2(100, 30), Vec2(5, 6)},
        // Ratio 0 keeps it at its offset on screen.
        {Vec2(0, 0), Vec2(5, 6), Vec2::ZERO, Vec2(100, 30), Vec2(-95, -24)},
        // A parent's position counts.
        {Vec2(0.5f, 0.5f), Vec2::ZERO, Vec2(40, 20), Vec2(60, 0), Vec2(-50, -10)},
    };
    for (const Case& c : cases)
    {
        Node* parent = Node::create();
        parent->setPosition(c.parentPosition);
        ParallaxNode* parallax = ParallaxNode::create();
        parent->addChild(parallax);
        Node* child = Node::create();
        parallax->addChild(child, 0, c.ratio, c.offset);
        // The node moves after the child was added, so the expected value has to come from the
        // visit and not from the add.
        parallax->setPosition(c.nodePosition);
        visit(parent);
        EXPECT_EQ(child->getPosition(), c.expected)
            << "ratio " << c.ratio.x << ", " << c.ratio.y << " parent " << c.parentPosition.x;
    }
}

TEST_F(ParallaxNodeTest, TakesChildrenOnlyWithARatioAndForgetsThemOnRemoval)
{
    ParallaxNode* parallax = ParallaxNode::create();
    LogCapture log;
    // These two overloads carry a tag or a name but no ratio, so the node has nothing to place the
    // child by and takes neither.
    parallax->addChild(Node::create(), 0, 7);
    parallax->addChild(Node::create(), 0, std::string("name"));
    EXPECT_EQ(parallax->getChildrenCount(), 0);

    Node* first = Node::create();
    Node* second = Node::create();
    parallax->addChild(first, 0, Vec2(1, 1), Vec2::ZERO);
    parallax->addChild(second, 0, Vec2(1, 1), Vec2::ZERO);
    parallax->removeChild(first, true);
    EXPECT_EQ(parallax->getParallaxArray().size(), 1);
    parallax->removeAllChildrenWithCleanup(true);
    EXPECT_TRUE(parallax->getParallaxArray().empty());
}

// A refused child leaves no record behind that a later visit would write through.
TEST_F(ParallaxNodeTest, RefusedChildrenLeaveNoRecord)
{
    ParallaxNode* parallax = ParallaxNode::create();
    parallax->retain();
    Node* child = Node::create();
    child->retain();
    LogCapture log;
    parallax->addChild(child, 0, Vec2(0.5f, 0.5f), Vec2::ZERO);
    // The same child again, now with a parent, and then null: both adds must leave the single
    // record of the first add.
    parallax->addChild(child, 0, Vec2(0.5f, 0.5f), Vec2::ZERO);
    parallax->addChild(nullptr, 0, Vec2(0.5f, 0.5f), Vec2::ZERO);
    EXPECT_EQ(parallax->getParallaxArray().size(), 1);
    EXPECT_NE(log.text().find("ParallaxNode::addChild"), std::string::npos);
    parallax->removeChild(child, true);
    child->release();
    // The node moves once the child is gone, so this visit would have a new position to write if a
    // record had survived.
    parallax->setPosition(30, 30);
    visit(parallax);
    EXPECT_TRUE(parallax->getParallaxArray().empty());
    parallax->release();
}

} // namespace
} // namespace kite::test
