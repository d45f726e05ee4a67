/*
 * Runs the physics joints against a stepping Chipmunk world and checks their whole life:
 * construction, waiting, entry into the space, removal and deletion. A joint is constructed
 * between two bodies, queued with addJoint and taken in by a later step, so most tests step at
 * least one frame before they look at it. A counter fed by the joint deletion observer shows
 * whether a joint was deleted exactly once, and captured log text shows that a refusal or a wait
 * was reported. Two large tables cover the joint kinds, one for the motion each must hold and one
 * for the values its construction must refuse. The remaining tests take bodies out of the space,
 * or drive them out of range, while joints still tie them.
 */
#include "kite/physics/ChipmunkAdapter.h"
#include "kite/physics/PhysicsJointDistance.h"
#include "kite/physics/PhysicsJointFixed.h"
#include "kite/physics/PhysicsJointGear.h"
#include "kite/physics/PhysicsJointGroove.h"
#include "kite/physics/PhysicsJointLimit.h"
#include "kite/physics/PhysicsJointMotor.h"
#include "kite/physics/PhysicsJointPin.h"
#include "kite/physics/PhysicsJointRatchet.h"
#include "kite/physics/PhysicsJointRotaryLimit.h"
#include "kite/physics/PhysicsJointRotarySpring.h"
#include "kite/physics/PhysicsJointSpring.h"
#include "tests/scene/physics/PhysicsSceneFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace kite::physics_joint_test {

using Kind = ChipmunkAdapter::ConstraintKind;

bool listedBy(PhysicsBody* body, PhysicsJoint* joint)
{
    // Exactly one entry is asked for, so a joint listed twice fails just as a missing one does.
    const auto& joints = body->getJoints();
    return std::count(joints.begin(), joints.end(), joint) == 1;
}

// Counts joint deletions for every test and supplies bodies in the running scene as well as a
// second scene whose end the test controls.
class PhysicsJointTest : public test::PhysicsSceneFixture
{
protected:
    void SetUp() override
    {
        test::PhysicsSceneFixture::SetUp();
        // The observer is set on the class, not on one joint, so it hears of joints in any world,
        // including those of a scene made by ownScene().
        PhysicsJoint::setDeletionObserver([this](PhysicsJoint*) { ++deletions; });
        // The first frame after a start has no time in it: every frame from here on steps.
        stepFrames(1);
    }

    void TearDown() override
    {
        // The base tear-down runs while the observer is still set. The observer is cleared
        // afterwards because its lambda holds `this` and must not be called once the fixture is
        // gone.
        test::PhysicsSceneFixture::TearDown();
        PhysicsJoint::setDeletionObserver(nullptr);
    }

    PhysicsBody* box(const Vec2& position)
    {
        // A dynamic body whose place is set through its node; the body itself gets there in the
        // next step. Tests that measure distances at construction step a frame first.
        PhysicsBody* body = PhysicsBody::createBox(Size(10, 10));
        place(body, position);
        return body;
    }

    PhysicsBody* anchor(const Vec2& position)
    {
        // A body without shapes, so a box can be placed right on top of it without colliding, and
        // static, so it stays put under gravity.
        PhysicsBody* body = PhysicsBody::create();
        body->setDynamic(false);
        place(body, position);
        return body;
    }

    // A scene of its own, not the running one, so that the test decides when it goes.
    Scene* ownScene()
    {
        Scene* other = Scene::createWithPhysics();
        // This reference is the one that destroy() gives back; the two calls belong together.
        other->retain();
        return other;
    }

    static Node* placeIn(Scene* other, PhysicsBody* body, const Vec2& position)
    {
        // The node gets its position and its body before it joins the scene, so the body enters
        // that scene's world with its place already known.
        Node* node = Node::create();
        node->setPosition(position);
        node->setPhysicsBody(body);
        other->addChild(node);
        return node;
    }

    static void destroy(Scene* other)
    {
        // The pool goes first: a reference still pending there would keep the scene alive past the
        // release, and the checks after destroy() would run too early.
        PoolManager::getInstance()->getCurrentPool()->clear();
        other->release();
    }

    // Runs on through a whole test, so the checks compare it with the total of deletions so far.
    int deletions = 0;
    // The frame a table row is at, and a value a row keeps between frames.
    int frame = 0;
    double mark = 0;
};

TEST_F(PhysicsJointTest, ANewJointWaitsOutsideAnyWorldListedByBothBodies)
{
    PhysicsBody* a = box(Vec2(0, 0));
    PhysicsBody* b = box(Vec2(100, 0));
    // No addJoint follows in this test, so the checks see the joint's defaults and show that
    // construction alone enters it in both bodies' lists.
    PhysicsJoint* joint = PhysicsJointDistance::construct(a, b, Vec2::ZERO, Vec2::ZERO);
    ASSERT_NE(joint, nullptr);
    EXPECT_FALSE(joint->isEnabled());
    EXPECT_TRUE(joint->isCollisionEnabled());
    EXPECT_EQ(joint->getMaxForce(), PHYSICS_INFINITY);
    EXPECT_EQ(joint->getTag(), 0);
    EXPECT_EQ(joint->getWorld(), nullptr);
    EXPECT_TRUE(listedBy(a, joint) && listedBy(b, joint));

    // Enabling a joint in no world only sets the flag; the same value again changes nothing.
    joint->setEnable(true);
    EXPECT_TRUE(joint->isEnabled());
    stepFrames(2);
    EXPECT_EQ(joint->getWorld(), nullptr);
    EXPECT_TRUE(world->getAllJoints().empty());

    test::LogCapture log;
    // The refused pairs are a missing second body, a missing first body, and one body given twice.
    for (auto [first, second] : {std::pair(a, (PhysicsBody*)nullptr),
                                 std::pair((PhysicsBody*)nullptr, b), std::pair(a, a)})
        EXPECT_EQ(PhysicsJointPin::construct(first, second, Vec2::ZERO), nullptr);
    EXPECT_TRUE(log.contains("PhysicsJoint")) << log.text();
}

TEST_F(PhysicsJointTest, AFixedJointWeldsItsBodiesAtTheAnchor)
{
    PhysicsBody* a = box(Vec2(40, 100));
    PhysicsBody* b = box(Vec2(60, 120));
    stepFrames(1);
    // The anchor is the midpoint of the two bodies, about 14.1 from each. On being taken in, the
    // joint brings both bodies onto it, which is why both are then expected at (50, 110).
    PhysicsJoint* joint = PhysicsJointFixed::construct(a, b, Vec2(50, 110));
    world->addJoint(joint);
    stepFrames(1);
    // Both boxes end up in the same place, so with collisions left on the solver would push them
    // apart against the weld.
    EXPECT_FALSE(joint->isCollisionEnabled());
    for (PhysicsBody* body : {a, b})
        EXPECT_LT(body->getNode()->getPosition().distance(Vec2(50, 110)), 0.1f)
            << "one step under gravity";
    // An assertion that stops the test, because the next lines index both entries. The pivot holds
    // the bodies' positions together and the gear holds their angles.
    ASSERT_EQ(joint->getConstraints().size(), 2u);
    EXPECT_EQ(ChipmunkAdapter::constraintKind(joint->getConstraints()[0]), Kind::PIVOT);
    EXPECT_EQ(ChipmunkAdapter::constraintKind(joint->getConstraints()[1]), Kind::GEAR);
    stepFrames(60);
    EXPECT_LT(a->getPosition().distance(b->getPosition()), 0.5f);
    EXPECT_NEAR(ChipmunkAdapter::angle(a->getCPBody()), ChipmunkAdapter::angle(b->getCPBody()),
                0.01);
    EXPECT_LT(a->getPosition().y, 100) << "both fell together";
}

TEST_F(PhysicsJointTest, JointsMeasureTheirBodiesWhenTakenIn)
{
    PhysicsBody* a = box(Vec2(0, 0));
    PhysicsBody* b = box(Vec2(100, 0));
    PhysicsBody* c = box(Vec2(30, 40));
    world->setGravity(Vec2::ZERO);
    // Puts the bodies in place, so the limits constructed below already find the distance of 100.
    stepFrames(1);

    PhysicsJointLimit* limit = PhysicsJointLimit::construct(a, b, Vec2::ZERO, Vec2::ZERO);
    EXPECT_EQ(limit->getMin(), 0);
    EXPECT_NEAR(limit->getMax(), 100, 1e-3);
    // The anchor (10, 0) on the first body lies ten nearer to the second, so the measured distance
    // is 100 - 10 = 90.
    PhysicsJointLimit* shorter = PhysicsJointLimit::construct(a, b, Vec2(10, 0), Vec2::ZERO);
    EXPECT_NEAR(shorter->getMax(), 90, 1e-3);
    PhysicsJointRotaryLimit* rotary = PhysicsJointRotaryLimit::construct(a, b);
    EXPECT_EQ(rotary->getMin(), 0);
    EXPECT_EQ(rotary->getMax(), 0);

    PhysicsJointSpring* spring = PhysicsJointSpring::construct(a, c, Vec2::ZERO, Vec2::ZERO, 10, 1);
    world->addJoint(spring);
    stepFrames(1);
    // The offset (30, 40) has length 50. The rest length was never given, so the joint has to
    // measure it.
    EXPECT_NEAR(spring->getRestLength(), 50, 1e-3);
}

// Bodies placed in the frame their limit joint is made have not reached their places yet.
TEST_F(PhysicsJointTest, ALimitJointMadeWithItsBodiesMeasuresThemWhenTakenIn)
{
    world->setGravity(Vec2::ZERO);
    PhysicsBody* a = box(Vec2(0, 0));
    PhysicsBody* b = box(Vec2(100, 0));
    // No frame runs between placing the bodies and this call, so the right maximum can come only
    // from a later measurement.
    PhysicsJointLimit* limit = PhysicsJointLimit::construct(a, b, Vec2::ZERO, Vec2::ZERO);
    world->addJoint(limit);
    stepFrames(1);
    EXPECT_NEAR(limit->getMax(), 100, 0.01);
    // A maximum that was too small would draw the bodies together over these frames; without
    // gravity nothing else moves them.
    stepFrames(30);
    EXPECT_NEAR(a->getPosition().distance(b->getPosition()), 100, 0.01);

    // A range that is given must not be measured over: the bodies are 100 apart, yet 20 to 60
    // stays.
    PhysicsJointLimit* fixedRange =
        PhysicsJointLimit::construct(a, b, Vec2::ZERO, Vec2::ZERO, 20, 60);
    world->addJoint(fixedRange);
    stepFrames(1);
    EXPECT_EQ(fixedRange->getMin(), 20);
    EXPECT_EQ(fixedRange->getMax(), 60);
}

TEST_F(PhysicsJointTest, MaxForceAndErrorBiasReachEveryConstraint)
{
    PhysicsBody* a = box(Vec2(0, 0));
    PhysicsBody* b = box(Vec2(100, 0));
    PhysicsJoint* joint = PhysicsJointFixed::construct(a, b, Vec2(50, 0));
    // Set while there are no constraints yet, so the value has to be kept and handed to both when
    // they are made. The second call, with 700, must reach the live constraints without a step.
    joint->setMaxForce(500);
    world->addJoint(joint);
    stepFrames(1);
    ASSERT_EQ(joint->getConstraints().size(), 2u);
    for (cpConstraint* constraint : joint->getConstraints())
    {
        EXPECT_EQ(ChipmunkAdapter::maxForce(constraint), 500);
        // The tolerance is about one part in a hundred million of the value, so even a slightly
        // different bias fails.
        EXPECT_NEAR(ChipmunkAdapter::errorBias(constraint), 5.8228590e-5, 5e-13);
    }
    joint->setMaxForce(700);
    for (cpConstraint* constraint : joint->getConstraints())
        EXPECT_EQ(ChipmunkAdapter::maxForce(constraint), 700);
}

TEST_F(PhysicsJointTest, AWaitingJointIsOnlyCancelledWithoutDestroy)
{
    PhysicsBody* a = box(Vec2(0, 0));
    PhysicsBody* b = box(Vec2(100, 0));
    PhysicsJoint* joint = PhysicsJointDistance::construct(a, b, Vec2::ZERO, Vec2::ZERO);
    world->addJoint(joint);
    // Leaves out the second argument, which asks for the joint to be destroyed. The joint is still
    // queued at this point, and the next step takes it in all the same.
    world->removeJoint(joint);
    stepFrames(1);
    EXPECT_EQ(joint->getWorld(), world) << "destroy does not reach a joint that never entered";
    EXPECT_EQ(deletions, 0);

    PhysicsJoint* cancelled = PhysicsJointDistance::construct(a, b, Vec2::ZERO, Vec2::ZERO);
    world->addJoint(cancelled);
    world->removeJoint(cancelled, false);
    stepFrames(1);
    EXPECT_EQ(cancelled->getWorld(), nullptr);
    // The one joint counted is the first; the cancelled one never arrived.
    EXPECT_EQ(world->getAllJoints().size(), 1u);
}

// Enabling a joint the world just took in asked it to add the joint a second time.
TEST_F(PhysicsJointTest, ADyingSceneDeletesEachJointOnceAndReleasesItsBodies)
{
    Scene* other = ownScene();
    PhysicsWorld* otherWorld = other->getPhysicsWorld();
    PhysicsBody* a = PhysicsBody::createBox(Size(10, 10));
    PhysicsBody* b = PhysicsBody::createBox(Size(10, 10));
    // Keeps the body alive past the scene's end, so that its reference count and joint list can be
    // read afterwards.
    a->retain();
    placeIn(other, a, Vec2(0, 0));
    placeIn(other, b, Vec2(50, 0));
    PhysicsJoint* enabledTwice = PhysicsJointDistance::construct(a, b, Vec2::ZERO, Vec2::ZERO);
    otherWorld->addJoint(enabledTwice);
    otherWorld->addJoint(PhysicsJointGear::construct(a, b, 0, 1));
    // The scene is not the running one, so stepFrames does not drive it and its world is stepped
    // by hand. This first update takes both joints in.
    otherWorld->update(1.0f / 60);
    enabledTwice->setEnable(true);
    otherWorld->update(1.0f / 60);
    // A joint added a second time would make this three, and the dying world would then meet it
    // twice.
    EXPECT_EQ(otherWorld->getAllJoints().size(), 2u);
    destroy(other);
    // One deletion for each of the two joints, although each is listed by both bodies and by the
    // world.
    EXPECT_EQ(deletions, 2);
    EXPECT_EQ(a->getReferenceCount(), 1u) << "only the test's own reference is left";
    EXPECT_TRUE(a->getJoints().empty());
    a->release();
}

TEST_F(PhysicsJointTest, RemovingABodyDeletesItsWaitingJoints)
{
    PhysicsBody* a = PhysicsBody::createBox(Size(10, 10));
    PhysicsBody* b = box(Vec2(100, 0));
    Node* node = Node::create();
    node->setPhysicsBody(a);
    // Held by the test, so that the node, and the body with it, goes at the release below and not
    // at some later frame.
    node->retain();
    scene->addChild(node);
    PhysicsJoint* joint = PhysicsJointDistance::construct(a, b, Vec2::ZERO, Vec2::ZERO);
    world->addJoint(joint);
    // Empties the pool while the joint is still waiting and no step has run. The node is then held
    // by the scene and the test alone, and the two calls that follow drop both references.
    PoolManager::getInstance()->getCurrentPool()->clear();
    node->removeFromParent();
    node->release();
    EXPECT_EQ(deletions, 1);
    EXPECT_TRUE(b->getJoints().empty());
    // These steps would handle the deleted joint if the world still had it in its queue.
    stepFrames(5);
    EXPECT_TRUE(world->getAllJoints().empty());
}

// Removed without being deleted, a joint stays with its bodies, which delete it when they go.
TEST_F(PhysicsJointTest, AJointSetAsideStaysWithItsBodiesAndMayComeBack)
{
    world->setGravity(Vec2::ZERO);
    PhysicsBody* fixed = anchor(Vec2(0, 0));
    PhysicsBody* ball = box(Vec2(50, 0));
    PhysicsJoint* joint = PhysicsJointDistance::construct(fixed, ball, Vec2::ZERO, Vec2::ZERO);
    world->addJoint(joint);
    joint->setEnable(true);
    stepFrames(1);
    // Takes the joint out of the world within the call, but deletes nothing and leaves both bodies
    // listing it.
    joint->setEnable(false);
    EXPECT_EQ(joint->getWorld(), nullptr);
    EXPECT_TRUE(listedBy(fixed, joint) && listedBy(ball, joint));
    ball->setVelocity(Vec2(30, 0));
    stepFrames(30);
    // Thirty frames at 30 per second cover 15, so a free ball gets from 50 to about 65.
    EXPECT_GT(ball->getPosition().x, 60) << "free while set aside";
    joint->setEnable(true);
    stepFrames(1);
    EXPECT_EQ(joint->getWorld(), world);
    EXPECT_EQ(world->getAllJoints().size(), 1u);
    // Pushes outwards again from beyond the joint's length. Ending near 50 shows that the joint
    // kept its first distance and did not measure the ball's new one.
    ball->setVelocity(Vec2(30, 0));
    stepFrames(30);
    EXPECT_NEAR(ball->getPosition().length(), 50, 0.5f) << "holds again";

    // Takes the joint out of the world without deleting it; the count must stay at 0 until the
    // bodies go.
    joint->removeFormWorld();
    stepFrames(1);
    EXPECT_EQ(deletions, 0);
    for (PhysicsBody* body : {fixed, ball})
        body->getNode()->removeFromParent();
    PoolManager::getInstance()->getCurrentPool()->clear();
    // Both bodies list the joint, yet the first to go has to unlist it from the other, or it would
    // be deleted twice.
    EXPECT_EQ(deletions, 1);
}

// A set of constraints made by hand after the take-in never entered the space.
TEST_F(PhysicsJointTest, RemovingAJointLeavesConstraintsTheSpaceNeverHeld)
{
    PhysicsBody* a = box(Vec2(0, 0));
    PhysicsBody* b = box(Vec2(100, 0));
    PhysicsJoint* joint = PhysicsJointDistance::construct(a, b, Vec2::ZERO, Vec2::ZERO);
    world->addJoint(joint);
    stepFrames(1);
    // Adds a second constraint beside the one the space holds. Removal then has to tell the two
    // apart, taking only the first out of the space while the joint disposes of both.
    EXPECT_TRUE(joint->createConstraints());
    EXPECT_EQ(joint->getConstraints().size(), 2u);
    world->removeJoint(joint);
    // Unlike a joint that is still waiting, one that has entered is deleted within the removing
    // call.
    EXPECT_EQ(deletions, 1);
    stepFrames(2);
}

// The library stops the process on a constraint its solver cannot move.
TEST_F(PhysicsJointTest, JointsBetweenBodiesThatCannotMoveWaitOutsideTheSpace)
{
    PhysicsBody* edgeA = PhysicsBody::createEdgeSegment(Vec2(-10, 0), Vec2(10, 0));
    PhysicsBody* edgeB = PhysicsBody::createEdgeSegment(Vec2(-10, 0), Vec2(10, 0));
    place(edgeA, Vec2(0, 0));
    place(edgeB, Vec2(50, 0));
    // Neither edge can be moved by a solver, so the pin has nothing to act on and must be kept
    // out.
    world->addJoint(PhysicsJointPin::construct(edgeA, edgeB, Vec2(25, 0)));

    // A gear to a body that cannot turn, while it cannot either.
    PhysicsBody* wheel = PhysicsBody::createCircle(10);
    // With gravity off, the gear is the only thing that could change the wheel's motion.
    wheel->setGravityEnable(false);
    place(wheel, Vec2(100, 100));
    wheel->setRotationEnable(false);
    world->addJoint(PhysicsJointGear::construct(edgeA, wheel, 0, 1));
    {
        // The braces end this capture before the next one opens, so the text searched for later
        // comes from the later frames alone.
        test::LogCapture log;
        stepFrames(60);
        EXPECT_TRUE(log.contains("cannot move")) << log.text();
    }
    wheel->setAngularVelocity(2);
    stepFrames(10);
    // Compared exactly: a gear at work in the space would already have slowed the wheel.
    EXPECT_EQ(wheel->getAngularVelocity(), 2) << "nothing holds the wheel";

    // Free to turn again, the wheel is geared to the edge, which does not turn.
    wheel->setRotationEnable(true);
    test::LogCapture log;
    stepFrames(30);
    EXPECT_TRUE(log.contains("again")) << log.text();
    // Ten frames at 2 radians per second amount to a turn of about 0.33. An angle near 0 shows
    // that the gear undid it and did not just stop the wheel.
    EXPECT_NEAR(ChipmunkAdapter::angle(wheel->getCPBody()), 0, 0.02)
        << "the gear turns it back in step";
    EXPECT_LT(std::abs(wheel->getAngularVelocity()), 0.1);
}

// Gravity (0, -98): each kind holds its invariant over its run.
TEST_F(PhysicsJointTest, EachKindHolds)
{
    // A row's `build` runs once in a fresh world, and the check it returns keeps the bodies by
    // value, because the builder's locals are gone when the check is called.
    struct Case
    {
        const char* name;
        // Makes the bodies and the joint; returns a check run after every frame.
        std::function<std::function<void()>()> build;
        // `frame` runs from 1 to frames - 1. Checks made at the end compare it with that last
        // value, 119 here, so a changed length needs its check changed too, or the check is never
        // made.
        int frames = 120;
    };
    const float pi = float(M_PI);
    const Case cases[] = {
        {"pin",
         [this]() -> std::function<void()> {
             PhysicsBody* fixed = anchor(Vec2(100, 100));
             PhysicsBody* held = box(Vec2(120, 100));
             world->addJoint(PhysicsJointPin::construct(fixed, held, Vec2(100, 100)));
             return [held] {
                 // The pin lies 20 to the left of the box's centre, so the local point (-20, 0)
                 // has to stay on (100, 100) however the box swings.
                 EXPECT_LT(held->local2World(Vec2(-20, 0)).distance(Vec2(100, 100)), 0.5f);
             };
         }},
        {"distance",
         [this]() -> std::function<void()> {
             PhysicsBody* fixed = anchor(Vec2(100, 100));
             PhysicsBody* ball = box(Vec2(150, 100));
             world->addJoint(PhysicsJointDistance::construct(fixed, ball, Vec2::ZERO, Vec2::ZERO));
             return [ball] { EXPECT_NEAR(ball->getPosition().distance(Vec2(100, 100)), 50, 0.5f); };
         }},
        {"limit, hanging at its maximum",
         [this]() -> std::function<void()> {
             PhysicsBody* fixed = anchor(Vec2(100, 100));
             // Starts 30 below the anchor, inside the range of 20 to 60, so the ball first falls
             // freely and is then caught at 60.
             PhysicsBody* ball = box(Vec2(100, 70));
             world->addJoint(
                 PhysicsJointLimit::construct(fixed, ball, Vec2::ZERO, Vec2::ZERO, 20, 60));
             return [ball, this] {
                 if (frame == 119)
                     EXPECT_NEAR(ball->getPosition().distance(Vec2(100, 100)), 60, 0.5f);
             };
         }},
        {"spring, resting at its length stretched by m g / k",
         [this]() -> std::function<void()> {
             PhysicsBody* fixed = anchor(Vec2(100, 100));
             PhysicsBody* ball = box(Vec2(100, 50));
             // The stretch is m g / k = 1 x 98 / 100 = 0.98. The rest length is the measured 50,
             // which gives 50.98. The mass is set because the result depends on it.
             ball->setMass(1);
             world->addJoint(
                 PhysicsJointSpring::construct(fixed, ball, Vec2::ZERO, Vec2::ZERO, 100, 10));
             return [ball, this] {
                 if (frame == 599)
                     EXPECT_NEAR(ball->getPosition().distance(Vec2(100, 100)), 50.98f, 0.1f);
             };
         },
         600},
        {"groove",
         [this]() -> std::function<void()> {
             PhysicsBody* fixed = anchor(Vec2(100, 100));
             PhysicsBody* held = box(Vec2(110, 100));
             // At 40 per second the box would go from 110 to about 190 in two seconds. The groove
             // runs from 50 to 150, so its far end is put to the test as well as its height.
             held->setVelocity(Vec2(40, 0));
             world->addJoint(
                 PhysicsJointGroove::construct(fixed, held, Vec2(-50, 0), Vec2(50, 0), Vec2::ZERO));
             return [held] {
                 const Vec2 at = held->getPosition();
                 EXPECT_NEAR(at.y, 100, 0.5f);
                 EXPECT_TRUE(at.x > 49.5f && at.x < 150.5f) << at.x;
             };
         }},
        {"rotary spring, turning back to rest",
         [this]() -> std::function<void()> {
             PhysicsBody* fixed = anchor(Vec2(100, 100));
             PhysicsBody* wheel = box(Vec2(100, 100));
             wheel->setGravityEnable(false);
             world->addJoint(PhysicsJointRotarySpring::construct(fixed, wheel, 5000, 500));
             return [wheel, this] {
                 // The push waits for the first checked frame, when the body and its joint are
                 // already in the world.
                 if (frame == 1)
                     wheel->setAngularVelocity(3);
                 if (frame == 299)
                     EXPECT_NEAR(ChipmunkAdapter::angle(wheel->getCPBody()), 0, M_PI / 180);
             };
         },
         300},
        {"rotary limit",
         [this]() -> std::function<void()> {
             PhysicsBody* fixed = anchor(Vec2(100, 100));
             PhysicsBody* wheel = box(Vec2(100, 100));
             wheel->setGravityEnable(false);
             world->addJoint(PhysicsJointRotaryLimit::construct(fixed, wheel, -0.5f, 0.5f));
             return [wheel, this] {
                 if (frame == 1)
                     wheel->setAngularVelocity(5);
                 // The limit is 0.5 and the rest is slack for the solver. Unhindered, 5 radians
                 // per second would turn the wheel by about 10 in the run.
                 EXPECT_LE(std::abs(ChipmunkAdapter::angle(wheel->getCPBody())), 0.52);
             };
         }},
        {"ratchet",
         [this, pi]() -> std::function<void()> {
             PhysicsBody* fixed = anchor(Vec2(100, 100));
             PhysicsBody* wheel = box(Vec2(100, 100));
             wheel->setGravityEnable(false);
             world->addJoint(PhysicsJointRatchet::construct(fixed, wheel, 0, pi / 2));
             return [wheel, this, pi] {
                 const double angle = ChipmunkAdapter::angle(wheel->getCPBody());
                 // The speed is renewed after each of the first 59 checked frames, so by frame 60
                 // the wheel has turned about 59 x 5 / 60 = 4.9, above the 4 asked for.
                 if (frame < 60)
                 {
                     wheel->setAngularVelocity(5);
                     return;
                 }
                 if (frame == 60)
                 {
                     EXPECT_GT(angle, 4) << "turns freely one way";
                     // Set before the comparison below first uses it: the field keeps its value
                     // between rows, and the earlier frames return before reaching that line.
                     mark = angle;
                 }
                 EXPECT_GE(angle, mark - (pi / 2 + 0.05)) << "and back by one step at most";
                 // Turned back only after the mark is taken. From then on the wheel may lose at
                 // most one step of pi / 2, plus 0.05 of slack.
                 if (frame == 60)
                     wheel->setAngularVelocity(-5);
             };
         }},
        {"gear",
         [this]() -> std::function<void()> {
             PhysicsBody* a = box(Vec2(100, 100));
             PhysicsBody* b = box(Vec2(200, 100));
             for (PhysicsBody* body : {a, b})
                 body->setGravityEnable(false);
             world->addJoint(PhysicsJointGear::construct(a, b, 0, 2));
             return [a, b, this] {
                 // Only one of the two is pushed, so the other's turn has to come through the
                 // gear. With ratio 2 the first turns twice as far as the second.
                 if (frame == 1)
                     a->setAngularVelocity(2);
                 const double turnA = ChipmunkAdapter::angle(a->getCPBody());
                 const double turnB = ChipmunkAdapter::angle(b->getCPBody());
                 if (frame == 119)
                     EXPECT_NEAR(turnA, 2 * turnB, 0.02 * std::abs(turnA));
             };
         }},
        {"motor",
         [this]() -> std::function<void()> {
             PhysicsBody* a = box(Vec2(100, 100));
             PhysicsBody* b = box(Vec2(200, 100));
             for (PhysicsBody* body : {a, b})
                 body->setGravityEnable(false);
             world->addJoint(PhysicsJointMotor::construct(a, b, 3));
             return [a, b, this] {
                 // The motor sets the difference of the two speeds, not either speed by itself.
                 // The absolute value leaves open which body turns which way.
                 if (frame == 119)
                     EXPECT_NEAR(std::abs(a->getAngularVelocity() - b->getAngularVelocity()), 3,
                                 0.03);
             };
         }},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        restart();
        std::function<void()> check = row.build();
        // Takes the joint in before the checks begin, so none of them sees a world the joint has
        // not entered.
        stepFrames(1);
        for (frame = 1; frame < row.frames; ++frame)
        {
            stepFrames(1);
            check();
        }
    }
}

} // namespace kite::physics_joint_test

namespace kite::physics_joint_test {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

bool finite(const Vec2& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}

// The library ended the process on a value it divides by or integrates that is not finite or not in
// range, on a groove of no length, and on anchors so far out that its solver lost every digit.
TEST_F(PhysicsJointTest, EveryKindRefusesAtConstructionWhatTheLibraryCannotSolve)
{
    PhysicsBody* a = box(Vec2(0, 0));
    PhysicsBody* b = box(Vec2(100, 0));
    const float inf = PHYSICS_INFINITY;
    const Vec2 nowhere(kNaN, 0);
    // Finite, but too far out for an anchor: this covers the range check apart from the checks for
    // NaN and infinity.
    const Vec2 outOfReach(0, 2e6f);
    const struct
    {
        // Also the start of the expected log line, so it must match the class name the refusal
        // prints.
        const char* kind;
        // Captures by reference and is called in the loop below, while the bodies and points are
        // still in scope.
        std::function<PhysicsJoint*()> make;
    } cases[] = {
        {"PhysicsJointPin", [&] { return PhysicsJointPin::construct(a, b, nowhere); }},
        {"PhysicsJointPin",
         [&] { return PhysicsJointPin::construct(a, b, Vec2::ZERO, outOfReach); }},
        {"PhysicsJointFixed", [&] { return PhysicsJointFixed::construct(a, b, Vec2(inf, 0)); }},
        {"PhysicsJointDistance",
         [&] { return PhysicsJointDistance::construct(a, b, Vec2(0, -inf), Vec2::ZERO); }},
        {"PhysicsJointLimit",
         [&] { return PhysicsJointLimit::construct(a, b, Vec2::ZERO, Vec2::ZERO, -1, 10); }},
        {"PhysicsJointLimit",
         [&] { return PhysicsJointLimit::construct(a, b, Vec2::ZERO, Vec2::ZERO, 0, kNaN); }},
        {"PhysicsJointLimit",
         [&] { return PhysicsJointLimit::construct(a, b, outOfReach, Vec2::ZERO); }},
        {"PhysicsJointSpring",
         [&] { return PhysicsJointSpring::construct(a, b, Vec2::ZERO, Vec2::ZERO, -1, 1); }},
        {"PhysicsJointSpring",
         [&] { return PhysicsJointSpring::construct(a, b, Vec2::ZERO, Vec2::ZERO, 1, inf); }},
        {"PhysicsJointSpring",
         [&] { return PhysicsJointSpring::construct(a, b, nowhere, Vec2::ZERO, 1, 1); }},
        {"PhysicsJointGroove",
         [&] { return PhysicsJointGroove::construct(a, b, Vec2(5, 5), Vec2(5, 5), Vec2::ZERO); }},
        {"PhysicsJointGroove",
         [&] { return PhysicsJointGroove::construct(a, b, Vec2::ZERO, outOfReach, Vec2::ZERO); }},
        {"PhysicsJointGroove",
         [&] { return PhysicsJointGroove::construct(a, b, Vec2::ZERO, Vec2(10, 0), nowhere); }},
        {"PhysicsJointRotarySpring",
         [&] { return PhysicsJointRotarySpring::construct(a, b, kNaN, 1); }},
        {"PhysicsJointRotarySpring",
         [&] { return PhysicsJointRotarySpring::construct(a, b, 1, -1); }},
        {"PhysicsJointRotaryLimit",
         [&] { return PhysicsJointRotaryLimit::construct(a, b, -inf, 1); }},
        {"PhysicsJointRotaryLimit",
         [&] { return PhysicsJointRotaryLimit::construct(a, b, 0, kNaN); }},
        {"PhysicsJointRatchet", [&] { return PhysicsJointRatchet::construct(a, b, 0, 0); }},
        {"PhysicsJointRatchet", [&] { return PhysicsJointRatchet::construct(a, b, inf, 1); }},
        {"PhysicsJointGear", [&] { return PhysicsJointGear::construct(a, b, 0, 0); }},
        {"PhysicsJointGear", [&] { return PhysicsJointGear::construct(a, b, -inf, 1); }},
        {"PhysicsJointMotor", [&] { return PhysicsJointMotor::construct(a, b, kNaN); }},
    };
    for (const auto& row : cases)
    {
        // A new capture for each row, so that one row's message cannot pass for the next one's.
        test::LogCapture log;
        EXPECT_EQ(row.make(), nullptr) << row.kind;
        EXPECT_TRUE(log.contains(std::string(row.kind) + ": refused")) << log.text();
    }
    // A refused joint must not have been entered in a body's list, where it would be left as a
    // pointer to nothing.
    EXPECT_TRUE(a->getJoints().empty() && b->getJoints().empty());
}

// How a setter of a joint is called with a value, and what it answers afterwards.
struct Setter
{
    // The two functions hide which class the joint is, so setters of all kinds fit in one table
    // and one loop.
    std::string name;
    std::function<void(float)> set;
    std::function<float()> get;
    std::vector<float> refused;
};

// A number setter refuses NaN and the infinities, and `alsoRefused`.
template <class Joint>
Setter numberSetter(const char* name, Joint* joint, void (Joint::*set)(float),
                    float (Joint::*get)() const, std::vector<float> alsoRefused = {})
{
    // The list is passed by value and can be extended in place: {-1} becomes {-1, NaN, infinity,
    // -infinity}.
    alsoRefused.insert(alsoRefused.end(), {kNaN, PHYSICS_INFINITY, -PHYSICS_INFINITY});
    // The lambdas copy the joint pointer and the member pointers, because they are called long
    // after these parameters have ended.
    return {name, [=](float v) { (joint->*set)(v); }, [=] { return (joint->*get)(); }, alsoRefused};
}

// A point setter, given (v, 0), refuses NaN, the infinities and a point out of reach.
template <class Joint>
Setter pointSetter(const char* name, Joint* joint, void (Joint::*set)(const Vec2&),
                   Vec2 (Joint::*get)() const)
{
    return {name,
            [=](float v) { (joint->*set)(Vec2(v, 0)); },
            [=] { return (joint->*get)().x; },
            {kNaN, PHYSICS_INFINITY, -PHYSICS_INFINITY, 2e6f}};
}

// A setter refuses what its constructor refuses and keeps the value it had; the joints hold on.
TEST_F(PhysicsJointTest, EveryKindsSettersRefuseWhatTheLibraryCannotSolve)
{
    world->setGravity(Vec2::ZERO);
    PhysicsBody* a = box(Vec2(0, 0));
    // The distance of 40 lies within the limit's 10 to 50 and is what the distance joint takes on,
    // so the joints start out in agreement.
    PhysicsBody* b = box(Vec2(40, 0));
    auto* distance = PhysicsJointDistance::construct(a, b, Vec2::ZERO, Vec2::ZERO);
    auto* limit = PhysicsJointLimit::construct(a, b, Vec2::ZERO, Vec2::ZERO, 10, 50);
    auto* spring = PhysicsJointSpring::construct(a, b, Vec2::ZERO, Vec2::ZERO, 10, 1);
    auto* groove = PhysicsJointGroove::construct(a, b, Vec2(-20, 0), Vec2(20, 0), Vec2::ZERO);
    auto* rotarySpring = PhysicsJointRotarySpring::construct(a, b, 10, 1);
    auto* rotaryLimit = PhysicsJointRotaryLimit::construct(a, b, -1, 1);
    auto* ratchet = PhysicsJointRatchet::construct(a, b, 0, 0.5f);
    auto* gear = PhysicsJointGear::construct(a, b, 0, 2);
    auto* motor = PhysicsJointMotor::construct(a, b, 1);
    // The list's type is written out because the pointers are of nine different classes and no
    // common type would be deduced.
    for (PhysicsJoint* joint : std::initializer_list<PhysicsJoint*>{
             distance, limit, spring, groove, rotarySpring, rotaryLimit, ratchet, gear, motor})
        world->addJoint(joint);
    // From here on the setters work on joints that have been taken in, not on waiting ones.
    stepFrames(1);

    using Distance = PhysicsJointDistance;
    using Limit = PhysicsJointLimit;
    using Spring = PhysicsJointSpring;
    using Groove = PhysicsJointGroove;
    using RotarySpring = PhysicsJointRotarySpring;
    using RotaryLimit = PhysicsJointRotaryLimit;
    using Ratchet = PhysicsJointRatchet;
    using Gear = PhysicsJointGear;
    const Setter setters[] = {
        numberSetter("distance", distance, &Distance::setDistance, &Distance::getDistance, {-1}),
        numberSetter("limit min", limit, &Limit::setMin, &Limit::getMin, {-1}),
        numberSetter("limit max", limit, &Limit::setMax, &Limit::getMax, {-1}),
        pointSetter("limit anchor 1", limit, &Limit::setAnchr1, &Limit::getAnchr1),
        pointSetter("limit anchor 2", limit, &Limit::setAnchr2, &Limit::getAnchr2),
        numberSetter("spring length", spring, &Spring::setRestLength, &Spring::getRestLength, {-1}),
        numberSetter("spring stiffness", spring, &Spring::setStiffness, &Spring::getStiffness,
                     {-1}),
        numberSetter("spring damping", spring, &Spring::setDamping, &Spring::getDamping, {-1}),
        pointSetter("spring anchor 1", spring, &Spring::setAnchr1, &Spring::getAnchr1),
        pointSetter("spring anchor 2", spring, &Spring::setAnchr2, &Spring::getAnchr2),
        pointSetter("groove end A", groove, &Groove::setGrooveA, &Groove::getGrooveA),
        pointSetter("groove end B", groove, &Groove::setGrooveB, &Groove::getGrooveB),
        pointSetter("groove anchor", groove, &Groove::setAnchr2, &Groove::getAnchr2),
        numberSetter("rotary spring angle", rotarySpring, &RotarySpring::setRestAngle,
                     &RotarySpring::getRestAngle),
        numberSetter("rotary spring stiffness", rotarySpring, &RotarySpring::setStiffness,
                     &RotarySpring::getStiffness, {-1}),
        numberSetter("rotary spring damping", rotarySpring, &RotarySpring::setDamping,
                     &RotarySpring::getDamping, {-1}),
        numberSetter("rotary limit min", rotaryLimit, &RotaryLimit::setMin, &RotaryLimit::getMin),
        numberSetter("rotary limit max", rotaryLimit, &RotaryLimit::setMax, &RotaryLimit::getMax),
        numberSetter("ratchet angle", ratchet, &Ratchet::setAngle, &Ratchet::getAngle),
        numberSetter("ratchet phase", ratchet, &Ratchet::setPhase, &Ratchet::getPhase),
        numberSetter("ratchet step", ratchet, &Ratchet::setRatchet, &Ratchet::getRatchet, {0}),
        numberSetter("gear phase", gear, &Gear::setPhase, &Gear::getPhase),
        numberSetter("gear ratio", gear, &Gear::setRatio, &Gear::getRatio, {0}),
        numberSetter("motor rate", motor, &PhysicsJointMotor::setRate, &PhysicsJointMotor::getRate),
    };
    for (const Setter& setter : setters)
    {
        // Read once, before any refused value is tried. A NaN that got through would fail the
        // comparison too, since NaN equals nothing, itself included.
        const float before = setter.get();
        for (float value : setter.refused)
        {
            test::LogCapture log;
            setter.set(value);
            EXPECT_EQ(setter.get(), before) << setter.name << " " << value;
            EXPECT_TRUE(log.contains("refused")) << setter.name << " " << value;
        }
    }
    // Nor may a groove's end meet the other.
    test::LogCapture log;
    // (20, 0) is a valid point by itself; it is refused because both ends would coincide. The
    // earlier end (-20, 0) has to stay.
    groove->setGrooveA(groove->getGrooveB());
    EXPECT_EQ(groove->getGrooveA(), Vec2(-20, 0));
    EXPECT_TRUE(log.contains("no length")) << log.text();

    stepFrames(120);
    // Nine joints pull on one pair of bodies with different aims, so no particular motion is
    // expected, only that every value stays finite.
    for (PhysicsBody* body : {a, b})
        EXPECT_TRUE(finite(body->getPosition()) && finite(body->getVelocity()));
    EXPECT_EQ(world->getAllJoints().size(), 9u);
}

// A joint reached the library with a body outside the world's space, which the library then kept
// in its bookkeeping of the bodies that touch, and ended the process once that went stale. Such a
// joint waits outside the space until both its bodies are in: the ball it ties flies on untouched.
TEST_F(PhysicsJointTest, AJointWithABodyOutsideTheSpaceWaitsOutsideIt)
{
    // Made once for all rows and destroyed at the very end, because restart() does not reach it
    // and one row places its body there.
    Scene* other = ownScene();
    const struct
    {
        const char* name;
        std::function<PhysicsBody*()> outsider;
    } cases[] = {
        {"disabled",
         [this] {
             PhysicsBody* body = anchor(Vec2(100, 100));
             // Lets the body enter the space first, so that disabling it really takes it out.
             stepFrames(1);
             body->setEnable(false);
             return body;
         }},
        {"removed from the world",
         [this] {
             PhysicsBody* body = anchor(Vec2(100, 100));
             stepFrames(1);
             world->removeBody(body);
             return body;
         }},
        {"in no world",
         [] {
             // Held by the test alone: nothing else keeps a body in no world and no node.
             PhysicsBody* body = PhysicsBody::createBox(Size(10, 10));
             body->retain();
             return body;
         }},
        {"in another world",
         [other] {
             PhysicsBody* body = PhysicsBody::createBox(Size(10, 10));
             placeIn(other, body, Vec2(100, 100));
             // This world is not stepped by stepFrames, so its own update brings the body in.
             other->getPhysicsWorld()->update(1.0f / 60);
             return body;
         }},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.name);
        restart();
        world->setGravity(Vec2::ZERO);
        // Resting a body turns on the library's bookkeeping of bodies that touch, for good.
        PhysicsBody* sleeper = box(Vec2(300, 300));
        stepFrames(1);
        sleeper->setResting(true);
        PhysicsBody* ball = box(Vec2(150, 100));
        PhysicsBody* outsider = row.outsider();
        PhysicsJoint* joint =
            PhysicsJointDistance::construct(outsider, ball, Vec2::ZERO, Vec2::ZERO);
        world->addJoint(joint);
        ball->setVelocity(Vec2(30, 0));
        test::LogCapture log;
        stepFrames(120);
        EXPECT_TRUE(log.contains("cannot move")) << log.text();
        // The joint belongs to the world even while its constraint is kept out of the space, which
        // is what lets it enter later.
        EXPECT_EQ(joint->getWorld(), world);
        EXPECT_EQ(ball->getVelocity(), Vec2(30, 0)) << "nothing holds the ball";
        // 120 frames at 30 per second are 60 on from 150. A joint at work would have held the ball
        // 50 from (100, 100).
        EXPECT_NEAR(ball->getPosition().x, 210, 0.1f);
        // The body without a node is the one its row retained, so that reference is given back
        // here. The others are held by their nodes.
        if (!outsider->getNode())
            outsider->release();
    }

    // Enabled again, the anchor holds the ball where it has got to.
    restart();
    world->setGravity(Vec2::ZERO);
    // Uses the builder of the first row, the disabled anchor, so that row has to stay first in the
    // table.
    PhysicsBody* fixed = cases[0].outsider();
    PhysicsBody* ball = box(Vec2(150, 100));
    world->addJoint(PhysicsJointDistance::construct(fixed, ball, Vec2::ZERO, Vec2::ZERO));
    // The joint spends this step waiting because its anchor is out. The capture opens later, so
    // "again" can only come from the anchor's return.
    stepFrames(1);
    fixed->setEnable(true);
    ball->setVelocity(Vec2(30, 0));
    test::LogCapture log;
    stepFrames(60);
    EXPECT_TRUE(log.contains("again")) << log.text();
    // The anchor is back before the ball moves, so the distance held is the 50 they started with.
    EXPECT_NEAR(ball->getPosition().distance(Vec2(100, 100)), 50, 0.5f);
    destroy(other);
}

// Two bodies tied to a third that left the space: the library, keeping the absent body in its
// bookkeeping of which bodies touch, found it stale once one of the two left as well, and ended the
// process.
TEST_F(PhysicsJointTest, BodiesTiedThroughOneOutsideTheSpaceLeaveInAnyOrder)
{
    world->setGravity(Vec2::ZERO);
    PhysicsBody* sleeper = box(Vec2(300, 300));
    PhysicsBody* hub = box(Vec2(100, 100));
    PhysicsBody* first = box(Vec2(150, 100));
    PhysicsBody* second = box(Vec2(50, 100));
    // Both joints run to the hub and none between the outer bodies, so the hub is their one link.
    for (PhysicsBody* spoke : {first, second})
        world->addJoint(PhysicsJointDistance::construct(spoke, hub, Vec2::ZERO, Vec2::ZERO));
    stepFrames(1);
    sleeper->setResting(true);
    // The hub leaves first and then one of the outer two, with steps between, so the space runs in
    // each state before the next change.
    hub->setEnable(false);
    stepFrames(5);
    first->setEnable(false);
    stepFrames(5);
    // Both come back, and then the other outer body leaves while the hub is present, which is the
    // opposite order.
    hub->setEnable(true);
    first->setEnable(true);
    stepFrames(5);
    second->setEnable(false);
    stepFrames(5);
    // Joints whose bodies are disabled still count as the world's, so neither may be lost on the
    // way.
    EXPECT_EQ(world->getAllJoints().size(), 2u);
}

// A joint set aside, whose body then left the world, came back into the world without its body
// when enabled. It now leaves with the body, and stays with its bodies in no world.
TEST_F(PhysicsJointTest, AJointSetAsideLeavesTheWorldWithItsBody)
{
    PhysicsBody* fixed = anchor(Vec2(100, 100));
    PhysicsBody* ball = box(Vec2(150, 100));
    PhysicsJoint* joint = PhysicsJointDistance::construct(fixed, ball, Vec2::ZERO, Vec2::ZERO);
    world->addJoint(joint);
    stepFrames(1);
    // Set aside without being deleted, so the joint is still listed by its bodies when the ball is
    // removed on the next line.
    world->removeJoint(joint, false);
    world->removeBody(ball);
    joint->setEnable(true);
    stepFrames(120);
    // The anchor is still in the world, so one remaining body must not be enough to bring the
    // joint back.
    EXPECT_EQ(joint->getWorld(), nullptr);
    EXPECT_TRUE(world->getAllJoints().empty());
    EXPECT_TRUE(listedBy(fixed, joint) && listedBy(ball, joint));
    EXPECT_EQ(deletions, 0);
}

// A spring far too stiff for its bodies makes them swing wider every step, until the library ended
// the process on a velocity that was no longer finite. The bodies are stopped instead, told once.
TEST_F(PhysicsJointTest, BodiesThatRunAwayAreStoppedWhereTheyAre)
{
    world->setGravity(Vec2::ZERO);
    PhysicsBody* a = box(Vec2(100, 100));
    PhysicsBody* b = box(Vec2(150, 100));
    // The stiffness is finite and not negative, so construction accepts it; the trouble shows only
    // in motion. Zero damping takes no energy out of the swing.
    auto* spring = PhysicsJointSpring::construct(a, b, Vec2::ZERO, Vec2::ZERO, 1e30f, 0);
    // The bodies stand 50 apart, so a length of 10 starts the spring stretched. At its own length
    // it would pull on nothing and no body would run away.
    spring->setRestLength(10);
    world->addJoint(spring);
    test::LogCapture log;
    stepFrames(120);
    for (PhysicsBody* body : {a, b})
    {
        // Position and velocity are both checked, since a velocity that is not finite would spoil
        // the position in the next step.
        EXPECT_TRUE(finite(body->getPosition())) << body->getPosition().x;
        EXPECT_TRUE(finite(body->getVelocity()));
    }
    EXPECT_TRUE(log.contains("stopped a body")) << log.text();
}

} // namespace kite::physics_joint_test
