/*
 * Checks the geometry types used for bounds and picking: axis-aligned and oriented boxes, rays and
 * planes. The expected values come from shapes simple enough to work out by hand, mostly a unit
 * box or a cube turned 45 degrees. Exact comparison is used where no rounding arises, a tolerance
 * where rotations or square roots come in. Much of the attention goes to borders: touching boxes,
 * rays through an edge, empty boxes and a zero normal.
 */
#include "kite/runtime/AABB.h"
#include "kite/3d/OBB.h"
#include "kite/runtime/Plane.h"
#include "kite/3d/Ray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace kite;

namespace {

constexpr float kQuarterPi = 0.78539816f;

void expectNear(const Vec3& actual, const Vec3& expected, float tolerance, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

Vec3 rotated(const Vec3& v, const Vec3& axis, float angle)
{
    Mat4 turn;
    Mat4::createRotation(axis, angle, &turn);
    Vec3 out;
    turn.transformVector(v, &out);
    return out;
}

// A box of half size 1 turned about one world axis.
OBB turnedCube(const Vec3& center, const Vec3& about, float angle)
{
    // Turned by 45 degrees, such a cube reaches sqrt(2), about 1.414, from its centre across the
    // axis of the turn, and still 1 along it. The tests below rely on these two numbers.
    OBB box;
    box.set(center, rotated(Vec3::UNIT_X, about, angle), rotated(Vec3::UNIT_Y, about, angle),
            rotated(Vec3::UNIT_Z, about, angle), Vec3(1, 1, 1));
    return box;
}

TEST(OBBTest, BuiltFromBoxesAndFittedToPoints)
{
    const AABB aabb(Vec3(-1, 2, 3), Vec3(4, 5, 9));
    Vec3 aabbCorners[8], obbCorners[8];
    aabb.getCorners(aabbCorners);
    // The corners are compared index by index, so both box types must list them in the same order,
    // not merely have the same eight points.
    OBB(aabb).getCorners(obbCorners);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(obbCorners[i], aabbCorners[i]) << "corner " << i;

    // An axis-aligned box centred at the origin has a diagonal covariance: no sweep turns it.
    Vec3 centred[8];
    AABB(Vec3(-3, -2, -1), Vec3(3, 2, 1)).getCorners(centred);
    const OBB fitted(centred, 8);
    EXPECT_EQ(fitted._xAxis, Vec3::UNIT_X);
    EXPECT_EQ(fitted._yAxis, Vec3::UNIT_Y);
    EXPECT_EQ(fitted._zAxis, Vec3::UNIT_Z);
    EXPECT_EQ(fitted._center, Vec3::ZERO);
    EXPECT_EQ(fitted._extents, Vec3(3, 2, 1));

    // A 4 x 2 x 1 box turned 30 degrees about z and moved away from the origin.
    Vec3 turned[8];
    AABB(Vec3(-2, -1, -0.5f), Vec3(2, 1, 0.5f)).getCorners(turned);
    for (Vec3& corner : turned)
        corner = rotated(corner, Vec3::UNIT_Z, 0.52359878f) + Vec3(5, -3, 1);
    const OBB turnedFit(turned, 8);
    // The fit may give its axes in any order, so the half sizes are sorted before they are
    // compared with 0.5, 1 and 2.
    float extents[3] = {turnedFit._extents.x, turnedFit._extents.y, turnedFit._extents.z};
    std::sort(extents, extents + 3);
    EXPECT_NEAR(extents[0], 0.5f, 1e-4f);
    EXPECT_NEAR(extents[1], 1.0f, 1e-4f);
    EXPECT_NEAR(extents[2], 2.0f, 1e-4f);
    expectNear(turnedFit._center, Vec3(5, -3, 1), 1e-4f, "centre");
    // Containment is exact, so the fit's rounding is given the width of a float's last bits.
    OBB slightlyLarger = turnedFit;
    slightlyLarger.set(turnedFit._center, turnedFit._xAxis, turnedFit._yAxis, turnedFit._zAxis,
                       turnedFit._extents + Vec3(1e-5f, 1e-5f, 1e-5f));
    for (const Vec3& corner : turned)
        EXPECT_TRUE(slightlyLarger.containPoint(corner));

    // No points, whether by a null pointer or a zero count, gives a box that is zero throughout.
    // Its axes are zero too, not the unit axes, so it has no orientation to use.
    const OBB none(nullptr, 8);
    const OBB noPoints(centred, 0);
    for (const OBB* reset : {&none, &noPoints})
    {
        EXPECT_EQ(reset->_center, Vec3::ZERO);
        EXPECT_EQ(reset->_xAxis, Vec3::ZERO);
        EXPECT_EQ(reset->_extents, Vec3::ZERO);
    }
}

TEST(OBBTest, TouchingBoxesIntersectAndEdgeAxesSeparate)
{
    const AABB unit(Vec3(0, 0, 0), Vec3(1, 1, 1));
    const struct
    {
        const char* what;
        AABB other;
    } touching[] = {
        {"a shared face", AABB(Vec3(1, 0, 0), Vec3(2, 1, 1))},
        {"a shared edge", AABB(Vec3(1, 1, 0), Vec3(2, 2, 1))},
        {"a shared corner", AABB(Vec3(1, 1, 1), Vec3(2, 2, 2))},
    };
    // Contact without any overlap counts as intersecting for both box types; the separate case
    // after the loop shows that a gap of 0.01 is enough to part them.
    for (const auto& row : touching)
    {
        EXPECT_TRUE(unit.intersects(row.other)) << row.what;
        EXPECT_TRUE(OBB(unit).intersects(OBB(row.other))) << row.what;
    }
    EXPECT_FALSE(OBB(unit).intersects(OBB(AABB(Vec3(1.01f, 0, 0), Vec3(2, 1, 1)))));

    // The top edge of a box turned about z (along z) runs just below the bottom edge of a box
    // turned about x (along x): only their cross product, the y axis, parts them.
    const float gap = 0.01f;
    // Each cube reaches sqrt(2) towards the other, so centres 2 * sqrt(2) + 0.01 apart leave a gap
    // of 0.01 along y. Along a slanted face normal of the first cube they still overlap: the
    // centres are about 2.01 apart there, and the half widths add up to 1 + 1.71. A test of face
    // normals alone would therefore report a hit.
    const OBB aboutZ = turnedCube(Vec3::ZERO, Vec3::UNIT_Z, kQuarterPi);
    const OBB aboutX = turnedCube(Vec3(0, 2 * std::sqrt(2.0f) + gap, 0), Vec3::UNIT_X, kQuarterPi);
    EXPECT_FALSE(aboutZ.intersects(aboutX));
    // Asked both ways round, since the answer must not depend on which box is the first.
    EXPECT_FALSE(aboutX.intersects(aboutZ));
    const OBB overlapping =
        turnedCube(Vec3(0, 2 * std::sqrt(2.0f) - gap, 0), Vec3::UNIT_X, kQuarterPi);
    EXPECT_TRUE(aboutZ.intersects(overlapping));

    // Points on the surface, on an edge and at a corner are inside both box kinds.
    const OBB turned = turnedCube(Vec3(1, 1, 1), Vec3::UNIT_Z, kQuarterPi);
    Vec3 corners[8];
    turned.getCorners(corners);
    // Centre plus one half edge is the middle of a face, which still counts as inside; a
    // thousandth further out does not.
    EXPECT_TRUE(turned.containPoint(turned._center + turned._extentZ));
    EXPECT_TRUE(unit.containPoint(Vec3(1, 0.5f, 0.5f)));
    EXPECT_TRUE(unit.containPoint(Vec3(1, 1, 1)));
    EXPECT_FALSE(turned.containPoint(turned._center + turned._extentX * 1.001f));
}

TEST(OBBTest, TransformAndSet)
{
    OBB box(AABB(Vec3(-1, -2, -3), Vec3(1, 2, 3)));
    Mat4 scaleAndTurn;
    Mat4::createRotation(Vec3(1, 1, 0).getNormalized(), 0.7f, &scaleAndTurn);
    scaleAndTurn.scale(2, 2, 2);
    box.transform(scaleAndTurn);
    // The scale goes into the extents, 1, 2, 3 becoming 2, 4, 6, while the axes keep length 1. The
    // half edges are axis times extent and have to be derived again after a transform.
    expectNear(box._extents, Vec3(2, 4, 6), 1e-5f, "extents doubled");
    for (const Vec3* axis : {&box._xAxis, &box._yAxis, &box._zAxis})
        EXPECT_NEAR(axis->length(), 1.0f, 1e-6f);
    expectNear(box._extentY, box._yAxis * 4, 1e-6f, "derived half edge follows");

    OBB loose;
    loose.set(Vec3(1, 0, 0), Vec3(2, 0, 0), Vec3(0, 3, 0), Vec3(0, 0, 1), Vec3(1, 1, 1));
    EXPECT_EQ(loose._xAxis, Vec3(2, 0, 0)) << "set keeps axes as given";
    // As the axes are not normalised, an extent of 1 along an axis of length 3 gives a half edge
    // of 3.
    EXPECT_EQ(loose._extentY, Vec3(0, 3, 0));
}

TEST(RayTest, AgainstBoxes)
{
    const AABB unit(Vec3(0, 0, 0), Vec3(1, 1, 1));
    // The distance starts at -1, so a row can tell a written 0 from no write at all. A miss writes
    // 0, but a start inside the box is a hit that leaves the variable alone, so callers must set
    // it beforehand. The other hits measure to the face met first: from x = -5 to 0 is 5, from y =
    // 3 to 1 is 2.
    const struct
    {
        const char* what;
        Ray ray;
        bool hits;
        float distance; // -1: left unwritten
    } rows[] = {
        {"from inside", Ray(Vec3(0.5f, 0.5f, 0.5f), Vec3(1, 0, 0)), true, -1},
        {"from a face, inwards", Ray(Vec3(0, 0.5f, 0.5f), Vec3(1, 0, 0)), true, 0},
        {"from a face, away", Ray(Vec3(0, 0.5f, 0.5f), Vec3(-1, 0, 0)), false, 0},
        {"pointing away", Ray(Vec3(-5, 0.5f, 0.5f), Vec3(-1, 0, 0)), false, 0},
        {"from the left", Ray(Vec3(-5, 0.5f, 0.5f), Vec3(1, 0, 0)), true, 5},
        {"from above, downwards", Ray(Vec3(0.5f, 3, 0.5f), Vec3(0, -1, 0)), true, 2},
        {"passing beside", Ray(Vec3(-5, 1.5f, 0.5f), Vec3(1, 0, 0)), false, 0},
    };
    for (const auto& row : rows)
    {
        float distance = -1;
        EXPECT_EQ(row.ray.intersects(unit, &distance), row.hits) << row.what;
        EXPECT_FLOAT_EQ(distance, row.distance) << row.what;
        EXPECT_EQ(row.ray.intersects(unit), row.hits) << row.what << " without the distance";
    }

    // A diagonal through the box's edge meets two faces at that edge: rounding in the direction
    // must not let it slip past both.
    for (const Vec3& origin : {Vec3(-5, -5, 0.5f), Vec3(-3, -7, 0.5f), Vec3(6, 6, 0.25f)})
    {
        // Picks the vertical edge nearest the origin: a start at (-5, -5) aims at (0, 0), one at
        // (6, 6) at (1, 1). Both are sqrt(50), about 7.07, away.
        const Vec3 corner(origin.x < 0 ? 0.0f : 1.0f, origin.y < 0 ? 0.0f : 1.0f, origin.z);
        float edge = 0;
        EXPECT_TRUE(Ray(origin, corner - origin).intersects(unit, &edge))
            << origin.x << "," << origin.y;
        EXPECT_NEAR(edge, (corner - origin).length(), 1e-4f);
    }
    EXPECT_TRUE(Ray(Vec3(-5, -5, 0.5f), Vec3(1, 1, 0))
                    .intersects(OBB(AABB(Vec3(-1, -1, -1), Vec3(1, 1, 1)))));

    // A cube turned 45 degrees shows its edge at x = -sqrt(2) to a ray along +x.
    const OBB diamond = turnedCube(Vec3::ZERO, Vec3::UNIT_Z, kQuarterPi);
    float distance = 0;
    // The direction has length 3 on purpose: the ray normalises it, so the distance comes out in
    // world units, 5 - 1.414 = 3.586, and not a third of that.
    EXPECT_TRUE(Ray(Vec3(-5, 0, 0), Vec3(3, 0, 0)).intersects(diamond, &distance));
    EXPECT_NEAR(distance, 5 - std::sqrt(2.0f), 1e-5f);
    // The diamond's top is at y = 1.414, so a ray at 1.5 passes over it and one at 1.3 still hits.
    EXPECT_FALSE(Ray(Vec3(-5, 1.5f, 0), Vec3(1, 0, 0)).intersects(diamond));
    EXPECT_TRUE(Ray(Vec3(-5, 1.3f, 0), Vec3(1, 0, 0)).intersects(diamond));

    Ray ray(Vec3(1, 2, 3), Vec3(0, 0, 4));
    EXPECT_EQ(ray._direction, Vec3(0, 0, 1));
    Mat4 stretch;
    Mat4::createScale(3, 3, 3, &stretch);
    stretch.translate(1, 0, 0);
    ray.transform(stretch);
    // The translation applies before the scale: x is (1 + 1) * 3 = 6, where the other order would
    // give 4. The direction is scaled as well and must be brought back to length 1.
    EXPECT_EQ(ray._origin, Vec3(6, 6, 9));
    EXPECT_NEAR(ray._direction.length(), 1.0f, 1e-6f);
}

TEST(AABBTest, AnEmptyBoxStaysEmptyUnderAnyTransform)
{
    Mat4 moveAndScale;
    Mat4::createTranslation(3, -4, 5, &moveAndScale);
    moveAndScale.scale(-2, 0.5f, 7);
    // The second matrix mirrors x and moves the box, so a transform that treated an empty box like
    // a filled one could turn its bounds into something that looks filled.
    for (const Mat4& mat : {Mat4(), moveAndScale})
    {
        AABB box;
        box.transform(mat);
        EXPECT_TRUE(box.isEmpty());
    }
    AABB filled(Vec3(0, 0, 0), Vec3(1, 1, 1));
    filled.transform(moveAndScale);
    // The scale comes first, then the move. In x the ends 0 and 1 become 3 and 1, so the mirrored
    // bounds have to be sorted again to give a minimum of 1 and a maximum of 3.
    expectNear(filled._min, Vec3(1, -4, 5), 1e-6f, "a filled box is still transformed");
    expectNear(filled._max, Vec3(3, -3.5f, 12), 1e-6f, "a filled box is still transformed");
}

TEST(PlaneTest, AZeroNormalLeavesThePlaneAsItWas)
{
    Plane plane;
    // Normal and distance are both divided by the normal's length: (0, 2, 0) with 6 becomes (0, 1,
    // 0) with 3. A zero normal has no length to divide by, so the second call must change neither
    // value.
    plane.initPlane(Vec3(0, 2, 0), 6);
    plane.initPlane(Vec3::ZERO, 1);
    EXPECT_EQ(plane.getNormal(), Vec3(0, 1, 0));
    EXPECT_EQ(plane.getDist(), 3);
}

} // namespace
