/*
 * Draws nested clipping layouts into a 64 x 48 frame, covers the frame with red from inside them
 * and samples where the red survives. Because the cover reaches past every clip, a red pixel
 * outside a layout means that the clip failed, and a missing one inside means that it cut too
 * much. Stencil and scissor clipping are both exercised, along with the GL state, the layer count
 * and the draw cost that they leave behind.
 */
#include "kite/render/StencilClip.h"
#include "kite/scene/DrawNode.h"
#include "kite/scene/LayerColor.h"
#include "kite/ui/Layout.h"
#include "tests/support/LogCapture.h"
#include "tests/ui/LayoutTestSupport.h"
#include "tests/ui/Scale9SpriteTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kite;
using namespace kite::test;
using namespace kite::ui;

namespace {

using ClippingType = Layout::ClippingType;

// The GL stencil state a clip must leave as it found it.
struct StencilState
{
    GLboolean enabled;
    GLint function, reference, valueMask, writeMask, fail, depthFail, depthPass;

    // Reads the live GL state, so it has to be called right before and right after the drawing
    // under test.
    static StencilState read()
    {
        StencilState s{};
        s.enabled = gl::IsEnabled(GL_STENCIL_TEST);
        gl::GetIntegerv(GL_STENCIL_FUNC, &s.function);
        gl::GetIntegerv(GL_STENCIL_REF, &s.reference);
        gl::GetIntegerv(GL_STENCIL_VALUE_MASK, &s.valueMask);
        gl::GetIntegerv(GL_STENCIL_WRITEMASK, &s.writeMask);
        gl::GetIntegerv(GL_STENCIL_FAIL, &s.fail);
        gl::GetIntegerv(GL_STENCIL_PASS_DEPTH_FAIL, &s.depthFail);
        gl::GetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &s.depthPass);
        return s;
    }

    bool operator==(const StencilState& o) const
    {
        // The masks are compared in their low 8 bits only, which are the ones an 8-bit stencil
        // buffer uses. A mask reported as 0xFFFFFFFF therefore equals 0xFF.
        return enabled == o.enabled && function == o.function && reference == o.reference
               && (valueMask & 0xFF) == (o.valueMask & 0xFF)
               && (writeMask & 0xFF) == (o.writeMask & 0xFF) && fail == o.fail
               && depthFail == o.depthFail && depthPass == o.depthPass;
    }
};

class LayoutClippingTest : public Scale9Fixture
{
protected:
    void SetUp() override
    {
        Scale9Fixture::SetUp();
        GLint stencilBits = 0;
        gl::GetIntegerv(GL_STENCIL_BITS, &stencilBits);
        // The test with nine nested layouts counts on exactly eight layers being available. A
        // fatal failure here also keeps the test body from running, so root is not used while
        // null.
        ASSERT_EQ(stencilBits, 8);
        root = Node::create();
        root->setContentSize(Size(64, 48));
    }

    // A clipping layout of the type at (x, y) in its parent, w x h, anchored at its bottom left.
    static Layout* clipping(ClippingType type, float x, float y, float w, float h)
    {
        Layout* layout = Layout::create();
        layout->setContentSize(Size(w, h));
        layout->setPosition(Vec2(x, y));
        // The type goes first: a new layout is of the stencil type, so enabling clipping before
        // this would make a stencil that a scissor layout drops again.
        layout->setClippingType(type);
        layout->setClippingEnabled(true);
        return layout;
    }

    // A red layer covering the whole view, added to `parent` whose world origin is `origin`.
    static void addRedCover(Node* parent, const Vec2& origin)
    {
        LayerColor* red = LayerColor::create(Color4B(255, 0, 0, 255), 64, 48);
        // Undoes the parent's offset. For an origin of (24, 20) the layer sits at (-24, -20) and
        // so starts at the frame's corner. This holds only while no node above is scaled or
        // rotated.
        red->setPosition(-origin.x, -origin.y);
        parent->addChild(red);
    }

    static bool isRed(int x, int y) { return isNearRGB(readPixelRGBA(x, y), 255, 0, 0); }

    Node* root = nullptr;
};

TEST_F(LayoutClippingTest, NestedStencilLayoutsDrawOnlyInsideBothAndRestoreTheStencilState)
{
    // In the frame the outer layout spans x 8 to 40 and y 8 to 32. The inner one starts at (24,
    // 20) and spans x 24 to 56 and y 20 to 44, so both overlap in x 24 to 40, y 20 to 32.
    Layout* outer = clipping(ClippingType::STENCIL, 8, 8, 32, 24);
    Layout* inner = clipping(ClippingType::STENCIL, 16, 12, 32, 24);
    root->addChild(outer);
    outer->addChild(inner);
    addRedCover(inner, Vec2(24, 20));

    // What one stencil shape costs alone.
    DrawNode* shape = DrawNode::create();
    // The polygon has the 32 x 24 size of both layouts, so its batches and vertices stand for the
    // stencil shape of either one.
    const Vec2 corners[] = {Vec2(0, 0), Vec2(32, 0), Vec2(32, 24), Vec2(0, 24)};
    shape->drawPolygon(corners, 4, Color4F(0, 1, 0, 1), 0, Color4F(0, 1, 0, 1));
    drawFrame(shape);
    const ssize_t shapeBatches = renderer.get()->getDrawnBatches();
    const ssize_t shapeVertices = renderer.get()->getDrawnVertices();

    // The same tree without clipping gives the baseline. What the clipped frame costs beyond it is
    // due to the clips alone.
    outer->setClippingEnabled(false);
    inner->setClippingEnabled(false);
    drawFrame(root);
    const ssize_t plainBatches = renderer.get()->getDrawnBatches();
    const ssize_t plainVertices = renderer.get()->getDrawnVertices();
    outer->setClippingEnabled(true);
    inner->setClippingEnabled(true);

    // A state no clip uses, so that a leftover of the clips shows.
    gl::Disable(GL_STENCIL_TEST);
    gl::StencilFunc(GL_LEQUAL, 3, 0x0F);
    gl::StencilMask(0xF0);
    gl::StencilOp(GL_INCR, GL_DECR, GL_INVERT);
    const StencilState before = StencilState::read();
    drawFrame(root);
    // The state is compared before anything else is drawn, since another frame could change it.
    EXPECT_TRUE(StencilState::read() == before);
    EXPECT_EQ(StencilClip::currentLayer(), -1);

    EXPECT_TRUE(isRed(30, 26)) << "inside both";
    EXPECT_FALSE(isRed(44, 26)) << "inside the inner layout only";
    EXPECT_FALSE(isRed(16, 14)) << "inside the outer layout only";
    // Each clip adds its stencil shape and one full-screen quad of 4 vertices.
    EXPECT_EQ(renderer.get()->getDrawnBatches(), plainBatches + 2 * (shapeBatches + 1));
    EXPECT_EQ(renderer.get()->getDrawnVertices(), plainVertices + 2 * (shapeVertices + 4));
    // GL state outlives the test, so the default stencil settings are put back for whatever draws
    // next.
    gl::StencilFunc(GL_ALWAYS, 0, 0xFF);
    gl::StencilMask(0xFF);
    gl::StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

TEST_F(LayoutClippingTest, StencilClipsDeeperThanTheStencilBitsAreClippedByTheLayersAround)
{
    // Nine layouts, each one point in from its parent on every side.
    Node* parent = root;
    for (int level = 1; level <= 9; ++level)
    {
        // Level 1 is 62 x 46 and level 9 is 46 x 30. The offsets add up, so the ninth layout
        // starts at (9, 9) in the frame, which is the origin given to the cover.
        Layout* layout = clipping(ClippingType::STENCIL, 1, 1, 64 - 2 * level, 48 - 2 * level);
        parent->addChild(layout);
        parent = layout;
    }
    addRedCover(parent, Vec2(9, 9));
    LogCapture log;
    drawFrame(root);
    // The second frame would log the message again if it were written once per frame.
    drawFrame(root);

    // Eight stencil bits hold eight layers, so the ninth clip has no effect. Column 8 belongs to
    // the eighth layout, which starts at 8, and stays red, while column 7 is cut.
    EXPECT_TRUE(isRed(8, 20)) << "inside the eighth layout, outside the ninth";
    EXPECT_TRUE(isRed(30, 20));
    EXPECT_FALSE(isRed(7, 20)) << "outside the eighth layout";
    EXPECT_EQ(StencilClip::currentLayer(), -1);
    const std::string text = log.text();
    const auto first = text.find("nested deeper");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(text.find("nested deeper", first + 1), std::string::npos) << "logged once";
}

TEST_F(LayoutClippingTest, AnInnerScissorLayoutStaysInsideItsOuterOne)
{
    struct Case
    {
        Vec2 innerPosition;
        Vec2 inside, outside;
        const char* what;
    };
    // In the first case the inner layout spans x 0 to 20 in the frame while the outer starts at 8:
    // x 10 is in both, x 4 in the inner only. The second case does the same with y.
    const Case cases[] = {
        {Vec2(-8, 8), Vec2(10, 20), Vec2(4, 20), "reaching left of the outer"},
        {Vec2(8, -8), Vec2(20, 10), Vec2(20, 4), "reaching below the outer"},
    };
    for (const Case& c : cases)
    {
        Node* scene = Node::create();
        Layout* outer = clipping(ClippingType::SCISSOR, 8, 8, 48, 32);
        Layout* inner =
            clipping(ClippingType::SCISSOR, c.innerPosition.x, c.innerPosition.y, 20, 20);
        scene->addChild(outer);
        outer->addChild(inner);
        addRedCover(inner, Vec2(8, 8) + c.innerPosition);
        drawFrame(scene);
        EXPECT_TRUE(isRed(c.inside.x, c.inside.y)) << c.what;
        EXPECT_FALSE(isRed(c.outside.x, c.outside.y)) << c.what;
    }
}

TEST_F(LayoutClippingTest, ContentAfterAnInnerScissorLayoutIsStillClippedByTheOuterOne)
{
    Layout* outer = clipping(ClippingType::SCISSOR, 8, 8, 48, 32);
    root->addChild(outer);
    // This small layout covers (12, 12) to (16, 16) and is drawn before the cover. If its
    // rectangle stayed in force, (30, 20) would not be red; if scissoring were simply switched
    // off, (4, 4) would be.
    outer->addChild(clipping(ClippingType::SCISSOR, 4, 4, 4, 4));
    addRedCover(outer, Vec2(8, 8));
    drawFrame(root);

    EXPECT_TRUE(isRed(30, 20));
    EXPECT_FALSE(isRed(4, 4));
    EXPECT_FALSE(isRed(60, 44));
    EXPECT_FALSE(gl::IsEnabled(GL_SCISSOR_TEST)) << "the outermost layout switched it off";
}

TEST_F(LayoutClippingTest, AnchoredScissorAndStencilLayoutsClipWhereTheyAreDrawn)
{
    std::vector<std::uint32_t> frames[2];
    const ClippingType types[] = {ClippingType::SCISSOR, ClippingType::STENCIL};
    for (int i = 0; i < 2; ++i)
    {
        Node* scene = Node::create();
        // With a centred anchor the layout spans x 16 to 48 and y 12 to 36. Pixels 47 and 35 are
        // the last ones inside, 48 and 36 the first ones outside.
        Layout* layout = clipping(types[i], 32, 24, 32, 24);
        layout->setAnchorPoint(Vec2(0.5f, 0.5f));
        scene->addChild(layout);
        addRedCover(layout, Vec2(16, 12));
        drawFrame(scene);
        frames[i] = readFrameRGBA(64, 48);

        EXPECT_TRUE(isRed(16, 12) && isRed(47, 35) && isRed(16, 35) && isRed(47, 12));
        EXPECT_FALSE(isRed(15, 20) || isRed(48, 20) || isRed(20, 11) || isRed(20, 36));
    }
    // Beyond the samples, both clipping types have to give the same frame pixel for pixel.
    EXPECT_TRUE(frames[0] == frames[1]);
}

TEST_F(LayoutClippingTest, AMovedScissorLayoutClipsAtItsNewPlaceInTheNextFrame)
{
    Layout* alone = clipping(ClippingType::SCISSOR, 4, 4, 16, 16);
    // The layer is large enough to cover (12, 12) even after the move: at x 40 it still reaches
    // from -60 to 140. Only the clip can keep that pixel from being red.
    LayerColor* red = LayerColor::create(Color4B(255, 0, 0, 255), 200, 200);
    red->setPosition(-100, -100);
    alone->addChild(red);

    Layout* movingParent = clipping(ClippingType::SCISSOR, 4, 4, 16, 16);
    // This layout never changes its own position. Its place in the frame moves only through its
    // parent, so a rectangle kept from the first frame would show.
    Layout* nested = clipping(ClippingType::SCISSOR, 0, 0, 16, 16);
    LayerColor* nestedRed = LayerColor::create(Color4B(255, 0, 0, 255), 200, 200);
    nestedRed->setPosition(-100, -100);
    movingParent->addChild(nested);
    nested->addChild(nestedRed);

    for (Layout* moving : {alone, movingParent})
    {
        Node* scene = Node::create();
        scene->addChild(moving);
        drawFrame(scene);
        ASSERT_TRUE(isRed(12, 12));
        moving->setPosition(Vec2(40, 24));
        drawFrame(scene);
        EXPECT_TRUE(isRed(48, 32));
        EXPECT_FALSE(isRed(12, 12));
    }
}

} // namespace
