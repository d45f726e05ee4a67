/*
 * Checks how a physics body turns its settings into the state of the library body beneath it: mass
 * and moment, placement, masks, forces, limits and membership of the space. The tests set
 * something through the body, then read the outcome either from the body or, past it, through
 * ChipmunkAdapter, which tells a value that was only remembered from one that reached the library.
 * Bodies enter the world through the fixture's place, and motion comes from a counted number of
 * steps of a sixtieth of a second, so expected speeds and positions can be worked out by hand.
 */
#include "kite/physics/ChipmunkAdapter.h"
#include "kite/physics/PhysicsShapeBox.h"
#include "kite/physics/PhysicsShapeCircle.h"
#include "tests/scene/physics/PhysicsSceneFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace kite {
namespace {

using PhysicsBodyTest = test::PhysicsSceneFixture;
constexpr float kPi = 3.14159265f;

TEST_F(PhysicsBodyTest, MassAndMomentKeepTheirDefaultsUntilAShapeReplacesThem)
{
    PhysicsBody* body = PhysicsBody::create();
    EXPECT_EQ(body->getMass(), 1.0f);
    EXPECT_EQ(body->getMoment(), 200.0f);

    // Radius 10 at density 1 gives 10 * 10 * pi, about 314.16. The first shape's mass replaces the
    // default 1 instead of being added to it, and removing the last shape brings both defaults
    // back.
    PhysicsShape* circle = body->addShape(PhysicsShapeCircle::create(10, PhysicsMaterial(1, 0, 0)));
    EXPECT_NEAR(body->getMass(), 100 * kPi, 1e-3);
    body->removeShape(circle);
    EXPECT_EQ(body->getMass(), 1.0f);
    EXPECT_EQ(body->getMoment(), 200.0f);
    body->addShape(PhysicsShapeBox::create(Size(2, 2), PhysicsMaterial(1, 0, 0)));
    EXPECT_FLOAT_EQ(body->getMass(), 4.0f);

    // A shape's own change of mass moves the body's: 4 becomes 5.
    body->getFirstShape()->setMass(5);
    EXPECT_FLOAT_EQ(body->getMass(), 5.0f);

    // Zero and negative values are refused, so the 5 that came from the shape survives both
    // rounds.
    for (float refused : {0.0f, -5.0f})
    {
        body->setMass(refused);
        body->setMoment(refused);
    }
    EXPECT_FLOAT_EQ(body->getMass(), 5.0f);

    // An infinite mass cannot be undone by taking a share away: neither removing the infinite
    // shape nor making it weigh 2 gives the body a finite mass again. Only a direct setMass does.
    PhysicsBody* heavy = PhysicsBody::create();
    PhysicsShape* infinite = heavy->addShape(
        PhysicsShapeBox::create(Size(2, 2), PhysicsMaterial(PHYSICS_INFINITY, 0, 0)));
    heavy->removeShape(infinite);
    EXPECT_EQ(heavy->getMass(), PHYSICS_INFINITY);
    heavy->addShape(infinite);
    infinite->setMass(2);
    EXPECT_EQ(heavy->getMass(), PHYSICS_INFINITY);
    heavy->setMass(3);
    EXPECT_EQ(heavy->getMass(), 3.0f);
}

// Rotation is switched off by giving the library body an infinite moment. A moment set meanwhile
// is kept by the body and handed over when rotation is switched on again, so the 50 must not get
// lost.
TEST_F(PhysicsBodyTest, RotationSwitchKeepsTheStoredMoment)
{
    PhysicsBody* body = PhysicsBody::create();
    body->setRotationEnable(false);
    EXPECT_EQ(ChipmunkAdapter::moment(body->getCPBody()), PHYSICS_INFINITY);
    body->setMoment(50);
    body->setRotationEnable(true);
    EXPECT_EQ(ChipmunkAdapter::moment(body->getCPBody()), 50.0f);
}

TEST_F(PhysicsBodyTest, PlacementConvertsDegreesAndOffsets)
{
    PhysicsBody* body = PhysicsBody::create();
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    scene->addChild(parent);
    // The node sits at (10, 0) inside a parent at (100, 100), so the answer has to be the world
    // position (110, 100), not the local one.
    place(body, Vec2(10, 0), parent);
    EXPECT_EQ(body->getPosition(), Vec2(110, 100)) << "before the first push the node answers";
    EXPECT_EQ(PhysicsBody::create()->getPosition(), Vec2::ZERO);

    body->setPosition(Vec2(100, 100));
    // The offset is added on the way to the library and taken off on the way back: 100 + 10 is
    // stored there, and the body still answers 100.
    body->setPositionOffset(Vec2(10, 0));
    EXPECT_EQ(ChipmunkAdapter::position(body->getCPBody()), Vec2(110, 100));
    EXPECT_EQ(body->getPosition(), Vec2(100, 100));

    // Degrees and radians also differ in sign here: 90 degrees become -pi/2 in the library, and
    // pi/2 written straight into the library reads back as -90. The second check shows that
    // getRotation asks the library and not a stored copy.
    body->setRotation(90);
    EXPECT_NEAR(ChipmunkAdapter::angle(body->getCPBody()), -M_PI / 2, 1e-6);
    ChipmunkAdapter::setAngle(body->getCPBody(), M_PI / 2);
    EXPECT_NEAR(body->getRotation(), -90, 1e-4);

    // A rotation offset as small as 0.4 degrees is not passed on, while 0.6 is. The offset is
    // taken off again when reading, so the rotation stays 0.
    body->setRotation(0);
    body->setRotationOffset(0.4f);
    EXPECT_EQ(ChipmunkAdapter::angle(body->getCPBody()), 0.0);
    body->setRotationOffset(0.6f);
    EXPECT_NE(ChipmunkAdapter::angle(body->getCPBody()), 0.0);
    EXPECT_NEAR(body->getRotation(), 0, 1e-4);
}

TEST_F(PhysicsBodyTest, MasksWithoutShapesAndForcesOnEdges)
{
    PhysicsBody* empty = PhysicsBody::create();
    // With no shape to ask, the body answers with every category bit set and no contact test bit.
    EXPECT_EQ(empty->getCategoryBitmask(), -1);
    EXPECT_EQ(empty->getContactTestBitmask(), 0);
    // The second torque replaces the first; if they added up, the library would hold 10.
    empty->applyTorque(5);
    empty->applyTorque(5);
    EXPECT_EQ(ChipmunkAdapter::torque(empty->getCPBody()), 5.0f);

    PhysicsBody* edge = PhysicsBody::createEdgeSegment(Vec2(0, 0), Vec2(10, 0));
    edge->applyForce(Vec2(100, 0));
    EXPECT_EQ(ChipmunkAdapter::force(edge->getCPBody()), Vec2::ZERO);
    edge->applyImpulse(Vec2(100, 0));
    EXPECT_EQ(edge->getVelocity(), Vec2::ZERO);
}

TEST_F(PhysicsBodyTest, GravityDampingAndLimitsShapeTheMotion)
{
    PhysicsBody* floating = PhysicsBody::createBox(Size(4, 4));
    floating->setGravityEnable(false);
    place(floating, Vec2(10, 30));

    // This body and the next have no shapes, so nothing can collide and only damping and the
    // limits act on their speed.
    PhysicsBody* damped = PhysicsBody::create();
    damped->setGravityEnable(false);
    damped->setLinearDamping(0.5f);
    place(damped, Vec2(20, 30));

    PhysicsBody* limited = PhysicsBody::create();
    limited->setVelocityLimit(10);
    limited->setAngularVelocityLimit(1);
    place(limited, Vec2(30, 30));

    stepWorld(1);
    damped->setVelocity(Vec2(100, 0));
    limited->applyImpulse(Vec2(1000, 0));
    limited->setAngularVelocity(50);
    stepWorld(1);
    // Damping takes a linear share for each step: 100 * (1 - 0.5 / 60) is about 99.17.
    EXPECT_NEAR(damped->getVelocity().x, 100 * (1 - 0.5 / 60), 1e-3);
    EXPECT_LE(limited->getVelocity().length(), 10 + 1e-9);
    EXPECT_LE(std::fabs(limited->getAngularVelocity()), 1 + 1e-9);

    // With the two steps above this makes 60, a full second in which gravity would have pulled the
    // box far below 30.
    stepWorld(58);
    EXPECT_FLOAT_EQ(floating->getPosition().y, 30.0f);
}

TEST_F(PhysicsBodyTest, StaticAndInfiniteBodiesHoldWhatFallsOnThem)
{
    PhysicsBody* shelf = PhysicsBody::createBox(Size(40, 4));
    const float mass = shelf->getMass();
    place(shelf, Vec2(20, 10));
    shelf->setDynamic(false);

    PhysicsBody* heavy = PhysicsBody::create(PHYSICS_INFINITY);
    heavy->addShape(PhysicsShapeBox::create(Size(20, 4)));
    place(heavy, Vec2(100, 100));

    PhysicsBody* onShelf = PhysicsBody::createBox(Size(4, 4));
    place(onShelf, Vec2(20, 30));
    PhysicsBody* onHeavy = PhysicsBody::createBox(Size(4, 4));
    place(onHeavy, Vec2(100, 110));

    stepWorld(60);
    // The library moves a body before it updates its speed, so the first step covers no distance.
    // The sum 0 + 1 + ... + 59 is 1770, and 1770 * 98 / 3600 is about 48.18.
    EXPECT_NEAR(heavy->getPosition().y, 100 - 48.18f, 0.05f) << "an infinite mass still falls";
    // The shelf's top is at 10 + 2 and the box is 2 from centre to bottom, hence 14.
    EXPECT_NEAR(onShelf->getPosition().y, 14, 0.2f) << "the box rests on the static shelf";
    EXPECT_GT(onHeavy->getPosition().y, heavy->getPosition().y + 3.5f)
        << "the box does not sink into it";
    EXPECT_NEAR(heavy->getVelocity().y, -98, 0.5f) << "the box does not push it down";

    // The mass measured before the static spell has to come back unchanged.
    shelf->setDynamic(true);
    EXPECT_EQ(shelf->getMass(), mass);
    world->update(1.0f / 60);
    EXPECT_EQ(ChipmunkAdapter::kind(shelf->getCPBody()), ChipmunkAdapter::BodyKind::DYNAMIC);
}

// Made infinitely heavy, a body is the library's kinematic body, which the library stopped: 60
// became 0. Inside a query (or a contact listener) the space is locked, and the change of kind
// ended the process.
TEST_F(PhysicsBodyTest, AMovingBodyMadeInfinitelyHeavyMovesOn)
{
    const PhysicsMaterial infinitelyDense(PHYSICS_INFINITY, 0, 0);
    const struct
    {
        const char* name;
        std::function<void(PhysicsBody*)> makeHeavy;
    } cases[] = {
        {"setMass", [](PhysicsBody* body) { body->setMass(PHYSICS_INFINITY); }},
        {"a shape of infinite density added",
         [&](PhysicsBody* body) {
             body->addShape(PhysicsShapeBox::create(Size(2, 2), infinitelyDense));
         }},
        {"its shape's density made infinite",
         [](PhysicsBody* body) { body->getFirstShape()->setDensity(PHYSICS_INFINITY); }},
        {"setMass while a query holds the space",
         [this](PhysicsBody* body) {
             // The queried point is the centre of the body's own box, so the callback is certain
             // to run.
             world->queryPoint(
                 [body](PhysicsWorld&, PhysicsShape&, void*) {
                     body->setMass(PHYSICS_INFINITY);
                     return false;
                 },
                 body->getPosition(), nullptr);
         }},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.name);
        restart();
        // Without gravity the velocity set below is the only thing that moves the body, and any
        // loss of it shows up in the distance covered.
        world->setGravity(Vec2::ZERO);
        PhysicsBody* body = PhysicsBody::createBox(Size(4, 4));
        place(body, Vec2(100, 100));
        stepWorld(1);
        body->setVelocity(Vec2(60, 0));
        body->setAngularVelocity(2);
        row.makeHeavy(body);
        stepWorld(60);
        EXPECT_EQ(body->getMass(), PHYSICS_INFINITY);
        EXPECT_EQ(ChipmunkAdapter::kind(body->getCPBody()), ChipmunkAdapter::BodyKind::KINEMATIC);
        EXPECT_EQ(body->getVelocity(), Vec2(60, 0));
        EXPECT_FLOAT_EQ(body->getAngularVelocity(), 2);
        EXPECT_NEAR(body->getPosition().x, 160, 0.01f) << "one second at 60";

        // Light again, it keeps going as a dynamic body.
        body->setMass(1);
        // Another second at 60 leads from 160 to 220, which proves that the speed also survives
        // the change back to a dynamic body.
        stepWorld(60);
        EXPECT_EQ(ChipmunkAdapter::kind(body->getCPBody()), ChipmunkAdapter::BodyKind::DYNAMIC);
        EXPECT_NEAR(body->getPosition().x, 220, 0.01f);
    }
}

// The world's list of bodies and the library's space are separate: switching a body off takes it
// out of the space only. A step follows each switch before the result is read.
TEST_F(PhysicsBodyTest, DisabledBodiesStayInTheWorldOutsideTheSpace)
{
    PhysicsBody* body = PhysicsBody::createBox(Size(4, 4));
    place(body, Vec2(10, 10));
    stepWorld(1);
    body->setEnable(false);
    stepWorld(1);
    EXPECT_TRUE(world->getAllBodies().contains(body));
    EXPECT_FALSE(world->isInSpace(body));
    body->setEnable(true);
    stepWorld(1);
    EXPECT_TRUE(world->isInSpace(body));
}

// Putting a body to sleep where the library cannot ended the process; now it is refused aloud.
TEST_F(PhysicsBodyTest, OnlyAnAwakeBodyInASpaceCanRest)
{
    PhysicsBody* alone = PhysicsBody::createBox(Size(4, 4));
    PhysicsBody* pending = PhysicsBody::createBox(Size(4, 4));
    PhysicsBody* disabled = PhysicsBody::createBox(Size(4, 4));
    PhysicsBody* edge = PhysicsBody::createEdgeSegment(Vec2(0, 0), Vec2(10, 0));
    PhysicsBody* awake = PhysicsBody::createBox(Size(4, 4));
    place(disabled, Vec2(10, 40));
    place(edge, Vec2(20, 40));
    place(awake, Vec2(30, 40));
    stepWorld(1);
    disabled->setEnable(false);
    // Placed after the last step, this body is still waiting to enter the space when it is asked
    // to rest.
    place(pending, Vec2(40, 40));

    for (PhysicsBody* refused : {alone, pending, disabled, edge})
    {
        // A new capture in each round makes every refusal leave a message of its own.
        test::LogCapture log;
        refused->setResting(true);
        EXPECT_FALSE(refused->isResting());
        EXPECT_TRUE(log.contains("rest"));
    }
    stepFrames(1);
    awake->setResting(true);
    EXPECT_TRUE(awake->isResting());
    // Exact equality is intended: a resting body is not moved at all, although gravity is on, and
    // it falls again once woken.
    const float y = awake->getPosition().y;
    stepFrames(60);
    EXPECT_EQ(awake->getPosition().y, y);
    awake->setResting(false);
    stepFrames(2);
    EXPECT_LT(awake->getPosition().y, y);
}

} // namespace
} // namespace kite
