/*
 * Drives a motion streak by moving its head and calling update, then checks the points it keeps,
 * the arrays it fills and the strip it draws. Time advances through the dt passed to update, so
 * ages and alphas can be worked out exactly. The arrays hold two vertices per point with the
 * oldest point first, and the tests index them on that basis.
 */
#include "kite/scene/MotionStreak.h"
#include "tests/scene/SolidSprites.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/LogCapture.h"

#include <limits>
#include <string>

namespace kite::test {
namespace {

const Color3B kWhiteColour(255, 255, 255);

class MotionStreakTest : public PixelFrameFixture
{
protected:
    MotionStreak* streak(float fade, float minSeg = 1, float stroke = 10)
    {
        return MotionStreak::create(fade, minSeg, stroke, kWhiteColour, nullptr);
    }
    // Moves the head one step right per update.
    static void walk(MotionStreak* s, int steps, float dt = 1.0f / 60, float step = 4)
    {
        for (int i = 0; i < steps; ++i)
        {
            s->setPosition(s->getPositionX() + step, 20);
            s->update(dt);
        }
    }
    static unsigned alphaOf(MotionStreak* s, unsigned point)
    {
        // A point has two vertices of four colour bytes, so point 1 starts at byte 8 and its first
        // alpha is byte 11.
        return s->getColors()[point * 8 + 3];
    }
};

TEST_F(MotionStreakTest, SizesItsArraysFromTheFadeAndRefusesImpossibleOnes)
{
    // Both sizes fit 60 points per second of fade plus 2: 0.5 * 60 + 2 = 32 and 2 * 60 + 2 = 122.
    EXPECT_EQ(streak(0.5f)->getMaxPoints(), 32u);
    EXPECT_EQ(streak(2)->getMaxPoints(), 122u);
    EXPECT_FLOAT_EQ(streak(1, -1, 10)->getMinSegment(), 4);
    LogCapture log;
    // 1e12 is positive and finite but would need far too many points; NaN fails every ordered
    // comparison, so a test for `fade <= 0` alone would let it through.
    for (float fade : {-1.0f, 0.0f, 1e12f, std::numeric_limits<float>::quiet_NaN(),
                       std::numeric_limits<float>::infinity()})
    {
        SCOPED_TRACE(fade);
        EXPECT_EQ(streak(fade), nullptr);
    }
    EXPECT_NE(log.text().find("MotionStreak: refused a fade"), std::string::npos);
}

TEST_F(MotionStreakTest, PointsAreAddedAtTheHeadAndFadeOut)
{
    MotionStreak* s = streak(1);
    s->update(1.0f / 60);
    EXPECT_EQ(s->getPointCount(), 0u) << "nothing before the first position";

    // A still head adds one point, which then ages away.
    s->setPosition(10, 20);
    s->update(0);
    s->update(0);
    EXPECT_EQ(s->getPointCount(), 1u);
    EXPECT_EQ(alphaOf(s, 0), 255u);
    s->update(0.5f);
    // Half of the one-second fade is left: 0.5 * 255 = 127.5, cut to 127.
    EXPECT_EQ(alphaOf(s, 0), 127u);
    s->update(0.6f);
    EXPECT_EQ(s->getPointCount(), 1u) << "the expired point is replaced by a new one at the head";
    s->reset();
    EXPECT_EQ(s->getPointCount(), 0u);

    // The node stays at the origin; the head moves.
    s->setPositionZ(3);
    s->setPosition(7, 8);
    EXPECT_EQ(s->getPosition(), Vec2(7, 8));
    EXPECT_EQ(s->getPosition3D(), Vec3(7, 8, 3));
    EXPECT_EQ(s->getNodeToParentTransform().m[12], 0);
    EXPECT_EQ(s->getNodeToParentTransform().m[13], 0);

    s->setOpacity(0);
    EXPECT_EQ(s->getOpacity(), 0);
}

TEST_F(MotionStreakTest, ItsCapacityHoldsUntilAPointExpires)
{
    MotionStreak* s = streak(0.5f);
    // The 40 steps take 0.04 s in all, so nothing expires and the last 8 find no room.
    walk(s, 40, 0.001f);
    EXPECT_EQ(s->getPointCount(), 32u);
    // One update as long as the fade expires the old points and frees their places.
    walk(s, 1, 0.5f);
    EXPECT_LT(s->getPointCount(), 32u);
}

TEST_F(MotionStreakTest, ColoursTextureCoordinatesAndVerticesFollowTheRules)
{
    MotionStreak* s = streak(1);
    walk(s, 4);
    const unsigned count = s->getPointCount();
    ASSERT_EQ(count, 4u);
    for (unsigned i = 0; i < count; ++i)
    {
        EXPECT_FLOAT_EQ(s->getTexCoords()[i * 4 + 0], 0);
        // The coordinate along the streak grows with the index: point 1 of 4 gets 0.25.
        EXPECT_FLOAT_EQ(s->getTexCoords()[i * 4 + 1], float(i) / count);
        EXPECT_FLOAT_EQ(s->getTexCoords()[i * 4 + 2], 1);
    }

    // setColor colours only later points; tintWithColor the existing ones at once.
    s->setColor(Color3B(0, 0, 255));
    walk(s, 1);
    EXPECT_EQ(s->getColors()[0], 255);
    // The new point is number 4, at byte 32; its blue is byte 34.
    EXPECT_EQ(s->getColors()[4 * 8 + 2], 255);
    EXPECT_EQ(s->getColors()[4 * 8 + 0], 0);
    s->tintWithColor(Color3B(255, 0, 0));
    EXPECT_EQ(s->getColors()[0], 255);
    // Blue drops from 255 to 0 here; red was 255 already and could not show the tint.
    EXPECT_EQ(s->getColors()[2], 0);

    // Fast mode computes a point's vertices once, when it is the newest.
    const Vec2 first = s->getVertices()[2];
    // The head turns upwards, a bend that would shift point 1's edge if it were computed again.
    s->setPosition(s->getPositionX(), 40);
    s->update(1.0f / 60);
    EXPECT_EQ(s->getVertices()[2], first);
}

TEST_F(MotionStreakTest, DrawsOneStripFromTwoPointsOn)
{
    MotionStreak* s = streak(1, 1, 6);
    s->setPosition(0, 24);
    s->update(1.0f / 60);
    drawFrame(s);
    EXPECT_EQ(renderer.get()->getDrawnBatches(), 0);

    for (int x = 4; x <= 60; x += 4)
    {
        s->setPosition(float(x), 24);
        s->update(1.0f / 60);
    }
    drawFrame(s);
    EXPECT_EQ(renderer.get()->getDrawnBatches(), 1);
    // The start and 15 steps make 16 points, so 32 vertices in one strip.
    EXPECT_EQ(renderer.get()->getDrawnVertices(), ssize_t(s->getPointCount()) * 2);
    // A band about the stroke's width along the path, in the vertex colours.
    EXPECT_TRUE(isNearRGB(readPixelRGBA(40, 24), 255, 255, 255, 40));
    // A stroke of 6 around y = 24 covers about 21 to 27, so 26 is inside while 30 and 18 are
    // outside. The tolerance of 40 allows for the fading since the head passed.
    EXPECT_TRUE(isNearRGB(readPixelRGBA(40, 26), 255, 255, 255, 40));
    EXPECT_EQ(readPixelRGBA(40, 30), kOpaqueBlack);
    EXPECT_EQ(readPixelRGBA(40, 18), kOpaqueBlack);
}

} // namespace
} // namespace kite::test
