/*
 * Checks 3D keyframe playback from single curves up to the action that poses a skeleton.
 * Animations come from fixture files or hand-made key data, are played on a model, and are read
 * back through a bone's local matrix. The transition time is static, and a starting action depends
 * on which action the node already runs, so the order of starts decides who fades. Exact ticks are
 * made by stepping actions directly; restarts and removal go through the action manager.
 */
#include "kite/actions/Animate3D.h"
#include "kite/3d/Animation3D.h"
#include "kite/3d/Animation3DCache.h"
#include "kite/3d/AnimationCurve.h"
#include "kite/3d/Sprite3D.h"
#include "kite/3d/Sprite3DCache.h"
#include "kite/actions/RepeatForever.h"
#include "tests/3d/ModelFixtures.h"
#include "tests/support/SceneWithoutDirector.h"

#include <gtest/gtest.h>

#include <vector>

namespace kite {
namespace {

// Drops the state that outlives one test: the static transition time and the two cache singletons.
// Some tests re-initialise an animation they got from the cache, and a surviving cache would hand
// those changed keys to a later test.
class AnimationPlayTest : public test::SceneWithoutDirector
{
protected:
    void TearDown() override
    {
        Animate3D::setTransitionTime(0.1f);
        Animation3DCache::destroyInstance();
        Sprite3DCache::destroyInstance();
        test::SceneWithoutDirector::TearDown();
    }

    Animation3D* walk() { return Animation3D::create(test::modelFixture("quad-0.6.k3b"), "walk"); }

    Sprite3D* model()
    {
        Sprite3D* node = Sprite3D::create(test::modelFixture("quad-0.6.k3b"));
        EXPECT_NE(node, nullptr);
        return node;
    }

    // The bone's local translation y once the pending values are applied.
    static float liftOf(Sprite3D* node, const char* bone)
    {
        // A pose written by an action stays pending until this call, so the matrix would otherwise
        // show the previous pose.
        node->getSkeleton()->updateBoneMatrix();
        // Element 13 is the translation's y in a column-major 4x4 matrix.
        return node->getSkeleton()->getBoneByName(bone)->getLocalMat().m[13];
    }
};

TEST_F(AnimationPlayTest, CurvesClampAtTheEndsAndBlendBetweenKeys)
{
    const float times[] = {0.0f, 0.5f, 1.0f};
    const float values[] = {0, 0, 0, 4, 8, 12, 6, 6, 6};
    AnimationCurve<3>* curve = AnimationCurve<3>::create(times, values, 3);
    struct Case
    {
        float time;
        float x, y, z;
    };
    // 0.125 is a quarter of the way to the key at 0.5, giving (1, 2, 3); 0.75 is halfway between
    // (4, 8, 12) and (6, 6, 6), giving (5, 7, 9). Times -0.5 and 3 lie outside the keys and take
    // the first and last values.
    for (const Case& c : {Case{-0.5f, 0, 0, 0}, Case{0.125f, 1, 2, 3}, Case{0.5f, 4, 8, 12},
                          Case{0.75f, 5, 7, 9}, Case{1.0f, 6, 6, 6}, Case{3.0f, 6, 6, 6}})
    {
        float out[3];
        curve->evaluate(c.time, out, EvaluateType::INT_LINEAR);
        EXPECT_FLOAT_EQ(out[0], c.x) << c.time;
        EXPECT_FLOAT_EQ(out[1], c.y) << c.time;
        EXPECT_FLOAT_EQ(out[2], c.z) << c.time;
    }

    const float turnTimes[] = {0.0f, 1.0f};
    const float turns[] = {0, 0, 0, 1, 0, 0, 1, 0};
    float half[4];
    AnimationCurve<4>::create(turnTimes, turns, 2)
        ->evaluate(0.5f, half, EvaluateType::INT_QUAT_SLERP);
    // Halfway to a half turn is a quarter turn, with z = sin 45° and w = cos 45°. Plain linear
    // blending would give 0.5 in both, so the check tells the two apart.
    EXPECT_NEAR(half[2], 0.70710678f, 1e-5) << "half way round z, on the sphere";
    EXPECT_NEAR(half[3], 0.70710678f, 1e-5);
}

TEST_F(AnimationPlayTest, AnimationsLoadOncePerFileAndName)
{
    Animation3D* animation = walk();
    ASSERT_NE(animation, nullptr);
    EXPECT_FLOAT_EQ(animation->getDuration(), 2.0f);
    Animation3D::Curve* bone0 = animation->getBoneCurveByName("bone0");
    ASSERT_NE(bone0, nullptr);
    EXPECT_NE(bone0->translateCurve, nullptr);
    EXPECT_EQ(walk(), animation) << "the second create is the cached one";
    EXPECT_NE(Animation3D::create(test::modelFixture("quad-0.6.k3b"), "wave"), animation);

    // With no name given, an animation is still found. The file has no translation keys for the
    // bone, which leaves that curve null.
    Animation3D* rotationOnly = Animation3D::create(test::modelFixture("rotation-only-key.k3t"));
    ASSERT_NE(rotationOnly, nullptr);
    ASSERT_NE(rotationOnly->getBoneCurveByName("bone0"), nullptr);
    EXPECT_NE(rotationOnly->getBoneCurveByName("bone0")->rotCurve, nullptr);
    EXPECT_EQ(rotationOnly->getBoneCurveByName("bone0")->translateCurve, nullptr);

    EXPECT_EQ(Animation3D::create(test::modelFixture("none.k3b")), nullptr);
    EXPECT_EQ(Animation3D::create(test::modelFixture("quad-0.6.k3b"), "no-such-animation"),
              nullptr);
}

TEST_F(AnimationPlayTest, KeysOutOfOrderAreSortedStably)
{
    Animation3DData data;
    data.totalTime = 1;
    // Times 1, 0, 0.5 and a second key at 1: sorted 0, 0.5, 1 (first), 1 (second).
    auto key = [](float time, float y) {
        Animation3DData::Vec3Key k;
        k.time = time;
        k.key = Vec3(0, y, 0);
        return k;
    };
    data.translationKeys["bone"] = {key(1, 10), key(0, 0), key(0.5f, 2), key(1, 20)};
    Animation3D* animation = walk();
    ASSERT_NE(animation, nullptr);
    ASSERT_TRUE(animation->init(data));
    AnimationCurve<3>* curve = animation->getBoneCurveByName("bone")->translateCurve;
    float out[3];
    curve->evaluate(0.25f, out, EvaluateType::INT_LINEAR);
    EXPECT_FLOAT_EQ(out[1], 1.0f);
    curve->evaluate(1.0f, out, EvaluateType::INT_LINEAR);
    // Sampling at the end takes the last key, so a sort that swapped the two keys at time 1 would
    // give 10.
    EXPECT_FLOAT_EQ(out[1], 20.0f) << "equal times keep their order";
}

TEST_F(AnimationPlayTest, ABoneWithoutCurvesTakesTheRestValues)
{
    Animation3DData data;
    data.totalTime = 1;
    // An empty key list still registers the bone, so its record exists but holds null curves.
    data.translationKeys["bone1"] = {};
    Animation3D* animation = Animation3D::create(test::modelFixture("quad-0.6.k3b"), "wave");
    ASSERT_NE(animation, nullptr);
    ASSERT_TRUE(animation->init(data));
    Animation3D::Curve* curve = animation->getBoneCurveByName("bone1");
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->translateCurve, nullptr);
    EXPECT_EQ(curve->rotCurve, nullptr);

    Sprite3D* node = model();
    EXPECT_FLOAT_EQ(liftOf(node, "bone1"), 1.0f) << "the record's pose";
    Animate3D* action = Animate3D::create(animation);
    node->runAction(action);
    action->step(0);
    EXPECT_FLOAT_EQ(liftOf(node, "bone1"), 0.0f) << "translation 0, no turn, scale 1";
}

TEST_F(AnimationPlayTest, WindowsSpeedsAndWeights)
{
    Animation3D* jump = Animation3D::create(test::modelFixture("three-animations-0.4.k3b"), "jump");
    ASSERT_NE(jump, nullptr);
    ASSERT_FLOAT_EQ(jump->getDuration(), 3.0f);
    // The requested 10 s runs past the 3 s animation and is cut to the 2 s left after 1 s. Start
    // and last are fractions of the whole animation.
    Animate3D* window = Animate3D::create(jump, 1.0f, 10.0f);
    EXPECT_FLOAT_EQ(window->getDuration(), 2.0f);
    EXPECT_FLOAT_EQ(window->getStart(), 1.0f / 3);
    EXPECT_FLOAT_EQ(window->getLast(), 2.0f / 3);
    EXPECT_FLOAT_EQ(Animate3D::createWithFrames(jump, 0, 30, 30)->getDuration(), 1.0f);

    Animate3D* action = Animate3D::create(jump);
    action->setOriginInterval(4);
    // The sign sets only the direction: 4 s at speed -2 lasts 4 / 2 = 2 s, while the speed still
    // reads back as -2.
    action->setSpeed(-2);
    EXPECT_FLOAT_EQ(action->getDuration(), 2.0f);
    EXPECT_FLOAT_EQ(action->getSpeed(), -2.0f);
    action->setWeight(-0.5f);
    EXPECT_FLOAT_EQ(action->getWeight(), 0.5f);
    Animate3D::setTransitionTime(-1);
    EXPECT_FLOAT_EQ(Animate3D::getTransitionTime(), 0.1f);
    EXPECT_EQ(Animate3D::create(nullptr), nullptr);
}

TEST_F(AnimationPlayTest, ReversePlayStartsAtTheLastKey)
{
    Sprite3D* node = model();
    Animate3D* action = Animate3D::create(walk());
    // A negative speed reads the animation from its end, so action progress 0 samples the final
    // key.
    action->setSpeed(-1);
    node->runAction(action);
    action->step(0); // the first tick applies progress 0
    EXPECT_NEAR(liftOf(node, "bone0"), 0.25f, 1e-5) << "the last key of bone0";
}

TEST_F(AnimationPlayTest, CrossFadesFollowTheTransitionRule)
{
    Sprite3D* node = model();
    Animate3D* old = Animate3D::create(walk());
    Animate3D* next =
        Animate3D::create(Animation3D::create(test::modelFixture("quad-0.6.k3b"), "wave"));
    old->retain();
    next->retain();
    const float dt = 1.0f / 60;
    old->startWithTarget(node);
    // The first of these steps only starts the clock, so the old action has 2/60 s elapsed when
    // the fade begins.
    for (int i = 0; i < 3; ++i)
        old->step(dt);
    next->startWithTarget(node);
    EXPECT_FLOAT_EQ(next->getWeight(), 0.0f);

    // The rule, worked by hand: each action accumulates (t - last t) x duration from its second
    // update after the fade began (last t is reset to 0, and the new action's first t is 0).
    struct Model
    {
        float duration;
        float t;
        float last = 0;
        float acc = 0;
        bool fadingIn;
        float weight;
        void update(float newT)
        {
            // A last of 0 stands for no earlier update in this fade, so such a tick only records
            // its time. The new action's first t is itself 0, which costs it one more tick.
            if (last > 0)
            {
                // t is a fraction of the duration, so the product is in seconds. One frame adds
                // 1/60 s and moves the weight by about 0.167 of the 0.1 s fade.
                acc += (newT - last) * duration;
                weight = fadingIn ? std::min(1.0f, acc / 0.1f) : std::max(0.0f, 1 - acc / 0.1f);
            }
            last = newT;
        }
    };
    Model oldModel{old->getDuration(), old->getElapsed() / old->getDuration(), 0, 0, false, 1};
    Model nextModel{next->getDuration(), 0, 0, 0, true, 0};
    float oldElapsed = old->getElapsed();
    float nextElapsed = 0;
    bool nextFirst = true;
    int oldFellAt = -1, nextRoseAt = -1, oldZeroAt = -1, nextOneAt = -1;
    for (int i = 0; i < 12; ++i)
    {
        old->step(dt);
        next->step(dt);
        oldElapsed += dt;
        nextElapsed = nextFirst ? 0 : nextElapsed + dt;
        nextFirst = false;
        oldModel.update(oldElapsed / oldModel.duration);
        nextModel.update(nextElapsed / nextModel.duration);
        EXPECT_NEAR(old->getWeight(), oldModel.weight, 1e-4) << i;
        EXPECT_NEAR(next->getWeight(), nextModel.weight, 1e-4) << i;
        if (oldFellAt < 0 && old->getWeight() < 1)
            oldFellAt = i;
        if (nextRoseAt < 0 && next->getWeight() > 0)
            nextRoseAt = i;
        if (oldZeroAt < 0 && old->getWeight() <= 0)
            oldZeroAt = i;
        if (nextOneAt < 0 && next->getWeight() >= 1)
            nextOneAt = i;
    }
    // The old action records its time at i = 0 and falls at 1. The new one is at t = 0 at i = 0,
    // records 1/60 s at 1 and rises at 2. The same lag of one frame holds at the end of the fade.
    EXPECT_EQ(nextRoseAt, oldFellAt + 1);
    EXPECT_EQ(nextOneAt, oldZeroAt + 1);
    old->release();
    next->release();
}

TEST_F(AnimationPlayTest, WithoutATransitionBothActionsPlay)
{
    // Half a millisecond is too short to count as a fade, so the second action starts at full
    // weight and the first keeps its own.
    Animate3D::setTransitionTime(0.0005f);
    Sprite3D* node = model();
    Animate3D* first = Animate3D::create(walk());
    Animate3D* second = Animate3D::create(walk());
    first->retain();
    second->retain();
    first->startWithTarget(node);
    second->startWithTarget(node);
    EXPECT_FLOAT_EQ(first->getWeight(), 1.0f);
    EXPECT_FLOAT_EQ(second->getWeight(), 1.0f);
    // A third cross-fades with neither: the second is now the node's running action.
    Animate3D::setTransitionTime(0.1f);
    Animate3D* third = Animate3D::create(walk());
    third->retain();
    third->startWithTarget(node);
    EXPECT_FLOAT_EQ(first->getWeight(), 1.0f);
    EXPECT_FLOAT_EQ(third->getWeight(), 0.0f);
    for (Animate3D* action : {first, second, third})
        action->release();
}

TEST_F(AnimationPlayTest, AStoppedFadeInLeavesNoEntryBehind)
{
    Sprite3D* node = model();
    Animate3D* running = Animate3D::create(walk());
    running->retain();
    running->startWithTarget(node);
    {
        // The pool ends with this block and gives up its reference to the stopped action, while
        // the node and the running action live on. An entry left behind would still be met by the
        // steps below.
        AutoreleasePool pool("fade-in");
        Animate3D* fading = Animate3D::create(walk());
        fading->startWithTarget(node);
        fading->step(1.0f / 60);
        fading->stop();
    }
    Animate3D* third = Animate3D::create(walk());
    third->retain();
    third->startWithTarget(node);
    third->step(1.0f / 60);
    running->step(1.0f / 60);
    // The first step adds nothing to a fade, so the weight is still 0; 1 would mean that no
    // running action was found.
    EXPECT_FLOAT_EQ(third->getWeight(), 0.0f) << "fading in over the running action";
    third->release();
    running->release();
}

TEST_F(AnimationPlayTest, ARepeatRestartsWithoutFadingIntoItself)
{
    Sprite3D* node = model();
    Animate3D* action =
        Animate3D::create(Animation3D::create(test::modelFixture("quad-0.6.k3b"), "wave"));
    node->runAction(RepeatForever::create(action));
    actionManager->resumeTarget(node);
    int restarts = 0;
    float elapsed = 0;
    for (int i = 0; i < 150; ++i)
    {
        actionManager->update(1.0f / 60);
        // At each restart the node's running action is this one, and a fade against itself would
        // show as a weight below 1.
        EXPECT_FLOAT_EQ(action->getWeight(), 1.0f) << i;
        restarts += action->getElapsed() < elapsed ? 1 : 0;
        elapsed = action->getElapsed();
    }
    EXPECT_GE(restarts, 2);
    EXPECT_TRUE(node->isForceDepthWrite());
}

TEST_F(AnimationPlayTest, ATargetWithoutASkeletonRunsItsTime)
{
    Node* plain = Node::create();
    Animate3D* action = Animate3D::create(walk());
    actionManager->addAction(action, plain, false);
    // The animation takes 2 s, or 120 frames, after a first tick that counts no time; 130 leaves
    // room for rounding.
    for (int i = 0; i < 130; ++i)
        actionManager->update(1.0f / 60);
    EXPECT_EQ(actionManager->getNumberOfRunningActionsInTarget(plain), 0)
        << "done after its duration";
}

} // namespace
} // namespace kite
