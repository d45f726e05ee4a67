/*
 * Checks the geometry used for culling and picking: axis-aligned boxes, planes and an
 * uninitialised frustum. The cases concentrate on edges, such as empty boxes, touching bounds and
 * normals that are not of unit length.
 */
#include "kite/runtime/AABB.h"
#include "kite/runtime/Frustum.h"
#include "kite/runtime/Plane.h"

#include <gtest/gtest.h>

using namespace kite;

namespace {

TEST(AABBTest, EmptinessMergingAndContainment)
{
    AABB box;
    EXPECT_TRUE(box.isEmpty()) << "a reset box";
    const AABB unit(Vec3(0, 0, 0), Vec3(1, 1, 1));
    // An empty box adds nothing of its own, so the merge gives exactly the other box's bounds.
    box.merge(unit);
    EXPECT_EQ(box._min, unit._min);
    EXPECT_EQ(box._max, unit._max);
    box.merge(AABB());
    EXPECT_EQ(box._max, unit._max) << "merging a reset box changes nothing";

    EXPECT_TRUE(unit.containPoint(Vec3(1, 0, 0.5f))) << "bounds included";
    EXPECT_FALSE(unit.containPoint(Vec3(1.01f, 0.5f, 0.5f)));
    EXPECT_TRUE(unit.intersects(AABB(Vec3(1, 1, 1), Vec3(2, 2, 2)))) << "touching boxes intersect";
    EXPECT_TRUE(AABB(Vec3(-1, -1, -1), Vec3(3, 3, 3)).intersects(unit)) << "one inside the other";
    EXPECT_FALSE(unit.intersects(AABB(Vec3(0, 0, 2), Vec3(1, 1, 3))));
    EXPECT_EQ(unit.getCenter(), Vec3(0.5f, 0.5f, 0.5f));
}

TEST(AABBTest, CornersComeInTheirFixedOrderAndTransformBoundsThem)
{
    // The three extents differ, so a corner with swapped axes or a wrong order cannot pass by
    // chance.
    const AABB box(Vec3(0, 0, 0), Vec3(2, 4, 6));
    Vec3 corners[8];
    box.getCorners(corners);
    const Vec3 expected[8] = {Vec3(0, 4, 6), Vec3(0, 0, 6), Vec3(2, 0, 6), Vec3(2, 4, 6),
                              Vec3(2, 4, 0), Vec3(2, 0, 0), Vec3(0, 0, 0), Vec3(0, 4, 0)};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(corners[i], expected[i]) << "corner " << i;

    // A quarter turn about z: x becomes y, y becomes -x.
    Mat4 turn;
    // The corner (2, 4, 6) goes to about (-4, 2, 6), so x runs from -4 to 0 and y from 0 to 2. The
    // angle is a rounded float, hence the tolerance below.
    Mat4::createRotation(Vec3(0, 0, 1), 1.5707964f, &turn);
    AABB turned = box;
    turned.transform(turn);
    EXPECT_NEAR(turned._min.x, -4, 1e-5f);
    EXPECT_NEAR(turned._max.x, 0, 1e-5f);
    EXPECT_NEAR(turned._min.y, 0, 1e-5f);
    EXPECT_NEAR(turned._max.y, 2, 1e-5f);
    EXPECT_NEAR(turned._max.z, 6, 1e-5f);

    // An empty box bounds nothing, so no transform makes it a box that picking or culling hits.
    for (const Mat4& mat : {Mat4::IDENTITY, turn})
    {
        AABB empty;
        empty.transform(mat);
        EXPECT_TRUE(empty.isEmpty());
        EXPECT_FALSE(empty.containPoint(Vec3(0, 0, 0)));
    }
}

TEST(PlaneTest, NormalIsMadeUnitAndSidesFollowIt)
{
    Plane plane;
    // The normal has length 2, and both it and the distance are divided by that: (0, 0, 2) with 4
    // becomes (0, 0, 1) with 2, the plane z = 2.
    plane.initPlane(Vec3(0, 0, 2), 4);
    EXPECT_EQ(plane.getNormal(), Vec3(0, 0, 1));
    EXPECT_EQ(plane.getDist(), 2);
    EXPECT_EQ(plane.getSide(Vec3(5, 5, 3)), PointSide::FRONT_PLANE);
    EXPECT_EQ(plane.getSide(Vec3(5, 5, 1)), PointSide::BEHIND_PLANE);
    EXPECT_EQ(plane.getSide(Vec3(5, 5, 2)), PointSide::IN_PLANE);
}

TEST(FrustumTest, AnUninitialisedFrustumCullsNothing)
{
    Frustum frustum;
    // Even a box 10000 units away counts as not outside, so everything is drawn until the frustum
    // is set up.
    EXPECT_FALSE(frustum.isOutOfFrustum(AABB(Vec3(1e4f, 1e4f, 1e4f), Vec3(2e4f, 2e4f, 2e4f))));
}

} // namespace
