/*
 * Checks how a NodeGrid draws its target and children, which targets it refuses and how it holds
 * what it is given. Drawing is judged by pixels read back or by a journal that nodes write to as
 * they draw. The fixture's node is the grid under test, except where the draw order needs a
 * JournalNodeGrid.
 */
#include "kite/scene/Grid3D.h"
#include "kite/actions/Waves3D.h"
#include "kite/platform/GLCallCounter.h"
#include "kite/scene/NodeGrid.h"
#include "tests/frame/GridFrameFixture.h"

#include <string>
#include <vector>
#include "tests/scene/NodeTestSupport.h"

namespace kite::test {
namespace {

using NodeGridTest = GridFrameFixture;

// A NodeGrid that writes into the journal when its own draw runs.
class JournalNodeGrid : public NodeGrid
{
public:
    // The node borrows the journal, which must outlive its last draw.
    static JournalNodeGrid* create(std::vector<std::string>* journal)
    {
        auto* node = new JournalNodeGrid();
        node->_journal = journal;
        node->autorelease();
        return node;
    }

    void draw(Renderer*, const Mat4&, uint32_t) override { _journal->push_back("self"); }

private:
    // Null until create sets it, and draw uses it unchecked, so nodes have to come from create.
    std::vector<std::string>* _journal = nullptr;
};

// A red target, a green square behind the node (local Z -1) and a blue one in front.
void addPicture(Node* parent, Node* target)
{
    parent->addChild(GridFrameFixture::rectangle(0x00FF00, 0, 0, 16, 16), -1);
    parent->addChild(GridFrameFixture::rectangle(0x0000FF, 32, 0, 16, 16), 0);
    // A plain node has no target, so the red rectangle becomes a child at -5, which sorts before
    // the green one at -1. Both kinds of parent should then give the same frame.
    if (auto* grid = dynamic_cast<NodeGrid*>(parent))
        grid->setTarget(target);
    else
        parent->addChild(target, -5);
}

TEST_F(NodeGridTest, WithoutAGridItDrawsLikeAPlainNodeWithTheTargetFirst)
{
    Node* plain = Node::create();
    addPicture(plain, rectangle(0xFF0000, 0, 0, 64, 48));
    drawFrame(plain);
    const std::vector<std::uint32_t> expected = readFrameRGBA(64, 48);
    // Green over the full-size red rectangle shows that red was drawn first.
    EXPECT_EQ(rgbAt(8, 8), 0x00FF00u);

    addPicture(node, rectangle(0xFF0000, 0, 0, 64, 48));
    drawFrame(node);
    EXPECT_EQ(readFrameRGBA(64, 48), expected);

    // An inactive grid changes nothing: no capture starts.
    node->setGrid(Grid3D::create(Size(4, 3)));
    // Reset just before the draw, so that the count covers this frame alone.
    GLCallCounter::reset();
    drawFrame(node);
    EXPECT_EQ(readFrameRGBA(64, 48), expected);
    EXPECT_EQ(GLCallCounter::get("glBindFramebuffer"), 0u);

    node->setVisible(false);
    drawFrame(node);
    // Only the target covers this point, so black means that hiding the node hides its target too.
    EXPECT_EQ(rgbAt(56, 40), 0x000000u);
}

TEST_F(NodeGridTest, ChildrenBehindDrawBeforeTheNodeAndTheRestAfter)
{
    std::vector<std::string> journal;
    JournalNodeGrid* grid = JournalNodeGrid::create(&journal);
    // Added in the reverse of the expected order, so that local Z and not insertion decides; the
    // target is set last and still comes first.
    grid->addChild(JournalNode::create("front", &journal), 0);
    grid->addChild(JournalNode::create("behind", &journal), -1);
    grid->setTarget(JournalNode::create("target", &journal));
    drawFrame(grid);
    EXPECT_EQ(journal, (std::vector<std::string>{"target", "behind", "self", "front"}));
}

TEST_F(NodeGridTest, HoldingTheSameObjectAgainKeepsItAlive)
{
    Node* target = Node::create();
    Grid3D* grid = Grid3D::create(Size(2, 2));
    node->setTarget(target);
    node->setGrid(grid);
    // Taken after the first hold. Setting the same object again must balance its retain and
    // release, or the counts would differ.
    const unsigned int targetCount = target->getReferenceCount();
    const unsigned int gridCount = grid->getReferenceCount();
    node->setTarget(target);
    node->setGrid(grid);
    EXPECT_EQ(target->getReferenceCount(), targetCount);
    EXPECT_EQ(grid->getReferenceCount(), gridCount);
}

TEST_F(NodeGridTest, ItselfOrAnAncestorIsRefusedAsTarget)
{
    Node* parent = Node::create();
    parent->addChild(node);
    Node* target = rectangle(0xFF0000, 0, 0, 64, 48);
    node->setTarget(target);

    LogCapture log;
    // Both calls are refused and leave the red rectangle in place as the target.
    node->setTarget(node);
    node->setTarget(parent);
    EXPECT_EQ(node->getTarget(), target);
    EXPECT_TRUE(log.contains("cannot be its target"));
    drawFrame(parent);
    EXPECT_EQ(rgbAt(32, 24), 0xFF0000u);

    // A cycle through another grid node's target draws each node once.
    NodeGrid* other = NodeGrid::create();
    // Closes a ring: node draws target, target draws its child other, and other's target is node
    // again. Drawing has to stop on coming back to node.
    target->addChild(other);
    other->setTarget(node);
    drawFrame(parent);
    EXPECT_EQ(rgbAt(32, 24), 0xFF0000u);
    // Opens the ring again before the test ends.
    other->setTarget(nullptr);
}

TEST_F(NodeGridTest, AGridGivenANewSizeDrawsItsNewMesh)
{
    node->addChild(rectangle(0x00FF00, 0, 0, 64, 48));
    runAt(Waves3D::create(1, Size(4, 3), 1, 2), 0.5f);
    // Replaces the 4 x 3 cells the action was created with by 8 x 6. drawFrame only visits and
    // renders, so the frame relies on the mesh as the resize left it.
    node->getGrid()->setGridSize(Size(8, 6));
    drawFrame(node);
    EXPECT_EQ(rgbAt(32, 24), 0x00FF00u);
}

} // namespace
} // namespace kite::test
