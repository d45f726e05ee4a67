/*
 * Draws small scenes through stencil and rectangle clipping nodes and reads single pixels back to
 * see what got through. The stencil tests share helpers that clear the stencil buffer before a
 * frame and put a green child over the whole view, so green means passed and black means clipped.
 * Other tests compare the renderer's counts and the GL state around a frame, because a clipping
 * node must leave behind the state it found. The rectangle tests use the plain pixel fixture and
 * check the box, its nesting and the scissor switch.
 */
#include "kite/scene/ClippingNode.h"
#include "kite/scene/ClippingRectangleNode.h"
#include "kite/scene/Scene.h"
#include "tests/scene/NodeTestSupport.h"
#include "tests/scene/SolidSprites.h"
#include "tests/support/HeadlessGL.h"

#include <functional>
#include <string>
#include <vector>

namespace kite::test {
namespace {

// Red, so a stencil that leaked into the picture would match neither the green nor the black the
// tests expect.
constexpr std::uint32_t kStencilColour = 0xFF0000FFu;
const Rect kWholeView(0, 0, 64, 48);

// The stencil's GL state, read back with glGet.
struct StencilState
{
    GLboolean test;
    GLint func, ref, valueMask, writeMask, fail, depthFail, depthPass;
    GLboolean depthWrite;

    static StencilState read()
    {
        StencilState s{};
        s.test = gl::IsEnabled(GL_STENCIL_TEST);
        gl::GetIntegerv(GL_STENCIL_FUNC, &s.func);
        gl::GetIntegerv(GL_STENCIL_REF, &s.ref);
        gl::GetIntegerv(GL_STENCIL_VALUE_MASK, &s.valueMask);
        gl::GetIntegerv(GL_STENCIL_WRITEMASK, &s.writeMask);
        gl::GetIntegerv(GL_STENCIL_FAIL, &s.fail);
        gl::GetIntegerv(GL_STENCIL_PASS_DEPTH_FAIL, &s.depthFail);
        gl::GetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &s.depthPass);
        gl::GetBooleanv(GL_DEPTH_WRITEMASK, &s.depthWrite);
        return s;
    }
    bool operator==(const StencilState& o) const
    {
        return test == o.test && func == o.func && ref == o.ref && valueMask == o.valueMask
               && writeMask == o.writeMask && fail == o.fail && depthFail == o.depthFail
               && depthPass == o.depthPass && depthWrite == o.depthWrite;
    }
};

class ClippingNodeTest : public StencilFrameFixture
{
protected:
    // The clear must come before drawFrame(), or stencil values left by an earlier case would
    // decide pixels of this one. glClear obeys the stencil write mask, so bits masked out at this
    // point keep their old values.
    void drawClearedFrame(Node* root)
    {
        gl::ClearStencil(0);
        gl::Clear(GL_STENCIL_BUFFER_BIT);
        drawFrame(root);
    }

    // A clipping node under a fresh root, with a green child covering the view.
    ClippingNode* clipOver(Node* root, Node* stencil)
    {
        // The stencil may be null; the clip is returned so a case can still set its inversion or
        // threshold before the frame is drawn.
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->addChild(solidSprite(kOpaqueGreen, kWholeView));
        root->addChild(clip);
        return clip;
    }
};

TEST_F(ClippingNodeTest, ShowsTheChildrenWhereTheStencilDraws)
{
    struct Case
    {
        std::string name;
        // Runs inside the loop, not while the table is built, so the nodes of a case are made just
        // before its own frame.
        std::function<void(Node* root)> build;
        std::vector<std::pair<Vec2, std::uint32_t>> pixels;
    };
    // Left half of the stencil texture transparent, right half opaque.
    auto halfTransparent = [] {
        std::vector<std::uint32_t> texels;
        // Texels run row by row, four to a row: i % 4 is the column, and columns 0 and 1 get alpha
        // 0.
        for (int i = 0; i < 16; ++i)
            texels.push_back(i % 4 < 2 ? 0xFF000000u : kStencilColour);
        Sprite* sprite = pixelSprite(texels, 4, 4);
        // Nearest sampling keeps the edge between the halves sharp, with no blended alpha around x
        // 32.
        sprite->getTexture()->setAliasTexParameters();
        // 4 x 16 = 64 and 4 x 12 = 48, the size of the view.
        sprite->setScale(16, 12);
        return sprite;
    };
    const std::vector<Case> cases = {
        {"rectangle stencil",
         [&](Node* root) { clipOver(root, solidSprite(kStencilColour, Rect(16, 12, 32, 24))); },
         {{Vec2(30, 24), kOpaqueGreen}, {Vec2(4, 4), kOpaqueBlack}, {Vec2(60, 44), kOpaqueBlack}}},
        {"inverted rectangle stencil",
         [&](Node* root) {
             // Inversion swaps the outcome at the same three points: the box from (16, 12) to (48,
             // 36) goes black and the rest turns green.
             clipOver(root, solidSprite(kStencilColour, Rect(16, 12, 32, 24)))->setInverted(true);
         },
         {{Vec2(30, 24), kOpaqueBlack}, {Vec2(4, 4), kOpaqueGreen}, {Vec2(60, 44), kOpaqueGreen}}},
        {"nested stencils",
         [&](Node* root) {
             // The outer stencil covers x 0 to 40 and the inner one 24 to 64, so only 24 to 40
             // lies in both. Points at 10 and 50 are each inside just one of them.
             ClippingNode* outer =
                 ClippingNode::create(solidSprite(kStencilColour, Rect(0, 0, 40, 48)));
             clipOver(outer, solidSprite(kStencilColour, Rect(24, 0, 40, 48)));
             root->addChild(outer);
         },
         {{Vec2(10, 24), kOpaqueBlack},
          {Vec2(30, 24), kOpaqueGreen},
          {Vec2(50, 24), kOpaqueBlack}}},
        {"transparent texels count at threshold 1",
         [&](Node* root) { clipOver(root, halfTransparent()); },
         {{Vec2(10, 24), kOpaqueGreen}, {Vec2(50, 24), kOpaqueGreen}}},
        {"transparent texels do not count at 0.5",
         [&](Node* root) { clipOver(root, halfTransparent())->setAlphaThreshold(0.5f); },
         {{Vec2(10, 24), kOpaqueBlack}, {Vec2(50, 24), kOpaqueGreen}}},
        {"no stencil",
         [&](Node* root) { clipOver(root, nullptr); },
         {{Vec2(30, 24), kOpaqueBlack}, {Vec2(4, 4), kOpaqueBlack}}},
        {"no stencil, inverted",
         [&](Node* root) { clipOver(root, nullptr)->setInverted(true); },
         {{Vec2(30, 24), kOpaqueGreen}, {Vec2(4, 4), kOpaqueGreen}}},
    };
    // A fresh root per case keeps nodes of one case out of the next; the trace names the case in a
    // failure.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Node* root = Node::create();
        c.build(root);
        drawClearedFrame(root);
        for (const auto& [at, expected] : c.pixels)
            EXPECT_EQ(readPixelRGBA(int(at.x), int(at.y)), expected)
                << "at " << at.x << ", " << at.y;
    }
}

TEST_F(ClippingNodeTest, CostsOneQuadAndLeavesTheStencilStateAsItFoundIt)
{
    // The baseline is the same two sprites without clipping, so the difference in the counts is
    // the price of the clipping node itself.
    Node* plain = Node::create();
    plain->addChild(solidSprite(kStencilColour, Rect(16, 12, 32, 24)));
    plain->addChild(solidSprite(kOpaqueGreen, kWholeView));
    drawClearedFrame(plain);
    const ssize_t plainBatches = renderer.get()->getDrawnBatches();
    const ssize_t plainVertices = renderer.get()->getDrawnVertices();

    Node* root = Node::create();
    clipOver(root, solidSprite(kStencilColour, Rect(16, 12, 32, 24)));
    // These values differ from GL's defaults (always, reference 0, full masks, keep), so a node
    // that merely reset the state to defaults would fail the comparison.
    gl::StencilFunc(GL_LEQUAL, 3, 0x7F);
    gl::StencilOp(GL_INCR, GL_DECR, GL_INVERT);
    gl::StencilMask(0x3F);
    // Must be read after the calls above and before the frame. The clear in between changes none
    // of the compared values.
    const StencilState before = StencilState::read();
    drawClearedFrame(root);
    // One more batch of four vertices is a single quad on top of the two sprites.
    EXPECT_EQ(renderer.get()->getDrawnBatches(), plainBatches + 1);
    EXPECT_EQ(renderer.get()->getDrawnVertices(), plainVertices + 4);
    EXPECT_TRUE(StencilState::read() == before);
}

TEST_F(ClippingNodeTest, WithoutChildrenQueuesNothingAndSkipsTheStencil)
{
    std::vector<std::string> journal;
    // The stencil node reports to the journal, so an empty journal shows that the frame passed it
    // by.
    ClippingNode* clip = ClippingNode::create(JournalNode::create("stencil", &journal));
    drawClearedFrame(clip);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(renderer.get()->getDrawnBatches(), 0);
    EXPECT_FALSE(clip->hasContent());
}

// Each clipping node tests its own threshold, also with several in one frame, and a threshold set
// back to 1 counts every fragment again.
TEST_F(ClippingNodeTest, EachNodeKeepsItsOwnAlphaThreshold)
{
    Node* root = Node::create();
    // Alpha 0x80 is 128 / 255, about 0.5: above the threshold of 0.2 and below 0.8. The same
    // stencil therefore counts in the left node and not in the right one.
    auto halfAlphaStencil = [](const Rect& rect) { return solidSprite(0xFF000080u, rect); };
    ClippingNode* low = ClippingNode::create(halfAlphaStencil(Rect(0, 0, 32, 48)));
    low->addChild(solidSprite(kOpaqueGreen, Rect(0, 0, 32, 48)));
    low->setAlphaThreshold(0.2f);
    ClippingNode* high = ClippingNode::create(halfAlphaStencil(Rect(32, 0, 32, 48)));
    high->addChild(solidSprite(kOpaqueGreen, Rect(32, 0, 32, 48)));
    high->setAlphaThreshold(0.8f);
    root->addChild(low);
    root->addChild(high);
    // Noted before the first frame: whatever the threshold needs while drawing, the stencil must
    // have its own program state again afterwards.
    GLProgramState* stencilState = high->getStencil()->getGLProgramState();

    drawClearedFrame(root);
    EXPECT_EQ(readPixelRGBA(16, 24), kOpaqueGreen);
    EXPECT_EQ(readPixelRGBA(48, 24), kOpaqueBlack);
    EXPECT_EQ(high->getStencil()->getGLProgramState(), stencilState);

    high->setAlphaThreshold(1);
    drawClearedFrame(root);
    EXPECT_EQ(readPixelRGBA(48, 24), kOpaqueGreen);
}

class ClippingRectangleTest : public PixelFrameFixture
{};

TEST_F(ClippingRectangleTest, ClipsToTheScaledAxisAlignedBox)
{
    // A case switches clipping on or off for the same scene; the points lie just inside and just
    // outside the expected box.
    struct Case
    {
        std::string name;
        bool enabled;
        std::vector<std::pair<Vec2, std::uint32_t>> pixels;
    };
    // At (8, 8) with region (0, 0, 10, 10) under a parent scaled by 2: x and y from 16 to 36.
    const std::vector<Case> cases = {
        {"scaled parent",
         true,
         {{Vec2(17, 17), kOpaqueGreen},
          {Vec2(35, 35), kOpaqueGreen},
          {Vec2(14, 20), kOpaqueBlack},
          {Vec2(38, 20), kOpaqueBlack},
          {Vec2(20, 38), kOpaqueBlack}}},
        {"clipping disabled", false, {{Vec2(14, 20), kOpaqueGreen}, {Vec2(50, 40), kOpaqueGreen}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Node* parent = Node::create();
        parent->setScale(2);
        ClippingRectangleNode* clip = ClippingRectangleNode::create(Rect(0, 0, 10, 10));
        clip->setPosition(8, 8);
        clip->setClippingEnabled(c.enabled);
        // Covers the whole view when unclipped: x from (8 - 8) x 2 = 0 to (8 + 24) x 2 = 64, y
        // from 0 to (8 + 16) x 2 = 48.
        clip->addChild(solidSprite(kOpaqueGreen, Rect(-8, -8, 32, 24)));
        parent->addChild(clip);
        drawFrame(parent);
        for (const auto& [at, expected] : c.pixels)
            EXPECT_EQ(readPixelRGBA(int(at.x), int(at.y)), expected)
                << "at " << at.x << ", " << at.y;
        // A scissor test left on would cut whatever is drawn next.
        EXPECT_FALSE(gl::IsEnabled(GL_SCISSOR_TEST));
    }
}

TEST_F(ClippingRectangleTest, LaterChildrenStayInsideTheOuterBox)
{
    ClippingRectangleNode* outer = ClippingRectangleNode::create(Rect(0, 0, 32, 48));
    ClippingRectangleNode* inner = ClippingRectangleNode::create(Rect(0, 0, 16, 48));
    inner->addChild(solidSprite(kOpaqueGreen, kWholeView));
    outer->addChild(inner);
    // Drawn after the inner node, so it depends on the outer box being back in force. With the
    // inner box still set, (24, 10) would lose its blue; with no box at all, (40, 10) would show
    // it.
    outer->addChild(solidSprite(kOpaqueBlue, Rect(16, 0, 48, 24)));
    drawFrame(outer);
    EXPECT_EQ(readPixelRGBA(8, 40), kOpaqueGreen);
    // Inside the outer box but outside the inner one, so the green child is cut here.
    EXPECT_EQ(readPixelRGBA(24, 40), kOpaqueBlack);
    EXPECT_EQ(readPixelRGBA(24, 10), kOpaqueBlue);
    EXPECT_EQ(readPixelRGBA(40, 10), kOpaqueBlack);
}

} // namespace
} // namespace kite::test
