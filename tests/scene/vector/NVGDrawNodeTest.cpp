/*
 * Checks which geometry, colours and flags a vector node keeps from one shape to the next, and
 * which calls or pixels it produces when drawn. The recording tests read the node's getters, or
 * draw a frame into a recording context and compare the calls that come out in order. The pixel
 * test draws for real and reads the screen back. The context is set for the whole node class, not
 * per node, so SetUp installs it before a node draws and TearDown takes it out again.
 */
#include "kite/scene/vector/NVGDrawNode.h"
#include "kite/scene/vector/NVG.h"
#include "kite/platform/GLView.h"
#include "tests/scene/SolidSprites.h"

#include <cmath>
#include <functional>

namespace kite::test {
namespace {

using namespace kite::extension;

using Calls = std::vector<NVGcall>;

const Color4F kRed(1, 0, 0, 1);
const Color4F kBlue(0, 0, 1, 1);

// Vector nodes drawn into a recording context: what reaches the vector layer, call by call.
class NVGDrawNodeTest : public PixelFrameFixture
{
protected:
    void SetUp() override
    {
        PixelFrameFixture::SetUp();
        recording = nvgCreateRecording();
        NVGNode::setSharedContext(recording);
    }

    void TearDown() override
    {
        // The shared pointer is cleared before the context is deleted; otherwise a node drawn by a
        // later test would use a dead context.
        NVGNode::setSharedContext(nullptr);
        nvgDelete(recording);
        PixelFrameFixture::TearDown();
    }

    // The calls the node makes in one frame, less the frame's begin, path begin and end.
    Calls drawn(Node* node)
    {
        // Calls of earlier frames would otherwise stay in front, and the checks on the first two
        // calls would look at the wrong frame.
        nvgClearRecordedCalls(recording);
        drawFrame(node);
        Calls calls = nvgRecordedCalls(recording);
        EXPECT_GE(calls.size(), 3u);
        // EXPECT_GE only reports and carries on. With two calls, begin + 2 would lie past end - 1,
        // an invalid range; with exactly three the result is empty.
        if (calls.size() < 3)
            return calls;
        EXPECT_EQ(calls.front().name, "BeginFrame");
        EXPECT_EQ(calls[1].name, "BeginPath");
        EXPECT_EQ(calls.back().name, "EndFrame");
        return Calls(calls.begin() + 2, calls.end() - 1);
    }

    static std::vector<std::string> names(const Calls& calls)
    {
        std::vector<std::string> result;
        for (const NVGcall& call : calls)
            result.push_back(call.name);
        return result;
    }

    NVGcontext* recording = nullptr;
};

TEST_F(NVGDrawNodeTest, ShapeOperationsStoreTheirGeometryAndEmptyTheirLists)
{
    const Vec2 a(1, 2), b(3, 4), c(5, 6), d(7, 8);
    const Vec2 three[] = {a, b, c};
    using Shape = NVGDrawNode::Shape;
    struct Case
    {
        const char* name;
        std::function<void(NVGDrawNode*)> draw;
        Shape shape;
        std::vector<Vec2> points;
        std::vector<Rect> rects;
    };
    // An empty list for rectangles; `kept` is the rectangle every case starts with, so expecting
    // it means the operation left the other list alone.
    const std::vector<Rect> none;
    const std::vector<Rect> kept{Rect(9, 9, 1, 1)};
    // The coordinates make the rectangles easy to follow: corners a (1, 2) and d (7, 8) give a
    // size of 7 - 1 by 8 - 2, hence Rect(1, 2, 6, 6). The "rect" case differs from the other
    // rectangle cases, as it keeps the points {a, b} set beforehand. A count of -5 gives an empty
    // point list.
    const Case cases[] = {
        {"point", [&](NVGDrawNode* n) { n->drawPoint(a, kRed); }, Shape::POINTS, {a}, kept},
        {"points",
         [&](NVGDrawNode* n) { n->drawPoints(three, 3, kRed); },
         Shape::POINTS,
         {a, b, c},
         kept},
        {"line", [&](NVGDrawNode* n) { n->drawLine(a, b, kRed); }, Shape::POLY, {a, b}, kept},
        {"polygon",
         [&](NVGDrawNode* n) { n->drawPolygon(three, 3, true, kRed); },
         Shape::POLY,
         {a, b, c},
         kept},
        {"solid polygon",
         [&](NVGDrawNode* n) { n->drawSolidPolygon(three, 3, kRed); },
         Shape::POLY,
         {a, b, c},
         kept},
        {"solid polygon of -5",
         [&](NVGDrawNode* n) { n->drawSolidPolygon(three, -5, kRed); },
         Shape::POLY,
         {},
         kept},
        {"rect of two points",
         [&](NVGDrawNode* n) { n->drawRect(a, d, kRed); },
         Shape::RECTS,
         {},
         {Rect(1, 2, 6, 6)}},
        {"rect of four points",
         [&](NVGDrawNode* n) { n->drawRect(a, b, d, c, kRed); },
         Shape::RECTS,
         {},
         {Rect(1, 2, 6, 6)}},
        {"rect",
         [&](NVGDrawNode* n) { n->drawRect(Rect(1, 2, 3, 4), kRed); },
         Shape::RECTS,
         {a, b},
         {Rect(1, 2, 3, 4)}},
        {"solid rect",
         [&](NVGDrawNode* n) { n->drawSolidRect(a, d, kRed); },
         Shape::RECTS,
         {},
         {Rect(1, 2, 6, 6)}},
        {"circle",
         [&](NVGDrawNode* n) { n->drawCircle(a, 5, 1, 12, true, kRed); },
         Shape::CIRCLE,
         {a},
         kept},
        {"dot", [&](NVGDrawNode* n) { n->drawDot(a, 5, kRed); }, Shape::CIRCLE, {a}, kept},
        {"quad bezier",
         [&](NVGDrawNode* n) { n->drawQuadBezier(a, b, c, kRed); },
         Shape::BEZIER,
         {a, b, c},
         kept},
        {"cubic bezier",
         [&](NVGDrawNode* n) { n->drawCubicBezier(a, b, c, d, kRed); },
         Shape::BEZIER,
         {a, b, c, d},
         kept},
        {"arc", [&](NVGDrawNode* n) { n->drawArc(a, 5, 0, 90, 2, kRed); }, Shape::ARC, {a}, kept},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        NVGDrawNode* node = NVGDrawNode::create();
        // Both lists are filled first, so that a case can tell a list that was emptied or replaced
        // from one that was never touched.
        node->drawRect(Rect(9, 9, 1, 1), kBlue);
        // The temporary vector is gone after this statement, so the node must have copied the
        // points for the "rect" case to find them.
        node->setPoints(std::vector<Vec2>{a, b}.data(), 2);
        test.draw(node);
        EXPECT_EQ(node->getShape(), test.shape);
        EXPECT_EQ(node->getPoints(), test.points);
        EXPECT_EQ(node->getRects(), test.rects);
    }

    NVGDrawNode* node = NVGDrawNode::create();
    node->drawDot(a, 5, kRed);
    EXPECT_TRUE(node->isFill());
    EXPECT_EQ(node->getFillColor(), kRed);
    EXPECT_EQ(node->getRadius(), 5);
    // On the same node, the line changes the stroke colour and sets the fill alpha to -1, but
    // leaves the fill flag that the dot had set.
    node->drawLine(a, b, kBlue);
    EXPECT_EQ(node->getStrokeColor(), kBlue);
    EXPECT_EQ(node->getFillColor().a, -1);
    EXPECT_TRUE(node->isFill());
}

TEST_F(NVGDrawNodeTest, FillAndClosedFlagsOutliveTheShapesThatSetThem)
{
    const Vec2 three[] = {Vec2(0, 0), Vec2(10, 0), Vec2(10, 10)};
    NVGDrawNode* node = NVGDrawNode::create();
    node->drawLine(Vec2(0, 0), Vec2(10, 10), kRed);
    // Fill and its colour are set after drawLine, because drawLine itself overwrites the fill
    // colour with an alpha of -1.
    node->setFill(true);
    node->setFillColor(kBlue);
    EXPECT_EQ(names(drawn(node)), (std::vector<std::string>{"MoveTo", "LineTo", "FillColor", "Fill",
                                                            "StrokeColor", "Stroke"}));
    node->drawPolygon(three, 3, true, kRed);
    EXPECT_TRUE(node->isFill());
    // The line inherits the polygon's closed flag, so ClosePath appears. No Fill comes out,
    // although drawLine does not reset the fill flag: it has put the fill alpha back to -1.
    node->drawLine(Vec2(0, 0), Vec2(10, 10), kRed);
    EXPECT_EQ(names(drawn(node)),
              (std::vector<std::string>{"MoveTo", "LineTo", "ClosePath", "StrokeColor", "Stroke"}));
}

TEST_F(NVGDrawNodeTest, PointsAreDiscsInTheStrokeColourWithTheLayersOwnWidth)
{
    std::vector<Vec2> ten;
    for (int i = 0; i < 10; ++i)
        ten.emplace_back(float(i), 0);
    NVGDrawNode* node = NVGDrawNode::create();
    node->drawPoints(ten.data(), 10, kRed);
    const Calls calls = drawn(node);
    // Ten circles, the stroke colour and one last call make 12, which leaves no room for a
    // StrokeWidth. The check is fatal because the loop below indexes up to 10.
    ASSERT_EQ(calls.size(), 12u);
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ(calls[size_t(i)].name, "Circle");
        EXPECT_EQ(calls[size_t(i)].args[2], 1.0f);
    }
    EXPECT_EQ(calls[10].name, "StrokeColor");
    EXPECT_EQ(calls[10].args, (std::vector<float>{1, 0, 0, 1}));

    // Once a width has been set it is sent as well, right after the ten circles and ahead of the
    // colour.
    node->setLineWidth(3);
    EXPECT_EQ(names(drawn(node)).at(10), "StrokeWidth");
}

TEST_F(NVGDrawNodeTest, ANewNodeStrokesItsEmptyPathAndArcsTurnOneWayUnlessTwo)
{
    NVGDrawNode* node = NVGDrawNode::create();
    EXPECT_EQ(names(drawn(node)), (std::vector<std::string>{"StrokeColor", "Stroke"}));

    // Direction 7 shows that it is not only 1 that turns counter-clockwise; of the values tried,
    // just 2 gives NVG_CW.
    for (auto [direction, drawnAs] : {std::pair{1, NVG_CCW}, {7, NVG_CCW}, {2, NVG_CW}})
    {
        SCOPED_TRACE(direction);
        node->drawArc(Vec2(10, 10), 5, 0, 180, direction, kRed);
        const Calls calls = drawn(node);
        ASSERT_EQ(calls.front().name, "Arc");
        EXPECT_EQ(calls.front().args.back(), float(drawnAs));
        // Angles go in as degrees and reach the layer as radians, so 180 becomes pi. The tolerance
        // covers the rounding of pi to a float.
        EXPECT_NEAR(calls.front().args[4], M_PI, 1e-6);
    }
}

TEST_F(NVGDrawNodeTest, OpacityAfterClearSetsBothAlphas)
{
    NVGDrawNode* node = NVGDrawNode::create();
    node->drawDot(Vec2(1, 1), 2, kRed);
    node->clear();
    EXPECT_EQ(node->getShape(), NVGDrawNode::Shape::NONE);
    EXPECT_EQ(node->getStrokeColor(), Color4F(0, 0, 0, 255));
    node->setOpacityf(0.5f);
    EXPECT_EQ(node->getStrokeColor().a, 0.5f);
    EXPECT_EQ(node->getFillColor().a, 0.5f);
    // With the shape NONE no geometry is sent, yet both colours and both paint calls still are.
    EXPECT_EQ(names(drawn(node)),
              (std::vector<std::string>{"FillColor", "Fill", "StrokeColor", "Stroke"}));
}

TEST_F(NVGDrawNodeTest, ShapesArePlacedInTheVisibleAreaWithYFromTheTop)
{
    view()->setDesignResolutionSize(960, 640, ResolutionPolicy::EXACT_FIT);
    NVGDrawNode* node = NVGDrawNode::create();
    node->setPosition(100, 50);
    node->drawPoint(Vec2::ZERO, kRed);
    Calls calls = drawn(node);
    // drawn() strips BeginFrame from its result, so the frame's size is read from the recording
    // itself.
    EXPECT_EQ(nvgRecordedCalls(recording).front().args, (std::vector<float>{960, 640, 1}));
    // The node's y of 50 counts from the bottom, and the layer's from the top: 640 - 50 = 590. The
    // last value is the disc's radius.
    EXPECT_EQ(calls.front().args, (std::vector<float>{100, 590, 1}));

    // Scale moves points and leaves radii, rectangle sizes and the line width.
    node->setScale(2);
    node->setLineWidth(3);
    node->drawCircle(Vec2(10, 10), 5, kRed);
    calls = drawn(node);
    // The centre is scaled and then moved: 10 * 2 + 100 = 120 across and 10 * 2 + 50 = 70 up,
    // which is 640 - 70 = 570 from the top.
    EXPECT_EQ(calls.front().args, (std::vector<float>{120, 570, 5}));
    EXPECT_EQ(calls[1].args, std::vector<float>{3});
    node->drawRect(Rect(10, 10, 4, 6), kRed);
    calls = drawn(node);
    // The layer wants the top edge, while the rectangle's origin is its bottom edge at 70. The
    // unscaled height of 6 is therefore taken off too, giving 564.
    EXPECT_EQ(calls.front().args, (std::vector<float>{120, 640 - 70 - 6, 4, 6}));
}

// Installs no recording context, so the node's calls end up as pixels.
class NVGDrawNodePixelTest : public StencilFrameFixture
{};

TEST_F(NVGDrawNodePixelTest, DrawsThroughTheSharedContextAndLeavesSpritesDrawingRight)
{
    Node* root = Node::create();
    NVGDrawNode* dot = NVGDrawNode::create();
    dot->drawDot(Vec2(32, 24), 10, kBlue);
    root->addChild(dot);
    Sprite* square = solidSprite(kOpaqueGreen, Rect(4, 4, 8, 8));
    // Puts the sprite after the dot, so that it is drawn with whatever GL state the vector layer
    // left behind.
    square->setGlobalZOrder(1);
    root->addChild(square);
    drawFrame(root);
    EXPECT_EQ(readPixelRGBA(32, 24), kOpaqueBlue);
    EXPECT_EQ(readPixelRGBA(8, 8), kOpaqueGreen);
    // This point is about 24 units from the dot's centre and outside the square, so it must keep
    // the background.
    EXPECT_EQ(readPixelRGBA(50, 40), kOpaqueBlack);
}

} // namespace
} // namespace kite::test
