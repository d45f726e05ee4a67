/*
 * Checks the vertices a progress timer builds over a sprite, and then the pixels they give on
 * screen. Type, midpoint, change rate and direction are inputs, and a change of percentage is what
 * turns them into vertices, so the order of the setter calls matters throughout. Geometry tests
 * turn the vertices into fractions of the sprite's size and compare them with hand-worked points.
 * Pixel tests set the timer up first, then put it in a running scene and read single pixels on
 * both sides of an expected edge.
 */
#include "kite/scene/ProgressTimer.h"

#include "kite/scene/Scene.h"
#include "kite/scene/Sprite.h"
#include "tests/scene/DrawnSceneSupport.h"
#include "tests/support/SceneWithoutDirector.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace kite {
namespace {

using test::kOpaqueBlack;
using test::kOpaqueRed;

// Timers over a 40 x 20 red sprite whose quad spans (0, 0) to (40, 20), so alpha points are easy
// to read back from vertex positions.
class ProgressTimerTest : public test::SceneWithoutDirector
{
protected:
    // Must match the size of the picture written in SetUp, since alphaPoints divides by these.
    static constexpr float kWidth = 40.0f;
    static constexpr float kHeight = 20.0f;

    // The base fixture is set up before the sprite is created. A failed ASSERT here keeps the test
    // body from running, so tests use sprite and timer without checking them.
    void SetUp() override
    {
        SceneWithoutDirector::SetUp();
        pictures.writeSolidPng("bar.png", 40, 20, kOpaqueRed);
        sprite = Sprite::create("bar.png");
        ASSERT_NE(sprite, nullptr);
        timer = ProgressTimer::create(sprite);
        ASSERT_NE(timer, nullptr);
    }

    // The built vertices as alpha points of the sprite.
    std::vector<Vec2> alphaPoints() const
    {
        // Vertex (40, 10) becomes (1, 0.5). The order of the vertices is kept, because the tests
        // check it too.
        std::vector<Vec2> points;
        for (const V2F_C4B_T2F& vertex : timer->getVertices())
            points.emplace_back(vertex.vertices.x / kWidth, vertex.vertices.y / kHeight);
        return points;
    }

    // Runs a scene holding the timer with its bottom-left corner at (10, 10) and draws a frame.
    void drawTimer()
    {
        // Call this after the percentage is set, as a timer without vertices shows nothing. The
        // anchor is moved from the default centre to the corner, so alpha x maps to screen x as 10
        // + 40 * x.
        Scene* scene = Scene::create();
        timer->setAnchorPoint(Vec2::ZERO);
        timer->setPosition(10, 10);
        scene->addChild(timer);
        runWithScene(scene);
        stepFrames(2);
    }

    test::PictureFolder pictures;
    Sprite* sprite = nullptr;
    ProgressTimer* timer = nullptr;
};

void expectPoints(const std::vector<Vec2>& actual, const std::vector<Vec2>& expected)
{
    // A wrong count leaves this helper at once, before the loop could index past the end of the
    // shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-5f) << "vertex " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-5f) << "vertex " << i;
    }
}

TEST_F(ProgressTimerTest, ANewTimerIsRadialAboutTheCentreAndDrawsNothingYet)
{
    EXPECT_EQ(timer->getType(), ProgressTimer::Type::RADIAL);
    EXPECT_EQ(timer->getMidpoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(timer->getBarChangeRate(), Vec2(1.0f, 1.0f));
    EXPECT_EQ(timer->getPercentage(), 0.0f);
    EXPECT_FALSE(timer->isReverseDirection());
    EXPECT_EQ(timer->getSprite(), sprite);
    EXPECT_EQ(timer->getContentSize(), Size(kWidth, kHeight));
    EXPECT_EQ(timer->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(timer->getVertices().empty());
    // Setting the current percentage builds nothing.
    timer->setPercentage(0);
    EXPECT_TRUE(timer->getVertices().empty());
}

TEST_F(ProgressTimerTest, RadialSweepsFromTwelveOClock)
{
    timer->setPercentage(25);
    // Centre, 12 o'clock, the top-right corner passed, and the hand's end at 3 o'clock.
    expectPoints(alphaPoints(), {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0.5f}});

    // Back at zero the hand's end lies on the 12 o'clock point, so the fan is one triangle without
    // area.
    timer->setPercentage(0);
    expectPoints(alphaPoints(), {{0.5f, 0.5f}, {0.5f, 1}, {0.5f, 1}});

    // A full turn passes the four corners and ends where it began, so the 12 o'clock point appears
    // twice: centre, start, four corners and end make seven.
    timer->setPercentage(100);
    expectPoints(alphaPoints(),
                 {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}, {0.5f, 1}});
}

TEST_F(ProgressTimerTest, AReversedRadialSweepsCounterClockwise)
{
    // The mirror image of the clockwise quarter: the hand passes the top-left corner and ends at 9
    // o'clock.
    timer->setReverseProgress(true);
    timer->setPercentage(25);
    expectPoints(alphaPoints(), {{0.5f, 0.5f}, {0.5f, 1}, {0, 1}, {0, 0.5f}});
}

TEST_F(ProgressTimerTest, WhileTheHandStaysOnOneSideOnlyItsEndMoves)
{
    // At 20 and at 22 percent the hand has passed the top-right corner and no other, so the vertex
    // count stays at four and the earlier vertices are kept.
    timer->setPercentage(20);
    timer->setMidpoint(Vec2(0.25f, 0.25f));
    timer->setPercentage(22);
    // The centre is still the old midpoint: moving it alone rebuilds nothing.
    const std::vector<Vec2> points = alphaPoints();
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[0], Vec2(0.5f, 0.5f));

    // A switch of direction alone keeps the corners; one through setReverseProgress rebuilds them.
    timer->setReverseDirection(true);
    timer->setPercentage(23);
    EXPECT_EQ(alphaPoints()[2], Vec2(1, 1));
    // The direction is already reversed here, so the test goes through false to make the second
    // call a real switch. The vertices are then gone, and the next percentage builds from the new
    // midpoint and the new direction.
    timer->setReverseProgress(false);
    timer->setReverseProgress(true);
    EXPECT_TRUE(timer->getVertices().empty());
    timer->setPercentage(24);
    EXPECT_EQ(alphaPoints()[0], Vec2(0.25f, 0.25f));
    EXPECT_EQ(alphaPoints()[2], Vec2(0, 1));
}

struct BarCase
{
    // The box expected is given by min and max, its bottom-left and top-right corners in alpha
    // points. A rate of 0 on an axis leaves the box at full length there.
    Vec2 midpoint;
    Vec2 rate;
    float percentage;
    Vec2 min;
    Vec2 max;
};

TEST_F(ProgressTimerTest, ABarGrowsFromItsMidpointAlongTheChangingAxes)
{
    // In the last row a width of 0.4 about 0.9 would run from 0.7 to 1.1. It is moved left by 0.1,
    // which keeps the width and gives 0.6 to 1.
    const BarCase cases[] = {
        // A bar filling from the left edge, from the right edge, and a centred box.
        {{0, 0.5f}, {1, 0}, 30, {0, 0}, {0.3f, 1}},
        {{1, 0.5f}, {1, 0}, 30, {0.7f, 0}, {1, 1}},
        {{0.5f, 0.5f}, {1, 1}, 50, {0.25f, 0.25f}, {0.75f, 0.75f}},
        // Off-centre: slid back inside the sprite.
        {{0.9f, 0.5f}, {1, 0}, 40, {0.6f, 0}, {1, 1}},
    };
    timer->setType(ProgressTimer::Type::BAR);
    for (const BarCase& c : cases)
    {
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        // Setting the current percentage builds nothing, and the first two rows both use 30.
        // Stepping to 31 and back makes sure the vertices compared belong to this row.
        timer->setPercentage(c.percentage + 1);
        timer->setPercentage(c.percentage);
        SCOPED_TRACE(c.percentage);
        // The four vertices come as top-left, bottom-left, top-right, bottom-right, the order of a
        // triangle strip.
        expectPoints(
            alphaPoints(),
            {{c.min.x, c.max.y}, {c.min.x, c.min.y}, {c.max.x, c.max.y}, {c.max.x, c.min.y}});
    }
}

TEST_F(ProgressTimerTest, AReversedBarShowsTheSidesAroundIt)
{
    timer->setType(ProgressTimer::Type::BAR);
    timer->setReverseProgress(true);
    timer->setMidpoint(Vec2(0.5f, 0.5f));
    timer->setBarChangeRate(Vec2(1, 0));
    // The bar itself would span x 0.25 to 0.75. Reversed, it becomes two groups of four vertices,
    // one from 0 to 0.25 and one from 0.75 to 1.
    timer->setPercentage(50);
    expectPoints(alphaPoints(),
                 {{0, 1}, {0, 0}, {0.25f, 1}, {0.25f, 0}, {0.75f, 1}, {0.75f, 0}, {1, 1}, {1, 0}});

    // A vertical bar reversed leaves strips of no width.
    timer->setBarChangeRate(Vec2(0, 1));
    // The bar's box is now y 0.2 to 0.8 over the full width, so its left and right sides coincide
    // with the sprite's and each group starts and ends at the same x.
    timer->setPercentage(60);
    expectPoints(alphaPoints(),
                 {{0, 1}, {0, 0}, {0, 0.8f}, {0, 0.2f}, {1, 0.8f}, {1, 0.2f}, {1, 1}, {1, 0}});
}

TEST_F(ProgressTimerTest, ChangesOfTypeOrSpriteHideTheTimerUntilThePercentageChanges)
{
    timer->setPercentage(40);
    ASSERT_FALSE(timer->getVertices().empty());
    timer->setType(ProgressTimer::Type::BAR);
    EXPECT_TRUE(timer->getVertices().empty());
    // 40 is still the current percentage after the change of type, so this call builds nothing; 41
    // does.
    timer->setPercentage(40);
    EXPECT_TRUE(timer->getVertices().empty());
    timer->setPercentage(41);
    EXPECT_EQ(timer->getVertices().size(), 4u);

    Sprite* other = Sprite::create("bar.png");
    // A size unlike the first sprite's shows that the timer takes its content size from the new
    // one.
    other->setTextureRect(Rect(0, 0, 8, 4));
    timer->setSprite(other);
    EXPECT_TRUE(timer->getVertices().empty());
    EXPECT_EQ(timer->getContentSize(), Size(8, 4));
    // The timer has let go of its reference to the sprite it replaced.
    EXPECT_EQ(sprite->getReferenceCount(), 1u);
}

TEST_F(ProgressTimerTest, ValuesAreClampedAndANullSpriteRefused)
{
    timer->setPercentage(150);
    EXPECT_EQ(timer->getPercentage(), 100.0f);
    timer->setPercentage(-5);
    EXPECT_EQ(timer->getPercentage(), 0.0f);
    // The midpoint is clamped per axis: -1 becomes 0 and 2 becomes 1.
    timer->setMidpoint(Vec2(-1, 2));
    EXPECT_EQ(timer->getMidpoint(), Vec2(0, 1));

    test::LogCapture log;
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
    timer->setSprite(nullptr);
    EXPECT_EQ(timer->getSprite(), sprite);
}

TEST_F(ProgressTimerTest, ColourAndOpacityAreTheSpritesAndReachTheVertices)
{
    // Vertices must exist before the colour changes. Without them the loop below would check
    // nothing, and this order shows that a new colour reaches vertices already built.
    timer->setPercentage(10);
    timer->setColor(Color3B(0, 255, 0));
    timer->setOpacity(255);
    EXPECT_EQ(sprite->getColor(), Color3B(0, 255, 0));
    EXPECT_EQ(timer->getColor(), Color3B(0, 255, 0));
    for (const V2F_C4B_T2F& vertex : timer->getVertices())
        EXPECT_EQ(vertex.colors, sprite->getQuad().tl.colors);
}

TEST_F(ProgressTimerTest, ARotatedTextureRectangleIsReadAlongTheOtherAxis)
{
    // The second argument marks the rectangle as rotated in the texture, which swaps the texture
    // axes the bar is read along.
    sprite->setTextureRect(Rect(0, 0, 40, 20), true, Size(40, 20));
    timer->setType(ProgressTimer::Type::BAR);
    timer->setMidpoint(Vec2(0, 0.5f));
    timer->setBarChangeRate(Vec2(1, 0));
    timer->setPercentage(50);
    const V3F_C4B_T2F_Quad& quad = sprite->getQuad();
    // Vertex 3 is alpha (0.5, 0): halfway along x in space, halfway along v in the texture.
    const Tex2F texCoords = timer->getVertices()[3].texCoords;
    EXPECT_FLOAT_EQ(texCoords.u, quad.bl.texCoords.u);
    EXPECT_FLOAT_EQ(texCoords.v, (quad.bl.texCoords.v + quad.tr.texCoords.v) / 2);
}

TEST_F(ProgressTimerTest, ABarAtThirtyPercentShowsTheLeftThirtyPercent)
{
    timer->setType(ProgressTimer::Type::BAR);
    timer->setMidpoint(Vec2(0, 0.5f));
    timer->setBarChangeRate(Vec2(1, 0));
    timer->setPercentage(30);
    drawTimer();
    // The sprite spans x 10 to 50; 30 % of it ends at x 22.
    EXPECT_EQ(test::readPixelRGBA(11, 20), kOpaqueRed);
    // One pixel inside the edge at x 22, and the next read is one pixel outside it. The read at x
    // 48 still lies within the full sprite, so black there means that part is left out.
    EXPECT_EQ(test::readPixelRGBA(21, 20), kOpaqueRed);
    EXPECT_EQ(test::readPixelRGBA(23, 20), kOpaqueBlack);
    EXPECT_EQ(test::readPixelRGBA(48, 20), kOpaqueBlack);
}

TEST_F(ProgressTimerTest, ARadialQuarterCoversTwelveToThreeOClock)
{
    timer->setPercentage(25);
    drawTimer();
    // Centre (30, 20): the top-right quarter is drawn, the other three are not.
    EXPECT_EQ(test::readPixelRGBA(40, 25), kOpaqueRed);
    EXPECT_EQ(test::readPixelRGBA(20, 25), kOpaqueBlack);
    EXPECT_EQ(test::readPixelRGBA(40, 15), kOpaqueBlack);
    EXPECT_EQ(test::readPixelRGBA(20, 15), kOpaqueBlack);
}

TEST_F(ProgressTimerTest, AReversedBarDrawsBothSidesAndADirectionSwitchWaitsForARebuild)
{
    timer->setType(ProgressTimer::Type::BAR);
    timer->setMidpoint(Vec2(0.5f, 0.5f));
    timer->setBarChangeRate(Vec2(1, 0));
    timer->setPercentage(50);
    // Switched without a rebuild: still drawn as the one bar it was built as.
    timer->setReverseDirection(true);
    // At 50 percent the bar covers x 20 to 40, so the pixel at 30 is red and the one at 12 is
    // black.
    drawTimer();
    EXPECT_EQ(test::readPixelRGBA(30, 20), kOpaqueRed);
    EXPECT_EQ(test::readPixelRGBA(12, 20), kOpaqueBlack);

    // The new percentage rebuilds as reversed. The gap is 0.2 to 0.8, or x 18 to 42, which leaves
    // the strips 10 to 18 and 42 to 50 drawn.
    timer->setPercentage(60);
    stepFrames(1);
    EXPECT_EQ(test::readPixelRGBA(30, 20), kOpaqueBlack);
    EXPECT_EQ(test::readPixelRGBA(12, 20), kOpaqueRed);
    EXPECT_EQ(test::readPixelRGBA(48, 20), kOpaqueRed);
}

} // namespace
} // namespace kite
