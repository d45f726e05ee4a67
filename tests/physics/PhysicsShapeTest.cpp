/*
 * Checks physics shapes by creating, scaling and weighing them, then comparing their getters and,
 * where it matters, the Chipmunk shapes underneath. No scene or world is involved: each test
 * builds its shapes directly. Bad input is judged by two things together, the result or kept value
 * and the number of lines written to a captured log. The vertex limit is static state shared by
 * all the tests, so the one that changes it sets it back at its end.
 */
#include "kite/physics/ChipmunkAdapter.h"
#include "kite/physics/PhysicsShapeBox.h"
#include "kite/physics/PhysicsShapeCircle.h"
#include "kite/physics/PhysicsShapeEdgeBox.h"
#include "kite/physics/PhysicsShapeEdgeChain.h"
#include "kite/physics/PhysicsShapeEdgePolygon.h"
#include "kite/physics/PhysicsShapeEdgeSegment.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace kite {
namespace {

// NaN is unequal even to itself, so results are tested with std::isnan, not by comparison.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// Clockwise with y pointing up, and of area 2.
const Vec2 kTriangle[] = {Vec2(0, 0), Vec2(0, 2), Vec2(2, 0)};

std::vector<Vec2> polygonPoints(const PhysicsShapePolygon& polygon)
{
    // Sized first, because getPoints writes into the caller's buffer.
    std::vector<Vec2> points(polygon.getPointsCount());
    polygon.getPoints(points.data());
    return points;
}

// Order counts: the same outline listed from another corner fails.
void expectPoints(const std::vector<Vec2>& actual, const std::vector<Vec2>& expected)
{
    // Ends this helper on a mismatch, so the loop cannot read past the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_FLOAT_EQ(actual[i].x, expected[i].x) << "point " << i;
        EXPECT_FLOAT_EQ(actual[i].y, expected[i].y) << "point " << i;
    }
}

// Every segment of an edge shape as the library holds it: (a, b) pairs in local space.
std::vector<Vec2> segmentEnds(const PhysicsShape& shape)
{
    // Segment n fills entries 2n and 2n + 1.
    std::vector<Vec2> ends;
    for (cpShape* segment : shape.getChipmunkShapes())
    {
        ends.push_back(ChipmunkAdapter::segmentLocalA(segment));
        ends.push_back(ChipmunkAdapter::segmentLocalB(segment));
    }
    return ends;
}

// Counts line ends, so a message without one would count as no line.
size_t lineCount(const std::string& text)
{
    return std::count(text.begin(), text.end(), '\n');
}

TEST(PhysicsShapeTest, SolidShapesWeighTheirAreaAndEdgesAreImmovable)
{
    PhysicsShapeCircle* circle = PhysicsShapeCircle::create(10);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->getType(), PhysicsShape::Type::CIRCLE);
    // Pi times 10 squared.
    EXPECT_NEAR(circle->getArea(), 314.159f, 1e-3f);
    // The default material has density 0, so mass and moment are 0 although the area is not.
    EXPECT_EQ(circle->getDensity(), 0.0f);
    EXPECT_EQ(circle->getMass(), 0.0f);
    EXPECT_EQ(circle->getMoment(), 0.0f);

    // With infinite density both mass and moment must come out as infinity itself, not as NaN or a
    // large number.
    const PhysicsMaterial infinitelyDense(PHYSICS_INFINITY, 0, 0);
    std::vector<PhysicsShape*> infinite = {
        PhysicsShapeBox::create(Size(4, 2), infinitelyDense),
        PhysicsShapePolygon::create(kTriangle, 3, infinitelyDense)};
    for (PhysicsShape* shape : infinite)
    {
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->getMass(), PHYSICS_INFINITY);
        EXPECT_EQ(shape->getMoment(), PHYSICS_INFINITY);
    }

    // Density 5 must make no difference to an edge, whose mass is infinite whatever its material.
    const PhysicsMaterial heavy(5, 0.2f, 0.3f);
    std::vector<PhysicsShape*> edges = {
        PhysicsShapeEdgeSegment::create(Vec2(0, 0), Vec2(10, 0), heavy),
        PhysicsShapeEdgeBox::create(Size(4, 2), heavy),
        PhysicsShapeEdgePolygon::create(kTriangle, 3, heavy),
        PhysicsShapeEdgeChain::create(kTriangle, 3, heavy)};
    for (PhysicsShape* edge : edges)
    {
        ASSERT_NE(edge, nullptr);
        EXPECT_EQ(edge->getArea(), 0.0f);
        EXPECT_EQ(edge->getMass(), PHYSICS_INFINITY);
        EXPECT_EQ(edge->getMoment(), PHYSICS_INFINITY);
        // The density is stored and can be read back, but the mass is not worked out from it
        // again.
        edge->setDensity(2);
        EXPECT_EQ(edge->getDensity(), 2.0f);
        EXPECT_EQ(edge->getMass(), PHYSICS_INFINITY);
    }
}

// A closed outline has as many segments as points, an open chain one fewer: 3 and 2 for the
// triangle.
TEST(PhysicsShapeTest, EdgeOutlinesCloseOrStayOpen)
{
    PhysicsShapeEdgePolygon* outline = PhysicsShapeEdgePolygon::create(kTriangle, 3);
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->getChipmunkShapes().size(), 3u);
    EXPECT_EQ(outline->getPointsCount(), 3);
    const std::vector<Vec2> closedEnds = segmentEnds(*outline);
    // Entries 4 and 5 are the third segment, which runs from the last point back to the first.
    EXPECT_EQ(closedEnds[4], kTriangle[2]);
    EXPECT_EQ(closedEnds[5], kTriangle[0]);

    PhysicsShapeEdgeChain* chain = PhysicsShapeEdgeChain::create(kTriangle, 3);
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->getChipmunkShapes().size(), 2u);
    EXPECT_EQ(chain->getPointsCount(), 3);
    std::vector<Vec2> chainPoints(3);
    chain->getPoints(chainPoints.data());
    expectPoints(chainPoints, {kTriangle[0], kTriangle[1], kTriangle[2]});

    // The 4 x 2 box is centred on its offset (1, 1), so x runs over 1 ± 2 and y over 1 ± 1.
    PhysicsShapeEdgeBox* box =
        PhysicsShapeEdgeBox::create(Size(4, 2), PHYSICS_SHAPE_DEFAULT_MATERIAL, 0, Vec2(1, 1));
    ASSERT_NE(box, nullptr);
    std::vector<Vec2> corners(box->getPointsCount());
    box->getPoints(corners.data());
    expectPoints(corners, {Vec2(-1, 0), Vec2(3, 0), Vec2(3, 2), Vec2(-1, 2)});
    EXPECT_EQ(box->getOffset(), Vec2(1, 1));

    // A two-point chain lies on one line and still has a centre: its middle.
    const Vec2 line[] = {Vec2(0, 0), Vec2(10, 0)};
    // The area of a line is 0, so a centroid that divides by area would give no usable point here.
    EXPECT_EQ(PhysicsShapeEdgeChain::create(line, 2)->getCenter(), Vec2(5, 0));
    EXPECT_EQ(PhysicsShapeEdgeSegment::create(line[0], line[1])->getCenter(), Vec2(5, 0));
}

TEST(PhysicsShapeTest, BoxesAndPolygonsScaleFromTheirUnscaledPoints)
{
    PhysicsShapeBox* box = PhysicsShapeBox::create(Size(4, 2));
    ASSERT_NE(box, nullptr);
    // Clockwise from the lower left corner, half the size to each side of the origin.
    const std::vector<Vec2> unscaled = {Vec2(-2, -1), Vec2(-2, 1), Vec2(2, 1), Vec2(2, -1)};
    expectPoints(polygonPoints(*box), unscaled);
    EXPECT_EQ(box->getSize().width, 4.0f);
    EXPECT_EQ(box->getSize().height, 2.0f);

    box->setScale(2, 3);
    // 4 * 2 and 2 * 3.
    EXPECT_FLOAT_EQ(box->getSize().width, 8.0f);
    EXPECT_FLOAT_EQ(box->getSize().height, 6.0f);
    // Neither factor is exact in binary. Scaling the current points step by step would leave
    // rounding behind, whereas working from the stored unscaled points brings back the originals.
    // A scale therefore replaces the one before it and does not multiply it.
    box->setScale(0.3f, 7.1f);
    box->setScale(1, 1);
    const std::vector<Vec2> back = polygonPoints(*box);
    for (size_t i = 0; i < unscaled.size(); ++i)
        EXPECT_TRUE(back[i] == unscaled[i]) << "vertex " << i << " is not back bit for bit";

    // A mirror reverses the order so the outline stays clockwise.
    PhysicsShapePolygon* triangle = PhysicsShapePolygon::create(kTriangle, 3);
    ASSERT_NE(triangle, nullptr);
    // Mirrored in x alone, the points read (0, 0), (0, 2), (-2, 0), which runs counter-clockwise.
    // Listed backwards they are clockwise again.
    triangle->setScale(-1, 1);
    expectPoints(polygonPoints(*triangle), {Vec2(-2, 0), Vec2(0, 2), Vec2(0, 0)});
    EXPECT_GT(triangle->calculateArea(), 0.0f);

    // The library winds the other way round; it must hold the same outline reversed.
    cpShape* library = triangle->getChipmunkShapes().front();
    // This point is inside the mirrored triangle. The next one was inside the original and must
    // now be outside, so the library's copy has to follow the scale too.
    EXPECT_TRUE(ChipmunkAdapter::contains(library, Vec2(-0.5f, 0.5f)));
    EXPECT_FALSE(ChipmunkAdapter::contains(library, Vec2(0.5f, 0.5f)));
}

TEST(PhysicsShapeTest, CirclesTakeOnlyUniformScalesAndDropTheirSign)
{
    PhysicsShapeCircle* circle =
        PhysicsShapeCircle::create(10, PHYSICS_SHAPE_DEFAULT_MATERIAL, Vec2(3, 4));
    ASSERT_NE(circle, nullptr);
    // A circle cannot become an ellipse, so an uneven scale changes neither radius nor offset.
    circle->setScale(2, 1);
    EXPECT_EQ(circle->getRadius(), 10.0f);
    EXPECT_EQ(circle->getOffset(), Vec2(3, 4));

    struct Case
    {
        // Passed for x and y alike.
        float scale;
        float radius;
        Vec2 offset;
    };
    // The rows run on one circle in turn. Going from 2 to -2 still gives radius 20, not 40, so
    // each scale starts from the original size. The offset drops the sign as well: (3, 4) becomes
    // (6, 8) both times, and scale 1 restores it.
    for (const Case& c :
         {Case{2, 20, Vec2(6, 8)}, Case{-2, 20, Vec2(6, 8)}, Case{1, 10, Vec2(3, 4)}})
    {
        circle->setScale(c.scale, c.scale);
        EXPECT_EQ(circle->getRadius(), c.radius) << "scale " << c.scale;
        EXPECT_EQ(circle->getOffset(), c.offset) << "scale " << c.scale;
        EXPECT_EQ(circle->getCenter(), c.offset) << "scale " << c.scale;
    }
}

TEST(PhysicsShapeTest, GroupsMassAndPointQueries)
{
    PhysicsShapeBox* box = PhysicsShapeBox::create(Size(4, 2), PhysicsMaterial(1, 0, 0));
    ASSERT_NE(box, nullptr);
    cpShape* library = box->getChipmunkShapes().front();

    box->setGroup(-1);
    // A negative group is passed on to the library.
    EXPECT_EQ(ChipmunkAdapter::group(library), -1);
    box->setGroup(3);
    EXPECT_EQ(box->getGroup(), 3);
    // Chipmunk does not collide shapes that share a non-zero group. The positive 3 is kept on our
    // shape, while the library still holds -1.
    EXPECT_EQ(ChipmunkAdapter::group(library), -1);

    // Area 4 * 2 times density 1.
    EXPECT_FLOAT_EQ(box->getMass(), 8.0f);
    // A negative mass is ignored and the 8 stays.
    box->setMass(-1);
    EXPECT_FLOAT_EQ(box->getMass(), 8.0f);
    box->setMass(5);
    EXPECT_EQ(box->getMass(), 5.0f);

    // The box reaches 2 to each side, so 1.5 is inside and 2.5 is outside.
    EXPECT_TRUE(box->containsPoint(Vec2(1.5f, 0.5f)));
    EXPECT_FALSE(box->containsPoint(Vec2(2.5f, 0.5f)));
    // The map leads from a library shape back to its owner; at() throws if the entry is absent.
    EXPECT_EQ(PhysicsShape::chipmunkShapeMap().at(library), box);
}

TEST(PhysicsShapeTest, StaticCalculations)
{
    // Not const, because recenterPoints changes the array in place; it therefore comes last.
    Vec2 square[] = {Vec2(0, 0), Vec2(0, 2), Vec2(2, 2), Vec2(2, 0)};
    EXPECT_NEAR(PhysicsShapeCircle::calculateArea(10), 314.159f, 1e-3f);
    // A solid disc: mass times radius squared over 2, so 1 * 4 / 2.
    EXPECT_FLOAT_EQ(PhysicsShapeCircle::calculateMoment(1, 2), 2.0f);
    EXPECT_EQ(PhysicsShapeCircle::calculateMoment(PHYSICS_INFINITY, 2), PHYSICS_INFINITY);
    EXPECT_FLOAT_EQ(PhysicsShapePolygon::calculateArea(square, 4), 4.0f);
    // Taken about the origin, which is a corner here, not about the centre: (4 + 4) / 12 = 0.6667
    // for the square itself plus 2 for the squared distance to its centre.
    EXPECT_NEAR(PhysicsShapePolygon::calculateMoment(1, square, 4), 2.6667f, 1e-4f);
    EXPECT_EQ(PhysicsShape::getPolyonCenter(square, 4), Vec2(1, 1));

    // Moves the centre (1, 1) to the origin and then adds the offset: (0, 0) becomes (-1, -1) and
    // then (9, -1).
    PhysicsShape::recenterPoints(square, 4, Vec2(10, 0));
    expectPoints({square, square + 4}, {Vec2(9, -1), Vec2(9, 1), Vec2(11, 1), Vec2(11, -1)});
}

TEST(PhysicsShapeTest, ACounterClockwisePolygonIsStoredClockwise)
{
    // A right triangle below the diagonal, so its area is 50 * 50 / 2 = 1250 and (40, 10) lies
    // inside.
    const Vec2 counterClockwise[] = {Vec2(0, 0), Vec2(50, 0), Vec2(50, 50)};
    PhysicsShapePolygon* polygon =
        PhysicsShapePolygon::create(counterClockwise, 3, PhysicsMaterial(1, 0, 0));
    ASSERT_NE(polygon, nullptr);
    // The same corners in reverse order, starting from the last one given.
    expectPoints(polygonPoints(*polygon), {Vec2(50, 50), Vec2(50, 0), Vec2(0, 0)});
    EXPECT_FLOAT_EQ(polygon->getArea(), 1250.0f);
    EXPECT_TRUE(polygon->containsPoint(Vec2(40, 10)));
}

// Input the library would end the process on: each gives null, or keeps the old value, with one
// log line.
TEST(PhysicsShapeTest, UnusableInputIsRefusedWithOneLogLine)
{
    // The third point, (1, 1), dents the outline inwards.
    const Vec2 concave[] = {Vec2(0, 0), Vec2(0, 4), Vec2(1, 1), Vec2(4, 4), Vec2(4, 0)};
    // Turns the same way at each corner but goes round twice, so a test of turning direction alone
    // would accept it.
    const Vec2 star[] = {Vec2(0, 10), Vec2(6, -8), Vec2(-10, 3), Vec2(10, 3), Vec2(-6, -8)};
    const Vec2 line[] = {Vec2(0, 0), Vec2(1, 1), Vec2(2, 2)};
    const Vec2 notFinite[] = {Vec2(0, 0), Vec2(0, kNaN), Vec2(2, 0)};
    const Vec2 onePoint[] = {Vec2(0, 0)};
    struct Case
    {
        const char* what;
        // A function and not a finished shape, so that creation runs inside the capture of its own
        // round.
        std::function<PhysicsShape*()> make;
    };
    const std::vector<Case> refused = {
        {"concave polygon", [&] { return PhysicsShapePolygon::create(concave, 5); }},
        {"self-crossing polygon", [&] { return PhysicsShapePolygon::create(star, 5); }},
        {"two points", [&] { return PhysicsShapePolygon::create(kTriangle, 2); }},
        {"no points", [&] { return PhysicsShapePolygon::create(nullptr, 0); }},
        {"zero area", [&] { return PhysicsShapePolygon::create(line, 3); }},
        {"NaN point", [&] { return PhysicsShapePolygon::create(notFinite, 3); }},
        {"infinite offset",
         [&] { return PhysicsShapePolygon::create(kTriangle, 3, {}, Vec2(PHYSICS_INFINITY, 0)); }},
        {"box of width 0", [] { return PhysicsShapeBox::create(Size(0, 2)); }},
        {"box of negative height", [] { return PhysicsShapeBox::create(Size(2, -1)); }},
        {"edge box of width 0", [] { return PhysicsShapeEdgeBox::create(Size(0, 2)); }},
        {"circle of NaN radius", [] { return PhysicsShapeCircle::create(kNaN); }},
        {"edge polygon of one point", [&] { return PhysicsShapeEdgePolygon::create(onePoint, 1); }},
        {"edge chain of one point", [&] { return PhysicsShapeEdgeChain::create(onePoint, 1); }},
        {"edge segment of NaN end",
         [] { return PhysicsShapeEdgeSegment::create(Vec2(), Vec2(kNaN, 0)); }},
    };
    for (const Case& c : refused)
    {
        // New in each round, so the lines of earlier rounds are not counted.
        test::LogCapture log;
        EXPECT_EQ(c.make(), nullptr) << c.what;
        // Exactly one: a silent refusal fails as much as a repeated message.
        EXPECT_EQ(lineCount(log.text()), 1u) << c.what << ": " << log.text();
    }

    // Starts with mass 10 * 10 * 1 = 100, which the checks at the end expect to find unchanged.
    PhysicsShapeBox* box = PhysicsShapeBox::create(Size(10, 10), PhysicsMaterial(1, 0.5f, 0.5f));
    ASSERT_NE(box, nullptr);
    // These calls all act on the one box above, so a value let through by any of them would still
    // show after the loop. Vertex 7 lies past the four corners and reads as the zero vector.
    const std::vector<std::pair<const char*, std::function<void()>>> kept = {
        {"vertex 7", [&] { EXPECT_EQ(box->getPoint(7), Vec2::ZERO); }},
        {"scale 0", [&] { box->setScale(0, 1); }},
        {"NaN scale", [&] { box->setScale(kNaN, kNaN); }},
        {"infinite scale", [&] { box->setScale(1, PHYSICS_INFINITY); }},
        {"NaN mass", [&] { box->setMass(kNaN); }},
        {"NaN moment", [&] { box->setMoment(kNaN); }},
        {"NaN density", [&] { box->setDensity(kNaN); }},
        {"negative friction", [&] { box->setFriction(-1); }},
        {"infinite restitution", [&] { box->setRestitution(PHYSICS_INFINITY); }},
    };
    for (const auto& c : kept)
    {
        test::LogCapture log;
        c.second();
        EXPECT_EQ(lineCount(log.text()), 1u) << c.first << ": " << log.text();
    }
    // The state from creation must have survived every refused call.
    EXPECT_EQ(box->getSize().width, 10.0f);
    EXPECT_EQ(box->getScaleX(), 1.0f);
    EXPECT_EQ(box->getMass(), 100.0f);
    EXPECT_FALSE(std::isnan(box->getMoment()));
    EXPECT_EQ(box->getDensity(), 1.0f);
    EXPECT_EQ(box->getFriction(), 0.5f);
    EXPECT_EQ(box->getRestitution(), 0.5f);
}

// The points of a regular polygon of `count` corners, clockwise: convex for any count.
std::vector<Vec2> regularPolygon(int count)
{
    std::vector<Vec2> points;
    for (int i = 0; i < count; ++i)
    {
        // The minus sign makes the points run clockwise from (100, 0). For a count of 4 the next
        // one is (0, -100). The angle is worked out in double and narrowed to float at the end.
        const double angle = -2 * M_PI * i / count;
        points.emplace_back(float(100 * std::cos(angle)), float(100 * std::sin(angle)));
    }
    return points;
}

// A 100,000-point polygon or a 1,000,000-point chain (a million library segments) was built as
// asked, and three overlapping shapes of 10,000 points took seconds a step. Every polygon and
// outline now takes at most the vertex limit, by default 500 points, at which such a step takes a
// fraction of a frame.
TEST(PhysicsShapeTest, PolygonsAndOutlinesTakeAtMostTheVertexLimit)
{
    EXPECT_EQ(PhysicsShape::getVertexLimit(), 500);
    // 501 is the first count over the limit; the larger ones must be refused the same way.
    for (int count : {501, 10000, 1000000})
    {
        const std::vector<Vec2> points = regularPolygon(count);
        test::LogCapture log;
        EXPECT_EQ(PhysicsShapeEdgeChain::create(points.data(), count), nullptr) << count;
        EXPECT_EQ(PhysicsShapePolygon::create(points.data(), count), nullptr) << count;
        // One line for the chain and one for the polygon.
        EXPECT_EQ(lineCount(log.text()), 2u) << log.text();
        EXPECT_TRUE(log.contains("refused " + std::to_string(count)
                                 + " points, more than the limit of 500"))
            << log.text();
    }
    // The limit itself is still allowed.
    const std::vector<Vec2> atTheLimit = regularPolygon(500);
    EXPECT_NE(PhysicsShapePolygon::create(atTheLimit.data(), 500), nullptr);

    // Applies to every shape created from here on, of whatever kind, until it is set back.
    PhysicsShape::setVertexLimit(8);
    const std::vector<Vec2> eight = regularPolygon(8);
    const std::vector<Vec2> nine = regularPolygon(9);
    using Make = std::function<PhysicsShape*(const std::vector<Vec2>&)>;
    // Wrapped in functions so that the three kinds go through the same two checks, at the limit
    // and one above it.
    const std::pair<const char*, Make> kinds[] = {
        {"polygon", [](auto& p) { return PhysicsShapePolygon::create(p.data(), int(p.size())); }},
        {"edge polygon",
         [](auto& p) { return PhysicsShapeEdgePolygon::create(p.data(), int(p.size())); }},
        {"edge chain",
         [](auto& p) { return PhysicsShapeEdgeChain::create(p.data(), int(p.size())); }},
    };
    for (const auto& [kind, make] : kinds)
    {
        // Made before the capture starts, so the count below covers the refused shape alone.
        EXPECT_NE(make(eight), nullptr) << kind;
        test::LogCapture log;
        EXPECT_EQ(make(nine), nullptr) << kind;
        EXPECT_EQ(lineCount(log.text()), 1u) << kind << ": " << log.text();
    }
    test::LogCapture log;
    // A negative limit is refused with a log line and the 8 stays in force.
    PhysicsShape::setVertexLimit(-1);
    EXPECT_EQ(PhysicsShape::getVertexLimit(), 8);
    EXPECT_TRUE(log.contains("refused vertex limit -1")) << log.text();
    // Without this, tests run later in the same process would refuse any polygon or outline of
    // more than 8 points. The checks above are all non-fatal, so a failed one does not skip this
    // line.
    PhysicsShape::setVertexLimit(PhysicsShape::kDefaultVertexLimit);
    // Nine points were refused a moment ago, so this proves that the default is back.
    EXPECT_NE(PhysicsShapeEdgeChain::create(nine.data(), 9), nullptr);
}

} // namespace
} // namespace kite
