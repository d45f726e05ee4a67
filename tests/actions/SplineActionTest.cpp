#include "kite/scene/CardinalSplineAt.h"
#include "kite/actions/CardinalSplineBy.h"
#include "kite/actions/CardinalSplineTo.h"
#include "kite/actions/CatmullRomBy.h"
#include "kite/actions/CatmullRomTo.h"
#include "kite/actions/MoveBy.h"
#include "kite/scene/PointArray.h"
#include "kite/scene/Scene.h"
#include "tests/actions/NodeActionFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

using namespace kite;

namespace {

PointArray* pointsOf(std::initializer_list<Vec2> points)
{
    PointArray* array = PointArray::create(points.size());
    for (const Vec2& point : points)
        array->addControlPoint(point);
    return array;
}

std::vector<Vec2> contents(const PointArray* array)
{
    std::vector<Vec2> points;
    for (ssize_t index = 0; index < array->count(); ++index)
        points.push_back(array->getControlPointAtIndex(index));
    return points;
}

void expectNear(const Vec2& actual, const Vec2& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

using SplineActionTest = test::NodeActionFixture;

TEST(CardinalSplineAtTest, RunsFromTheSecondPointToTheThird)
{
    const Vec2 p0(-40, 10), p1(0, 0), p2(100, 50), p3(120, 90);
    for (float tension : {0.0f, 0.5f, 1.0f})
    {
        expectNear(cardinalSplineAt(p0, p1, p2, p3, tension, 0), p1, "start");
        expectNear(cardinalSplineAt(p0, p1, p2, p3, tension, 1), p2, "end");
    }
    expectNear(cardinalSplineAt(p0, p1, p2, p3, 1, 0.5f), Vec2(50, 25), "tension 1 is straight");
}

TEST(PointArrayTest, IndexesClampOnReadAndAreRefusedOnWrite)
{
    PointArray* array = pointsOf({Vec2(1, 1), Vec2(2, 2), Vec2(3, 3)});
    EXPECT_EQ(array->getControlPointAtIndex(-1), Vec2(1, 1));
    EXPECT_EQ(array->getControlPointAtIndex(3), Vec2(3, 3));
    EXPECT_EQ(PointArray::create()->getControlPointAtIndex(0), Vec2(0, 0));

    array->insertControlPointAt(Vec2(0, 0), 0);
    array->insertControlPointAt(Vec2(4, 4), 4);
    array->replaceControlPointAt(Vec2(9, 9), 1);
    array->removeControlPointAt(2);
    EXPECT_EQ(contents(array), (std::vector<Vec2>{Vec2(0, 0), Vec2(9, 9), Vec2(3, 3), Vec2(4, 4)}));

    test::LogCapture log;
    array->replaceControlPointAt(Vec2(5, 5), 4);
    array->insertControlPointAt(Vec2(5, 5), 5);
    array->removeControlPointAt(-1);
    EXPECT_EQ(array->count(), 4);
    EXPECT_TRUE(log.contains("PointArray: replaceControlPointAt: index 4"));
    EXPECT_TRUE(log.contains("PointArray: insertControlPointAt: index 5"));
    EXPECT_TRUE(log.contains("PointArray: removeControlPointAt: index -1"));

    PointArray* reversed = array->reverse();
    EXPECT_EQ(contents(reversed),
              (std::vector<Vec2>{Vec2(4, 4), Vec2(3, 3), Vec2(9, 9), Vec2(0, 0)}));
    EXPECT_EQ(array->getControlPointAtIndex(0), Vec2(0, 0)) << "the source is untouched";
    PointArray* copy = array->clone();
    copy->replaceControlPointAt(Vec2(7, 7), 0);
    EXPECT_EQ(array->getControlPointAtIndex(0), Vec2(0, 0));
}

TEST_F(SplineActionTest, ACatmullRomPassesThroughItsPoints)
{
    CatmullRomTo* spline =
        CatmullRomTo::create(2, pointsOf({Vec2(0, 0), Vec2(100, 0), Vec2(100, 100)}));
    apply(spline, {0.5f});
    expectNear(node->getPosition(), Vec2(100, 0), "half way");
    spline->update(1);
    expectNear(node->getPosition(), Vec2(100, 100), "at the end");
}

TEST_F(SplineActionTest, RelativeSplinesAndTheirReversesComeBack)
{
    for (auto points : {std::initializer_list<Vec2>{Vec2(0, 0), Vec2(50, 0)},
                        std::initializer_list<Vec2>{Vec2(0, 0), Vec2(10, 0), Vec2(10, 10)}})
    {
        PointArray* array = pointsOf(points);
        const Vec2 last = array->getControlPointAtIndex(array->count() - 1);
        node->setPosition(Vec2(10, 10));
        CardinalSplineBy* spline = CardinalSplineBy::create(1, array, 0.2f);
        apply(spline, {1});
        expectNear(node->getPosition(), Vec2(10, 10) + last, "forward");
        CardinalSplineBy* back = spline->reverse();
        apply(back, {1});
        expectNear(node->getPosition(), Vec2(10, 10), "back");
        EXPECT_EQ(contents(spline->getPoints()), std::vector<Vec2>(points)) << "untouched";
        EXPECT_NE(back->getPoints(), array);

        node->setPosition(Vec2(10, 10));
        apply(CatmullRomBy::create(1, array)->reverse(), {1});
        expectNear(node->getPosition(), Vec2(10, 10) - last, "Catmull-Rom reverse");
    }
}

TEST_F(SplineActionTest, CopiesAndReversesHaveTheirOwnPoints)
{
    PointArray* array = pointsOf({Vec2(0, 0), Vec2(10, 0)});
    std::vector<CardinalSplineTo*> splines = {
        CardinalSplineTo::create(1, array, 0), CardinalSplineBy::create(1, array, 0),
        CatmullRomTo::create(1, array), CatmullRomBy::create(1, array)};
    for (CardinalSplineTo* spline : splines)
    {
        for (CardinalSplineTo* made : {spline->clone(), spline->reverse()})
        {
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(typeid(*made), typeid(*spline));
            EXPECT_NE(made->getPoints(), array);
        }
    }
    EXPECT_EQ(contents(array), (std::vector<Vec2>{Vec2(0, 0), Vec2(10, 0)}));
}

// A move running alongside a spline stays applied on top of it, also after the move ends.
TEST_F(SplineActionTest, AConcurrentMoveStaysApplied)
{
    Scene* scene = Scene::create();
    runWithScene(scene);
    scene->addChild(node);
    node->runAction(CatmullRomTo::create(2, pointsOf({Vec2(0, 0), Vec2(40, 0), Vec2(40, 40)})));
    node->runAction(MoveBy::create(1, Vec2(0, 20)));
    stepFrames(6, 0.25);
    EXPECT_NEAR(node->getPositionY() - 20, 0, 1e-3) << "the spline is at (40, 0) half way";
    stepFrames(4, 0.25);
    expectNear(node->getPosition(), Vec2(40, 60), "20 above the last point");
}

TEST_F(SplineActionTest, FewerThanTwoPointsAndMissingPoints)
{
    node->setPosition(Vec2(5, 5));
    apply(CardinalSplineTo::create(1, pointsOf({Vec2(30, 40)}), 0), {0.3f});
    EXPECT_EQ(node->getPosition(), Vec2(30, 40));
    apply(CatmullRomBy::create(1, pointsOf({Vec2(1, 2)})), {0.3f, 0.6f});
    EXPECT_EQ(node->getPosition(), Vec2(31, 42));
    apply(CardinalSplineTo::create(1, PointArray::create(), 0), {0.5f, 1});
    EXPECT_EQ(node->getPosition(), Vec2(31, 42)) << "no points, no movement";
    CardinalSplineBy* empty = CardinalSplineBy::create(1, PointArray::create(), 0)->reverse();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getPoints()->count(), 0);

    test::LogCapture log;
    EXPECT_EQ(CardinalSplineTo::create(1, nullptr, 0), nullptr);
    EXPECT_EQ(CatmullRomBy::create(1, nullptr), nullptr);
    EXPECT_TRUE(log.contains("CardinalSplineTo: no control points"));
    EXPECT_TRUE(log.contains("CatmullRomBy: no control points"));

    PointArray* held = pointsOf({Vec2(1, 1), Vec2(2, 2)});
    CatmullRomTo* spline = CatmullRomTo::create(1, held);
    EXPECT_FALSE(spline->initWithDuration(2, nullptr));
    EXPECT_EQ(spline->getPoints(), held) << "the held array stays";

    auto* blank = new CardinalSplineTo();
    EXPECT_FALSE(blank->initWithDuration(1, nullptr, 0));
    EXPECT_EQ(blank->getPoints(), nullptr);
    blank->startWithTarget(node);
    blank->update(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(31, 42));
    EXPECT_TRUE(blank->initWithDuration(1, held, 0.5f));
    EXPECT_EQ(blank->getPoints(), held);
    blank->release();
}

} // namespace
