/*
 * Checks a draw node at two levels: the vertices its shapes write, and the pixels and GL calls of
 * the frames it draws. Shapes go into one of three arrays, for triangles, lines and points, which
 * a probe subclass opens to the tests. The arrays grow on demand, keep their room when cleared and
 * are uploaded only after a change. The frame tests rely on a renderer with a pixel projection and
 * on call counts that start again with each frame, and they draw both with and without vertex
 * array objects.
 */
#include "kite/render/GLStateCache.h"
#include "kite/render/Configuration.h"
#include "kite/scene/PointArray.h"
#include "kite/scene/DrawNode.h"
#include "tests/scene/PixelFrameFixture.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <vector>

using namespace kite;
using test::isNearRGB;
using test::readPixelRGBA;

namespace {

// Shows a draw node's three arrays.
class DrawNodeProbe : public DrawNode
{
public:
    // Hides the base create(), which would return a plain DrawNode without the accessors. The node
    // is autoreleased, so tests do not release it.
    static DrawNodeProbe* create()
    {
        auto* node = new DrawNodeProbe();
        node->init();
        node->autorelease();
        return node;
    }
    const DrawNodeVertices& triangles() const { return _triangles; }
    const DrawNodeVertices& lines() const { return _lines; }
    const DrawNodeVertices& points() const { return _points; }
};

// Passing first skips the vertices of earlier shapes: after a dot, 6 starts at the next shape.
std::vector<Vec2> positionsOf(const DrawNodeVertices& array, int first = 0)
{
    std::vector<Vec2> positions;
    for (int i = first; i < array.count(); ++i)
        positions.push_back(array.vertices()[i].vertices);
    return positions;
}

std::vector<Vec2> texCoordsOf(const DrawNodeVertices& array, int first = 0)
{
    std::vector<Vec2> coordinates;
    for (int i = first; i < array.count(); ++i)
        coordinates.emplace_back(array.vertices()[i].texCoords.u, array.vertices()[i].texCoords.v);
    return coordinates;
}

const Color4F kRed(1, 0, 0, 1);
const Color4F kClear(0, 0, 0, 0);
// Counterclockwise from the origin; the corner offsets expected of outlines depend on this order.
const Vec2 kSquare[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

PointArray* squarePath()
{
    PointArray* path = PointArray::create();
    for (const Vec2& corner : kSquare)
        path->addControlPoint(corner);
    return path;
}

using DrawNodeShapeTest = test::SceneWithoutDirector;

TEST_F(DrawNodeShapeTest, ASplineRunsFromItsFirstControlPointToItsLast)
{
    // Tension bends the curve between control points but must not move it off them, so the same
    // checks hold for the three values.
    for (float tension : {0.0f, 0.5f, 1.0f})
    {
        SCOPED_TRACE(tension);
        auto* node = DrawNodeProbe::create();
        node->drawCardinalSpline(squarePath(), tension, 8, kRed);
        const std::vector<Vec2> line = positionsOf(node->lines());
        // Eight segments with two vertices apiece. Segment k fills slots 2k and 2k + 1, so slot 3
        // is the end of the second segment.
        ASSERT_EQ(line.size(), 16u);
        EXPECT_EQ(line.front(), kSquare[0]);
        EXPECT_EQ(line.back(), kSquare[3]);
        // Two samples per control point: every other sample lands on one.
        EXPECT_EQ(line[3], kSquare[1]);
    }
}

TEST_F(DrawNodeShapeTest, EachShapeAddsItsVerticesToOneArray)
{
    // The three numbers are vertices, not shapes.
    struct Case
    {
        const char* name;
        std::function<void(DrawNode*)> draw;
        int triangles;
        int lines;
        int points;
    };
    // The table's lambdas refer to this point, so it must live as long as they do.
    const Vec2 one(3, 4);
    // Fills are fans of n - 2 triangles: a square takes 2 x 3 = 6 vertices, a circle of 8 takes 6
    // x 3 = 18. An outline adds 6 per edge, so the outlined square has 6 + 4 x 6 = 30, while a
    // border of zero width or clear colour adds none. Lines take 2 per edge. An outlined circle of
    // 4 segments has five edges, 10 vertices, and a sixth edge when it runs to its centre. A
    // closed poly of one point still writes one edge back to itself.
    const Case cases[] = {
        {"nothing", [](DrawNode*) {}, 0, 0, 0},
        {"dot", [](DrawNode* n) { n->drawDot(Vec2(10, 10), 5, kRed); }, 6, 0, 0},
        {"segment", [](DrawNode* n) { n->drawSegment(Vec2(0, 0), Vec2(10, 0), 1, kRed); }, 18, 0,
         0},
        {"triangle", [](DrawNode* n) { n->drawTriangle(Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), kRed); },
         3, 0, 0},
        {"square, no border width", [](DrawNode* n) { n->drawPolygon(kSquare, 4, kRed, 0, kRed); },
         6, 0, 0},
        {"square, clear border", [](DrawNode* n) { n->drawPolygon(kSquare, 4, kRed, 1, kClear); },
         6, 0, 0},
        {"square, outlined", [](DrawNode* n) { n->drawPolygon(kSquare, 4, kRed, 1, kRed); }, 30, 0,
         0},
        {"solid rect", [](DrawNode* n) { n->drawSolidRect(Vec2(0, 0), Vec2(5, 5), kRed); }, 6, 0,
         0},
        {"solid poly", [](DrawNode* n) { n->drawSolidPoly(kSquare, 4, kRed); }, 6, 0, 0},
        {"solid circle of 8", [](DrawNode* n) { n->drawSolidCircle(Vec2(5, 5), 3, 0, 8, kRed); },
         18, 0, 0},
        {"solid circle of 1", [](DrawNode* n) { n->drawSolidCircle(Vec2(5, 5), 3, 0, 1, kRed); }, 0,
         0, 0},
        {"line", [](DrawNode* n) { n->drawLine(Vec2(0, 0), Vec2(5, 5), kRed); }, 0, 2, 0},
        {"rect", [](DrawNode* n) { n->drawRect(Vec2(0, 0), Vec2(5, 5), kRed); }, 0, 8, 0},
        {"four-corner rect",
         [](DrawNode* n) { n->drawRect(Vec2(0, 0), Vec2(5, 0), Vec2(5, 5), Vec2(0, 5), kRed); }, 0,
         8, 0},
        {"poly of none", [](DrawNode* n) { n->drawPoly(kSquare, 0, true, kRed); }, 0, 0, 0},
        {"open poly of one", [&](DrawNode* n) { n->drawPoly(&one, 1, false, kRed); }, 0, 0, 0},
        {"closed poly of one", [&](DrawNode* n) { n->drawPoly(&one, 1, true, kRed); }, 0, 2, 0},
        {"open square", [](DrawNode* n) { n->drawPoly(kSquare, 4, false, kRed); }, 0, 6, 0},
        {"circle of 4", [](DrawNode* n) { n->drawCircle(Vec2(5, 5), 3, 0, 4, false, kRed); }, 0, 10,
         0},
        {"circle of 4 to its centre",
         [](DrawNode* n) { n->drawCircle(Vec2(5, 5), 3, 0, 4, true, kRed); }, 0, 12, 0},
        {"quadratic curve of 0",
         [](DrawNode* n) { n->drawQuadBezier(Vec2(0, 0), Vec2(5, 9), Vec2(9, 0), 0, kRed); }, 0, 0,
         0},
        {"quadratic curve of 3",
         [](DrawNode* n) { n->drawQuadBezier(Vec2(0, 0), Vec2(5, 9), Vec2(9, 0), 3, kRed); }, 0, 6,
         0},
        {"cubic curve of 4",
         [](DrawNode* n) {
             n->drawCubicBezier(Vec2(0, 0), Vec2(0, 9), Vec2(9, 9), Vec2(9, 0), 4, kRed);
         },
         0, 8, 0},
        {"spline without points", [](DrawNode* n) { n->drawCardinalSpline(nullptr, 0, 4, kRed); },
         0, 0, 0},
        {"spline of an empty array",
         [](DrawNode* n) { n->drawCatmullRom(PointArray::create(), 4, kRed); }, 0, 0, 0},
        {"spline of 0 segments", [](DrawNode* n) { n->drawCatmullRom(squarePath(), 0, kRed); }, 0,
         0, 0},
        {"spline of 4 segments", [](DrawNode* n) { n->drawCatmullRom(squarePath(), 4, kRed); }, 0,
         8, 0},
        {"point", [](DrawNode* n) { n->drawPoint(Vec2(1, 1), 4, kRed); }, 0, 0, 1},
        {"points", [](DrawNode* n) { n->drawPoints(kSquare, 4, kRed); }, 0, 0, 4},
    };
    for (const Case& tested : cases)
    {
        SCOPED_TRACE(tested.name);
        // A new node for each case, so the counts start from zero.
        auto* node = DrawNodeProbe::create();
        tested.draw(node);
        EXPECT_EQ(node->triangles().count(), tested.triangles);
        EXPECT_EQ(node->lines().count(), tested.lines);
        EXPECT_EQ(node->points().count(), tested.points);
    }
}

TEST_F(DrawNodeShapeTest, DotsAndSegmentsAreQuadsCarryingTheDistanceFromTheirMiddle)
{
    auto* node = DrawNodeProbe::create();
    node->drawDot(Vec2(10, 10), 5, Color4F(0.5f, 0, 1, 1));
    // Two triangles over the square from 10 - 5 to 10 + 5. They share the diagonal from (5, 5) to
    // (15, 15).
    EXPECT_EQ(positionsOf(node->triangles()),
              (std::vector<Vec2>{{5, 5}, {5, 15}, {15, 15}, {5, 5}, {15, 15}, {15, 5}}));
    // Texture coordinates run from -1 to 1 across the dot, so their length is the distance from
    // the centre in radii and exceeds 1 in the corners.
    EXPECT_EQ(texCoordsOf(node->triangles()),
              (std::vector<Vec2>{{-1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, 1}, {1, -1}}));
    // 0.5 x 255 = 127.5 is cut to 127, not rounded up.
    EXPECT_EQ(node->triangles().vertices()[0].colors, Color4B(127, 0, 255, 255));

    node->drawSegment(Vec2(0, 0), Vec2(10, 0), 1, kRed);
    const std::vector<Vec2> segment = positionsOf(node->triangles(), 6);
    auto byX = [](const Vec2& a, const Vec2& b) { return a.x < b.x; };
    // The caps reach one radius past both ends: from 0 - 1 to 10 + 1.
    EXPECT_EQ(std::min_element(segment.begin(), segment.end(), byX)->x, -1);
    EXPECT_EQ(std::max_element(segment.begin(), segment.end(), byX)->x, 11);
    // The cap at `to` comes first: its outer corner reaches past the end, its tex is -(n + t).
    EXPECT_EQ(segment[0], Vec2(11, -1));
    EXPECT_EQ(texCoordsOf(node->triangles(), 6)[0], Vec2(1, -1));

    node->clear();
    // A segment of length zero has no direction. It must still write its 18 vertices, collapsed
    // onto the point, and not divide by the length and yield NaN.
    node->drawSegment(Vec2(4, 4), Vec2(4, 4), 3, kRed);
    EXPECT_EQ(positionsOf(node->triangles()), std::vector<Vec2>(18, Vec2(4, 4)));
    EXPECT_EQ(texCoordsOf(node->triangles()), std::vector<Vec2>(18, Vec2(0, 0)));
}

TEST_F(DrawNodeShapeTest, AnOutlineStraddlesEachEdgeAfterTheFill)
{
    auto* node = DrawNodeProbe::create();
    node->drawPolygon(kSquare, 4, Color4F(0, 1, 0, 1), 1, kRed);
    const std::vector<Vec2> positions = positionsOf(node->triangles());
    // The fan, then the band along the bottom edge: its first corner moved one width along the
    // corner's offset (1, 1) each way, its far outer corner along (-1, 1).
    EXPECT_EQ(std::vector<Vec2>(positions.begin(), positions.begin() + 6),
              (std::vector<Vec2>{{0, 0}, {10, 0}, {10, 10}, {0, 0}, {10, 10}, {0, 10}}));
    // The far corner (10, 0) has the offset (-1, 1): subtracting it gives the outer (11, -1),
    // adding it the inner (9, 1). Neighbouring edges use the same corner points, so their bands
    // meet without a gap.
    EXPECT_EQ(std::vector<Vec2>(positions.begin() + 6, positions.begin() + 12),
              (std::vector<Vec2>{{-1, -1}, {11, -1}, {9, 1}, {-1, -1}, {1, 1}, {9, 1}}));
    EXPECT_EQ(texCoordsOf(node->triangles())[6], Vec2(0, -1)) << "minus the edge's normal";
    // Vertex 6 is the first of the outline and carries the border's red, not the fill's green. The
    // outline comes later in the array, so it is drawn over the fill.
    EXPECT_EQ(node->triangles().vertices()[6].colors, Color4B(255, 0, 0, 255));
}

TEST_F(DrawNodeShapeTest, PolygonsOfTooFewPointsReserveExactlyWhatTheyWrite)
{
    auto* node = DrawNodeProbe::create();
    // With fewer than three points, n - 2 is zero or negative. It must count as no triangles and
    // not lower the number of vertices.
    for (int count : {-1, 0, 1, 2})
        node->drawPolygon(kSquare, count, kRed, 0, kRed);
    node->drawSolidCircle(Vec2(5, 5), 3, 0, 0, kRed);
    EXPECT_EQ(node->triangles().count(), 0);

    node->drawPolygon(kSquare, 1, kRed, 1, kRed);
    EXPECT_EQ(node->triangles().count(), 6) << "one edge of length zero";
    // Two more edges of 6 on top of the 6 already there: 6 + 12 = 18.
    node->drawPolygon(kSquare, 2, kRed, 1, kRed);
    EXPECT_EQ(node->triangles().count(), 18) << "two edges, no fill";

    // Near the end of the array the outline of one point must still fit what it reserved.
    node->clear();
    // 169 x 3 = 507 leaves room for five vertices in an array of 512, one fewer than the outline
    // needs.
    for (int i = 0; i < 169; ++i)
        node->drawTriangle(Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), kRed);
    ASSERT_EQ(node->triangles().count(), 507);
    // If the missing fan counted as 3 x (1 - 2) = -3, only 3 vertices would be reserved. 507 + 3
    // still fits in 512, so the array would not grow and the sixth vertex would land past its end.
    node->drawPolygon(kSquare, 1, kRed, 1, kRed);
    EXPECT_EQ(node->triangles().count(), 513);
    EXPECT_EQ(node->triangles().capacity(), 1024);
    // Drawing once more shows that the count and the array still agree: 1 - 3 = -2 and 2 - 3 = -1
    // is the dot's first corner.
    node->drawDot(Vec2(1, 2), 3, kRed);
    EXPECT_EQ(positionsOf(node->triangles(), 513)[0], Vec2(-2, -1));
}

TEST_F(DrawNodeShapeTest, ArraysGrowByAtLeastTheirCapacityAndClearKeepsThem)
{
    auto* node = DrawNodeProbe::create();
    EXPECT_EQ(node->triangles().capacity(), 512);
    EXPECT_EQ(node->points().capacity(), 64);
    EXPECT_EQ(node->lines().capacity(), 256);

    // 166 x 3 = 498, and the segment's 18 make 516, just over 512. The array grows by the larger
    // of its capacity and the request: 512 + 512 = 1024.
    for (int i = 0; i < 166; ++i)
        node->drawTriangle(Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), kRed);
    node->drawSegment(Vec2(0, 0), Vec2(1, 0), 1, kRed);
    EXPECT_EQ(node->triangles().count(), 516);
    EXPECT_EQ(node->triangles().capacity(), 1024);

    auto* fresh = DrawNodeProbe::create();
    // Here the request is the larger: 512 + 2000 = 2512. In the same way, 65 points turn 64 into
    // 64 + 65 = 129.
    EXPECT_TRUE(fresh->ensureCapacity(2000));
    EXPECT_EQ(fresh->triangles().capacity(), 2512);
    std::vector<Vec2> many(65, Vec2(1, 1));
    fresh->drawPoints(many.data(), 65, kRed);
    EXPECT_EQ(fresh->points().capacity(), 129);

    node->clear();
    EXPECT_EQ(node->triangles().count(), 0);
    EXPECT_EQ(node->triangles().capacity(), 1024);
    EXPECT_EQ(node->points().capacity(), 64);

    // Room that cannot be had leaves the arrays as they were.
    test::LogCapture log;
    // A failed request returns false and logs. The old array must stay usable, which the line
    // drawn below confirms.
    EXPECT_FALSE(node->ensureCapacityGLLine(INT_MAX));
    EXPECT_TRUE(log.contains("DrawNode:"));
    EXPECT_EQ(node->lines().capacity(), 256);
    node->drawLine(Vec2(0, 0), Vec2(1, 1), kRed);
    EXPECT_EQ(node->lines().count(), 2);
}

// ---- frames ----------------------------------------------------------------------------------

class DrawNodeFrameTest : public test::PixelFrameFixture
{
protected:
    // The setting lies outside the fixture and would reach later tests, so it is switched back on
    // whatever the test did.
    void TearDown() override
    {
        PixelFrameFixture::TearDown();
        useVertexArrayObjects(true);
    }

    // The order matters: the flag is set first, gatherGPUInfo() then works out the support anew,
    // and the state cache is dropped last. The renderer is tested because TearDown() calls this
    // after the base class has taken its own things down.
    void useVertexArrayObjects(bool use)
    {
        Configuration::setVertexArrayObjectsDisabled(!use);
        Configuration::getInstance()->gatherGPUInfo();
        // This also resets the matrix stacks: the pixel projection is loaded again.
        GLStateCache::invalidateStateCache();
        if (renderer)
            loadPixelProjection();
    }

    // Asks GL for the size of the store, so the test sees what was really allocated. It leaves no
    // array buffer bound.
    static GLint bufferSize(GLuint buffer)
    {
        GLint size = 0;
        gl::BindBuffer(GL_ARRAY_BUFFER, buffer);
        gl::GetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
        gl::BindBuffer(GL_ARRAY_BUFFER, 0);
        return size;
    }

    // One shape of every kind across the view.
    static DrawNode* everyKind()
    {
        auto* node = DrawNode::create();
        node->drawDot(Vec2(10, 10), 6, kRed);
        node->drawSegment(Vec2(20, 5), Vec2(40, 15), 2, Color4F(0, 1, 0, 1));
        node->drawPolygon(kSquare, 4, Color4F(0, 0, 1, 0.5f), 1, Color4F(1, 1, 0, 1));
        node->drawSolidCircle(Vec2(50, 35), 8, 0, 12, Color4F(0, 1, 1, 1));
        node->drawLine(Vec2(2, 40), Vec2(30, 44), Color4F(1, 0, 1, 1));
        node->drawCubicBezier(Vec2(30, 20), Vec2(35, 40), Vec2(45, 0), Vec2(60, 20), 10, kRed);
        node->drawPoint(Vec2(60, 4), 4, Color4F(1, 1, 1, 1));
        return node;
    }
};

TEST_F(DrawNodeFrameTest, AnOpaqueDotIsADiscAndAHalfTransparentOneIsPremultiplied)
{
    auto* node = DrawNode::create();
    node->drawDot(Vec2(32, 24), 20, kRed);
    drawFrame(node);
    EXPECT_EQ(readPixelRGBA(32, 24), 0xFF0000FFu);
    // 18 from the centre, so inside the radius of 20. The point (14, 6) is 18 away on both axes,
    // about 25.5 in all, and lies outside.
    EXPECT_EQ(readPixelRGBA(50, 24), 0xFF0000FFu);
    EXPECT_EQ(readPixelRGBA(14, 6), kClearColour) << "inside the square, outside the circle";

    node->clear();
    node->drawDot(Vec2(32, 24), 20, Color4F(1, 0, 0, 0.5f));
    drawFrame(node);
    // Half of 255 is 127. Were alpha applied once in the colour and again in the blending, about
    // 64 would be left.
    EXPECT_TRUE(isNearRGB(readPixelRGBA(32, 24), 127, 0, 0)) << std::hex << readPixelRGBA(32, 24);
}

TEST_F(DrawNodeFrameTest, EachKindIsOneDrawCall)
{
    auto* node = DrawNode::create();
    drawFrame(node);
    EXPECT_EQ(renderer.get()->getDrawnBatches(), 0) << "an empty node queues nothing";

    // Two dots share one call with 2 x 6 = 12 vertices: the number of calls follows the arrays in
    // use, not the shapes.
    node->drawDot(Vec2(10, 10), 5, kRed);
    node->drawDot(Vec2(30, 10), 5, kRed);
    drawFrame(node);
    EXPECT_EQ(GLCallCounter::get(GLFunction::DrawArrays), 1u);
    EXPECT_EQ(renderer.get()->getDrawnVertices(), 12);

    // Empties the triangles, which must then cost no call of their own.
    node->clear();
    node->drawLine(Vec2(0, 0), Vec2(5, 5), kRed);
    drawFrame(node);
    EXPECT_EQ(GLCallCounter::get(GLFunction::DrawArrays), 1u) << "only the lines";
    EXPECT_EQ(renderer.get()->getDrawnVertices(), 2);

    drawFrame(everyKind());
    EXPECT_EQ(GLCallCounter::get(GLFunction::DrawArrays), 3u);
    EXPECT_EQ(renderer.get()->getDrawnBatches(), 3);
}

TEST_F(DrawNodeFrameTest, BuffersAreUploadedWholeAndOnlyAfterAChange)
{
    auto* node = DrawNodeProbe::create();
    node->drawDot(Vec2(10, 10), 5, kRed);
    drawFrame(node);
    EXPECT_EQ(GLCallCounter::get(GLFunction::BufferData), 1u);
    // The whole capacity is uploaded, 512 vertices of 20 bytes, although the dot uses only 6.
    EXPECT_EQ(bufferSize(node->triangles().getVBO()), 512 * 20);

    drawFrame(node);
    EXPECT_EQ(GLCallCounter::get(GLFunction::BufferData), 0u) << "nothing changed";

    std::vector<Vec2> many(700, Vec2(1, 1));
    node->clear();
    // 700 points do not fit in 64, so the array grows by 700 to 764, and that capacity is the size
    // uploaded.
    node->drawPoints(many.data(), 700, 1, kRed);
    node->drawDot(Vec2(10, 10), 5, kRed);
    drawFrame(node);
    EXPECT_EQ(GLCallCounter::get(GLFunction::BufferData), 2u) << "the triangles and the points";
    EXPECT_EQ(bufferSize(node->points().getVBO()), 764 * 20);

    node->clear();
    node->drawDot(Vec2(40, 30), 5, kRed);
    drawFrame(node);
    // clear() touched the points too, but an array with nothing to draw is not uploaded, so only
    // the triangles count.
    EXPECT_EQ(GLCallCounter::get(GLFunction::BufferData), 1u);
    EXPECT_EQ(readPixelRGBA(40, 30), 0xFF0000FFu);
    EXPECT_EQ(readPixelRGBA(10, 10), kClearColour);

    // Added without a clear(), so the dot stays and the frame needs two calls, one for the
    // triangles and one for the lines.
    node->drawPoly(kSquare, 4, true, Color4F(0, 1, 0, 1));
    drawFrame(node);
    EXPECT_EQ(GLCallCounter::get(GLFunction::DrawArrays), 2u);
    // A pixel in the middle of the square's bottom edge.
    EXPECT_EQ(readPixelRGBA(5, 0), 0x00FF00FFu) << "the new lines are drawn";
}

TEST_F(DrawNodeFrameTest, ThePlainVertexPathDrawsTheSameFrame)
{
    drawFrame(everyKind());
    const std::vector<std::uint32_t> withVertexArrays = test::readFrameRGBA(64, 48);
    // Shows that the first frame really went through vertex array objects; otherwise the
    // comparison would set one path against itself.
    EXPECT_GT(GLCallCounter::get(GLFunction::BindVertexArrayOES), 0u);

    useVertexArrayObjects(false);
    // Built after the switch, so nothing in it dates from the other path. The shapes are the same,
    // so the frames must match pixel for pixel.
    DrawNode* node = everyKind();
    drawFrame(node);
    EXPECT_EQ(GLCallCounter::get(GLFunction::BindVertexArrayOES), 0u);
    EXPECT_EQ(test::readFrameRGBA(64, 48), withVertexArrays);
    // Two blank frames would be equal as well; a pixel inside the dot shows that something was
    // drawn.
    EXPECT_NE(readPixelRGBA(10, 10), kClearColour);
}

} // namespace
