#include "kite/actions/Blink.h"
#include "kite/actions/FadeIn.h"
#include "kite/actions/FadeOut.h"
#include "kite/actions/FadeTo.h"
#include "kite/actions/MoveBy.h"
#include "kite/actions/MoveTo.h"
#include "kite/actions/RotateBy.h"
#include "kite/actions/RotateTo.h"
#include "kite/actions/ScaleBy.h"
#include "kite/actions/ScaleTo.h"
#include "kite/actions/Sequence.h"
#include "kite/actions/TintTo.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/Scene.h"
#include "tests/actions/NodeActionFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kite;

namespace {

using TransformActionTest = test::NodeActionFixture;

TEST_F(TransformActionTest, RotateToTakesTheShortWayRound)
{
    struct
    {
        float from;
        float to;
        float halfway;
        float end;
    } cases[] = {
        {350, 10, 360, 370}, // +20, not -340
        {10, 190, 100, 190}, // a half turn keeps its sign
        {-370, 0, -5, 0}, // the start normalises to -10
        {0, 270, -45, -90},
    };
    for (const auto& tested : cases)
    {
        node->setRotation(tested.from);
        RotateTo* rotate = RotateTo::create(1, tested.to);
        apply(rotate, {0.5f});
        EXPECT_FLOAT_EQ(node->getRotation(), tested.halfway) << tested.from << " to " << tested.to;
        rotate->update(1);
        EXPECT_FLOAT_EQ(node->getRotation(), tested.end) << tested.from << " to " << tested.to;
    }
    EXPECT_EQ(RotateTo::create(1, 10)->reverse(), nullptr);
}

TEST_F(TransformActionTest, RotationsWithDifferentAxesUseTheSkewAngles)
{
    apply(RotateTo::create(1, 30, 60), {1});
    EXPECT_FLOAT_EQ(node->getRotationSkewX(), 30);
    EXPECT_FLOAT_EQ(node->getRotationSkewY(), 60);

    apply(RotateBy::create(1, 10, 20)->reverse(), {1});
    EXPECT_FLOAT_EQ(node->getRotationSkewX(), 20);
    EXPECT_FLOAT_EQ(node->getRotationSkewY(), 40);

    node->setRotation3D(Vec3(0, 0, 0));
    apply(RotateBy::create(1, Vec3(10, 20, 30))->clone(), {0.5f});
    EXPECT_EQ(node->getRotation3D(), Vec3(5, 10, 15));
}

// Moves run in a running scene: concurrent moves add up instead of pulling the node back.
class MoveActionTest : public TransformActionTest
{
protected:
    void SetUp() override
    {
        TransformActionTest::SetUp();
        Scene* scene = Scene::create();
        runWithScene(scene);
        scene->addChild(node);
        stepFrames(1);
    }
    // The first frame of an action applies progress 0, so a 1 s action needs one frame more.
    void runSecond() { stepFrames(5, 0.25); }
};

TEST_F(MoveActionTest, ConcurrentMovesStack)
{
    node->setPosition(Vec2(10, 10));
    node->runAction(MoveBy::create(1, Vec2(100, 0)));
    node->runAction(MoveBy::create(1, Vec2(0, 100)));
    runSecond();
    EXPECT_EQ(node->getPosition(), Vec2(110, 110));

    node->setPosition(Vec2(0, 0));
    node->runAction(MoveTo::create(1, Vec2(100, 0)));
    node->runAction(MoveBy::create(1, Vec2(0, 50)));
    runSecond();
    EXPECT_EQ(node->getPosition(), Vec2(100, 50)) << "the move to keeps the other motion";
}

TEST_F(MoveActionTest, AMoveAndItsReverseComeBack)
{
    node->setPosition(Vec2(5, 5));
    MoveBy* move = MoveBy::create(1, Vec2(30, -20));
    node->runAction(Sequence::create(move, move->reverse(), nullptr));
    stepFrames(5, 0.25);
    EXPECT_EQ(node->getPosition(), Vec2(35, -15));
    stepFrames(4, 0.25);
    EXPECT_EQ(node->getPosition(), Vec2(5, 5));
    EXPECT_EQ(MoveTo::create(1, Vec2(1, 1))->reverse(), nullptr);
}

TEST_F(TransformActionTest, ScalesMultiplyOrReachTheirFactors)
{
    node->setScale(3);
    ScaleBy* scale = ScaleBy::create(1, 2);
    apply(scale, {1});
    EXPECT_FLOAT_EQ(node->getScaleX(), 6);
    EXPECT_FLOAT_EQ(node->getScaleY(), 6);
    apply(scale->reverse(), {1});
    EXPECT_FLOAT_EQ(node->getScaleX(), 3);

    node->setScaleZ(4);
    apply(ScaleTo::create(1, 2, 3)->clone(), {0.5f});
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.5f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 3);
    EXPECT_FLOAT_EQ(node->getScaleZ(), 2.5f) << "the two-factor form aims z at 1";
    EXPECT_EQ(ScaleTo::create(1, 2)->reverse(), nullptr);
}

TEST_F(TransformActionTest, FadesAndTintsTruncateTheirChannels)
{
    node->setOpacity(255);
    apply(FadeTo::create(1, 0), {0.5f});
    EXPECT_EQ(node->getOpacity(), 127) << "127.5 truncated";

    node->setColor(Color3B(200, 0, 100));
    apply(TintTo::create(1, 0, 255, 101)->clone(), {0.5f});
    EXPECT_EQ(node->getColor(), Color3B(100, 127, 100));
    EXPECT_EQ(TintTo::create(1, Color3B())->reverse(), nullptr);
}

TEST_F(TransformActionTest, AReversedFadeReturnsToWhereItsSourceStarted)
{
    node->setOpacity(128);
    FadeOut* out = FadeOut::create(1);
    Sequence* both = Sequence::create(out, out->reverse(), nullptr);
    both->startWithTarget(node);
    both->update(0);
    both->update(0.5f);
    EXPECT_EQ(node->getOpacity(), 0);
    both->update(1);
    EXPECT_EQ(node->getOpacity(), 128) << "back to where the fade out started, not to 255";

    // The reverse keeps its source: it still works once nothing else holds the source.
    node->setOpacity(200);
    auto* in = FadeIn::create(1);
    in->startWithTarget(node);
    FadeTo* back = in->reverse();
    back->retain();
    PoolManager::getInstance()->getCurrentPool()->clear();
    apply(back, {1});
    EXPECT_EQ(node->getOpacity(), 200);
    back->release();

    node->setOpacity(10);
    apply(FadeIn::create(1)->clone(), {1});
    EXPECT_EQ(node->getOpacity(), 255) << "an unlinked fade in ends opaque";
}

TEST_F(TransformActionTest, BlinkShowsInTheSecondHalfOfEachBlinkAndRestoresVisibility)
{
    Blink* blink = Blink::create(1, 2);
    blink->startWithTarget(node);
    struct
    {
        float time;
        bool visible;
    } cases[] = {{0, false},    {0.2f, false}, {0.3f, true},
                 {0.5f, false}, {0.6f, false}, {0.8f, true}};
    for (const auto& tested : cases)
    {
        blink->update(tested.time);
        EXPECT_EQ(node->isVisible(), tested.visible) << "at " << tested.time;
    }
    node->setVisible(false);
    blink->stop();
    EXPECT_TRUE(node->isVisible()) << "the visibility it had at start";

    test::LogCapture log;
    Blink* refused = Blink::create(1, -3);
    EXPECT_TRUE(log.contains("negative blink count"));
    refused->startWithTarget(node);
    refused->update(0.1f);
    EXPECT_TRUE(node->isVisible());
}

} // namespace
