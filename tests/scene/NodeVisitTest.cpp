/*
 * Visits small trees and checks what happens on the way down: the order of drawing, which nodes
 * get new matrices, what the model-view stack holds and which nodes are left out. Nodes of one
 * tree share a journal that each writes to when it draws, and each also keeps the matrix and flags
 * it was handed, so a later visit can be compared with the one before. Other tests cover what a
 * parent passes to its children outside a visit: colour and opacity, where a node's own value
 * stays apart from the displayed one, and the camera mask. The last one covers the program state a
 * node holds.
 */
#include "kite/render/GLProgramCache.h"
#include "kite/render/GLProgramState.h"
#include "kite/scene/Node.h"
#include "kite/scene/Scene.h"
#include "tests/scene/NodeTestSupport.h"
#include "tests/support/SceneWithoutDirector.h"

#include <gtest/gtest.h>

using namespace kite;

namespace {

using NodeVisitTest = test::SceneWithoutDirector;
using Journal = std::vector<std::string>;

TEST_F(NodeVisitTest, ChildrenBehindDrawBeforeTheirParentAndTheRestAfter)
{
    Journal journal;
    auto* parent = test::JournalNode::create("parent", &journal);
    // The children are added out of order, so the expected order can only come from their z
    // values. Zero counts as in front of the parent.
    parent->addChild(test::JournalNode::create("front", &journal), 1);
    parent->addChild(test::JournalNode::create("zero", &journal), 0);
    auto* back = test::JournalNode::create("back", &journal);
    parent->addChild(back, -1);
    // The 5 ranks this node among the children of back only; it still draws before parent, as part
    // of the subtree behind it.
    back->addChild(test::JournalNode::create("back child", &journal), 5);

    parent->visit(nullptr, Mat4::IDENTITY, 0);
    EXPECT_EQ(journal, (Journal{"back", "back child", "parent", "zero", "front"}));
}

TEST_F(NodeVisitTest, WorldMatricesAreRebuiltOnlyWhereSomethingChanged)
{
    Journal journal;
    auto* parent = test::JournalNode::create("parent", &journal);
    parent->setPosition(10, 0);
    auto* child = test::JournalNode::create("child", &journal);
    child->setPosition(0, 5);
    parent->addChild(child);

    Mat4 root;
    root.translate(1, 0, 0);
    parent->visit(nullptr, root, 0);
    // The moves add up down the tree: 1 + 10 + 0 = 11 in x and 5 in y.
    EXPECT_EQ(PointApplyTransform(Vec2(0, 0), child->lastTransform), Vec2(11, 5));
    EXPECT_EQ(child->lastFlags, Node::TRANSFORM_DIRTY_BIT | Node::CONTENT_SIZE_DIRTY_BIT);

    parent->visit(nullptr, root, 0);
    EXPECT_EQ(child->lastFlags, 0u) << "nothing changed since the last visit";

    // Only the parent moves. The child's own settings are unchanged, yet its world matrix has to
    // become 1 + 20 = 21 in x.
    parent->setPosition(20, 0);
    parent->visit(nullptr, root, 0);
    EXPECT_EQ(child->lastFlags, Node::TRANSFORM_DIRTY_BIT)
        << "a change above reaches the whole subtree";
    EXPECT_EQ(PointApplyTransform(Vec2(0, 0), child->lastTransform), Vec2(21, 5));

    // A new size sets both bits, since the anchor offset in the matrix depends on the size.
    parent->setContentSize(Size(3, 3));
    parent->visit(nullptr, root, 0);
    EXPECT_EQ(child->lastFlags, Node::TRANSFORM_DIRTY_BIT | Node::CONTENT_SIZE_DIRTY_BIT);

    // The argument-less visit starts from the model-view stack and rebuilds everything.
    parent->visit();
    // The size bit is absent: the rebuild is forced through the transform bit alone, as no size
    // has changed since the last visit.
    EXPECT_EQ(child->lastFlags, Node::TRANSFORM_DIRTY_BIT);
}

TEST_F(NodeVisitTest, AnInvisibleSubtreeIsSkippedAndKeepsItsDirtyFlags)
{
    Journal journal;
    auto* parent = test::JournalNode::create("parent", &journal);
    auto* child = test::JournalNode::create("child", &journal);
    parent->addChild(child);
    parent->visit(nullptr, Mat4::IDENTITY, 0);
    journal.clear();

    parent->setVisible(false);
    // The child changes while its parent is hidden. The visit that follows must not clear the
    // child's mark, or the move to (4, 4) would be lost when the parent is shown again.
    child->setPosition(4, 4);
    parent->visit(nullptr, Mat4::IDENTITY, 0);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(PointApplyTransform(Vec2(0, 0), child->lastTransform), Vec2(0, 0));

    parent->setVisible(true);
    parent->visit(nullptr, Mat4::IDENTITY, 0);
    EXPECT_EQ(journal, (Journal{"parent", "child"}));
    EXPECT_EQ(PointApplyTransform(Vec2(0, 0), child->lastTransform), Vec2(4, 4));
}

// Draw code reads the model-view stack; it must hold the drawing node's matrix and be restored after.
TEST_F(NodeVisitTest, TheModelViewStackHoldsTheDrawingNodesMatrix)
{
    // Copies the top of the stack while it draws, the only time at which its own matrix is
    // expected there.
    class StackReader : public Node
    {
    public:
        void draw(Renderer*, const Mat4&, uint32_t) override
        {
            seen = Renderer::getWindowRenderer()->getMatrixStack().get(MatrixStackType::MODELVIEW);
        }
        Mat4 seen;
    };
    auto* reader = new StackReader();
    reader->autorelease();
    reader->setPosition(3, 4);
    // Taken before the visit, as the stack must hold the same matrix again once the visit has
    // returned.
    Mat4 before = renderer->getMatrixStack().get(MatrixStackType::MODELVIEW);
    reader->visit(nullptr, Mat4::IDENTITY, 0);
    EXPECT_EQ(PointApplyTransform(Vec2(0, 0), reader->seen), Vec2(3, 4));
    EXPECT_EQ(renderer->getMatrixStack().get(MatrixStackType::MODELVIEW), before);
}

TEST_F(NodeVisitTest, OpacityCascadesWhenTheParentAsks)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 255) << "no cascade by default";

    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 64) << "128 x 128 / 255 = 64.25, truncated";
    EXPECT_EQ(child->getOpacity(), 128);

    Node* late = Node::create();
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 128) << "a child added later is brought in line";

    // With the cascade off the children show their own values again, 128 for child and 255 for
    // late, whatever the parent's opacity is.
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(late->getDisplayedOpacity(), 255);
    EXPECT_EQ(parent->getDisplayedOpacity(), 128);
}

TEST_F(NodeVisitTest, ColourCascadesAndTheParentKeepsItsOwnWhenItStops)
{
    Node* grandParent = Node::create();
    Node* parent = Node::create();
    Node* child = Node::create();
    grandParent->addChild(parent);
    parent->addChild(child);
    grandParent->setCascadeColorEnabled(true);
    parent->setCascadeColorEnabled(true);
    grandParent->setColor(Color3B(128, 255, 0));
    child->setColor(Color3B(255, 128, 255));
    EXPECT_EQ(parent->getDisplayedColor(), Color3B(128, 255, 0));
    // Each channel is multiplied and divided by 255: 255 * 128 / 255 = 128, 128 * 255 / 255 = 128
    // and 255 * 0 / 255 = 0. The parent is white and passes the grandparent's colour on unchanged.
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 128, 0));

    // Stops the flow from the parent to the child only. The grandparent still cascades, so the
    // parent goes on showing (128, 255, 0) although its own colour is white.
    parent->setCascadeColorEnabled(false);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 128, 255));
    EXPECT_EQ(parent->getDisplayedColor(), Color3B(128, 255, 0))
        << "the parent keeps what it displays";
    EXPECT_EQ(parent->getColor(), Color3B::WHITE);
}

// A node that counts the displayed values handed to it.
class CascadeCounter : public Node
{
public:
    // The overrides below count a call and then pass it to Node; without that second step the
    // displayed values would not change.
    static CascadeCounter* create()
    {
        auto* node = new CascadeCounter();
        node->autorelease();
        return node;
    }
    void updateDisplayedOpacity(uint8_t parentOpacity) override
    {
        ++opacities;
        Node::updateDisplayedOpacity(parentOpacity);
    }
    void updateDisplayedColor(const Color3B& parentColor) override
    {
        ++colours;
        Node::updateDisplayedColor(parentColor);
    }
    int opacities = 0;
    int colours = 0;
};

// Adding a child to a cascading parent brings that child in line and leaves the others, which
// show the parent's values already, alone: a wide cascading tree builds in linear time. When the
// parent itself was out of line with its own parent, every child follows, as a full cascade does.
TEST_F(NodeVisitTest, AnAddedChildTakesTheCascadeAndItsSiblingsAreLeftAlone)
{
    Node* parent = Node::create();
    parent->setCascadeColorEnabled(true);
    parent->setCascadeOpacityEnabled(true);
    // Colour and opacity are set while there are no children, so the counts below come from
    // addChild alone.
    parent->setColor(Color3B(128, 64, 255));
    parent->setOpacity(128);
    std::vector<CascadeCounter*> children;
    for (int i = 0; i < 3; ++i)
    {
        children.push_back(CascadeCounter::create());
        parent->addChild(children.back());
    }
    for (CascadeCounter* child : children)
    {
        // If each addChild ran the cascade over the whole list, the first child would stand at 3,
        // the second at 2 and the third at 1.
        EXPECT_EQ(child->colours, 1);
        EXPECT_EQ(child->opacities, 1);
        EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 64, 255));
        EXPECT_EQ(child->getDisplayedOpacity(), 128);
    }

    // Out of line: the parent was taken from a cascading node and kept that node's values.
    Node* dimmer = Node::create();
    dimmer->setCascadeColorEnabled(true);
    dimmer->setCascadeOpacityEnabled(true);
    dimmer->setColor(Color3B(0, 0, 0));
    dimmer->setOpacity(0);
    dimmer->addChild(parent);
    parent->removeFromParent();
    // The rest depends on the parent still showing 0 after it has left, so the test stops here if
    // it does not.
    ASSERT_EQ(parent->getDisplayedOpacity(), 0);
    // This addChild brings the parent back to its own 128 and (128, 64, 255). The three older
    // children have to follow it, not just the new one.
    parent->addChild(CascadeCounter::create());
    for (Node* child : parent->getChildren())
    {
        EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 64, 255));
        EXPECT_EQ(child->getDisplayedOpacity(), 128);
    }
    EXPECT_EQ(parent->getDisplayedOpacity(), 128);
}

TEST_F(NodeVisitTest, CameraMaskReachesTheChildrenUnlessAsked)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setCameraMask(2);
    EXPECT_EQ(child->getCameraMask(), 2);
    // false keeps the change to this node, so the child stays at the 2 it got before.
    parent->setCameraMask(4, false);
    EXPECT_EQ(parent->getCameraMask(), 4);
    EXPECT_EQ(child->getCameraMask(), 2);
}

using NodeCameraVisitTest = test::SceneWithoutDirector;

TEST_F(NodeCameraVisitTest, AMaskTheCameraDoesNotMatchSkipsTheDrawButNotTheChildren)
{
    Journal journal;
    auto* hidden = test::JournalNode::create("hidden", &journal);
    auto* behind = test::JournalNode::create("behind", &journal);
    auto* front = test::JournalNode::create("front", &journal);
    hidden->addChild(behind, -1);
    hidden->addChild(front, 1);
    // The children are already attached, so without false they would get mask 2 too and drop out
    // of the journal. 2 shares no bit with the camera's 1, so only hidden itself is not drawn.
    hidden->setCameraMask(2, false);
    Scene* scene = Scene::create();
    scene->addChild(hidden);
    runWithScene(scene);

    stepFrames(1);
    EXPECT_EQ(journal, (Journal{"behind", "front"})) << "the default camera's flag is 1";
}

using NodeProgramTest = test::SceneWithoutDirector;

TEST_F(NodeProgramTest, SettingTheProgramInUseKeepsTheStateAndItsValues)
{
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram("ShaderPositionTextureColor");
    ASSERT_NE(program, nullptr);
    Node* node = Node::create();
    EXPECT_EQ(node->getGLProgram(), nullptr);

    node->setGLProgram(program);
    GLProgramState* state = node->getGLProgramState();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state, GLProgramState::getOrCreateWithGLProgram(program))
        << "the program's shared state";
    // Setting the same program again must neither swap the state nor take a further reference, so
    // the count is compared across the call.
    uint32_t references = state->getReferenceCount();
    node->setGLProgram(program);
    EXPECT_EQ(node->getGLProgramState(), state);
    EXPECT_EQ(state->getReferenceCount(), references);

    GLProgramState* own = GLProgramState::create(program);
    // The node lets go of the shared state, hence one reference less there, and holds its own for
    // the same program.
    node->setGLProgramState(own);
    EXPECT_EQ(state->getReferenceCount(), references - 1);
    EXPECT_EQ(node->getGLProgram(), program);
    // A null program clears the state as well, so the node ends as it began.
    node->setGLProgram(nullptr);
    EXPECT_EQ(node->getGLProgramState(), nullptr);
}

} // namespace
