/*
 * Tests the physics world itself: when it steps, which bodies it takes, what its queries report
 * and which values it refuses. Bodies are placed through nodes or added directly, and wait as
 * pending until an update or a query brings them into the Chipmunk space. stepWorld() drives the
 * world alone, while stepFrames() runs whole frames and so also carries positions between nodes
 * and bodies. Expected numbers follow from gravity 98 and steps of 1/60 s.
 */
#include "kite/physics/ChipmunkAdapter.h"
#include "kite/physics/PhysicsShapeBox.h"
#include "kite/physics/PhysicsShapeCircle.h"
#include "kite/runtime/Rect.h"
#include "kite/events/Scheduler.h"
#include "tests/scene/physics/PhysicsSceneFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <limits>
#include <vector>

namespace kite {
namespace {

using PhysicsWorldTest = test::PhysicsSceneFixture;
constexpr float kFrame = 1.0f / 60;

// How far a body falls in n steps of 1/60 s under gravity 98: the library moves positions before
// velocities, so the first step moves nothing.
float fallAfter(int steps)
{
    // Step k moves the body by the speed gathered in the k - 1 steps before it, so the sum is 0 +
    // 1 + ... + (n - 1) = n(n - 1) / 2. For 60 steps that is 1770 * 98 / 3600, about 48.18.
    return 98.0f * kFrame * kFrame * steps * (steps - 1) / 2;
}

TEST_F(PhysicsWorldTest, TinyDeltasChangeNothingAndRatesGatherTime)
{
    PhysicsBody* body = PhysicsBody::createBox(Size(4, 4));
    place(body, Vec2(10, 100));
    world->update(0);
    world->update(1e-8f);
    EXPECT_FALSE(world->isInSpace(body)) << "a pending body stays pending";

    // With a rate of 3 the world saves up the time of three updates and spends it in one step, so
    // the speed jumps from 0 to -98 * 3 / 60 = -4.9 at the third.
    world->setUpdateRate(3);
    world->update(kFrame);
    world->update(kFrame);
    EXPECT_EQ(body->getVelocity().y, 0.0f) << "no step before the third update";
    world->update(kFrame);
    EXPECT_NEAR(body->getVelocity().y, -98 * 3 * kFrame, 1e-3) << "one step by three frames";

    world->setSubsteps(4);
    // Choosing substeps puts the update rate back to 1, so the 3 set above no longer holds.
    EXPECT_EQ(world->getUpdateRate(), 1);
    for (int refused : {0, -2})
        world->setSubsteps(refused);
    EXPECT_EQ(world->getSubsteps(), 4);
    world->setSpeed(-1);
    EXPECT_EQ(world->getSpeed(), 1.0f);

    // The body still has a speed of -4.9 here, so a step of any real length would change its
    // position. An equal position therefore shows that speed 0 stops the simulation.
    world->setSpeed(0);
    const Vec2 frozen = body->getPosition();
    world->update(kFrame);
    EXPECT_EQ(body->getPosition(), frozen);

    // By hand: exactly one step of the given time, whatever the rate, substeps and speed.
    const float speed = body->getVelocity().y;
    world->step(kFrame);
    EXPECT_EQ(body->getVelocity().y, speed) << "auto-step on: step does nothing";
    world->setAutoStep(false);
    // The speed factor is still 0 and the substeps still 4, yet the velocity changes by one whole
    // frame of gravity, from -4.9 to about -6.53.
    world->step(kFrame);
    EXPECT_NEAR(body->getVelocity().y, speed - 98 * kFrame, 1e-3);
}

// 100,000 boxes took 670 MB and most of a second a step. A world takes bodies up to its limit and
// leaves the rest out, saying so once per limit.
TEST_F(PhysicsWorldTest, AWorldTakesBodiesUpToItsLimit)
{
    world->setGravity(Vec2::ZERO);
    const auto addBoxes = [this](int count) {
        for (int i = 0; i < count; ++i)
        {
            // Boxes of side 1 stand on a grid of 500 columns with a spacing of 2, so neighbours
            // have a gap of 1. Box 501, for example, goes to (2, 2).
            PhysicsBody* body = PhysicsBody::createBox(Size(1, 1));
            // Apart, so that the step has no contacts to solve.
            body->setPosition(Vec2(float(i % 500) * 2, float(i / 500) * 2));
            world->addBody(body);
        }
    };
    // Counts the refusal messages in a log. The search restarts one character after the last
    // match, so it moves on and ends when nothing more is found.
    const auto refusals = [](const test::LogCapture& log) {
        const std::string text = log.text();
        size_t count = 0;
        for (size_t at = text.find("refused a body"); at != std::string::npos;
             at = text.find("refused a body", at + 1))
            ++count;
        return count;
    };
    {
        test::LogCapture log;
        addBoxes(100000);
        EXPECT_EQ(world->getAllBodies().size(), PhysicsWorld::kDefaultBodyLimit);
        // 80,000 of the 100,000 boxes are turned away, but a single message covers them all,
        // because the limit did not change in between.
        EXPECT_EQ(refusals(log), 1u) << log.text();
        EXPECT_TRUE(log.contains("limit of 20000 bodies")) << log.text();
    }
    stepWorld(1);
    // Emptying the autorelease pool must not shrink the world: the accepted bodies have no node
    // here, so nothing in the test holds them.
    PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(world->getAllBodies().size(), PhysicsWorld::kDefaultBodyLimit);

    // A limit below the bodies held keeps them and refuses more; a higher one takes more.
    test::LogCapture log;
    world->setBodyLimit(10);
    addBoxes(1);
    EXPECT_EQ(world->getAllBodies().size(), PhysicsWorld::kDefaultBodyLimit);
    // There is room for two more, so of the three boxes added next the last is refused. That is
    // the second message in this log: one for limit 10 and one for limit 20002.
    world->setBodyLimit(20002);
    addBoxes(3);
    EXPECT_EQ(world->getAllBodies().size(), 20002);
    EXPECT_EQ(refusals(log), 2u) << log.text();
    world->setBodyLimit(-1);
    EXPECT_EQ(world->getBodyLimit(), 20002);
    EXPECT_TRUE(log.contains("refused body limit -1")) << log.text();
}

TEST_F(PhysicsWorldTest, BodiesEnterTheSpaceAtTheNextUpdateOrQuery)
{
    PhysicsBody* brief = PhysicsBody::createBox(Size(4, 4));
    Node* node = place(brief, Vec2(10, 10));
    // The body leaves again while it is still pending, so the update that follows must not put it
    // into the space.
    node->removeFromParent();
    world->update(kFrame);
    EXPECT_EQ(ChipmunkAdapter::spaceOf(brief->getCPBody()), nullptr);
    EXPECT_FALSE(world->isInSpace(brief));

    PhysicsBody* fresh = PhysicsBody::createBox(Size(4, 4));
    fresh->setTag(7);
    place(fresh, Vec2(30, 30));
    EXPECT_TRUE(world->getShapes(Vec2(30, 30)).empty()) << "getShapes applies nothing";
    int found = 0;
    // The callback returns true whenever it runs, so the query goes on to the end and `found`
    // counts each shape reported.
    world->queryPoint([&](PhysicsWorld&, PhysicsShape&, void*) { return ++found > 0; },
                      Vec2(30, 30), nullptr);
    EXPECT_EQ(found, 1) << "a query applies the pending body first";

    EXPECT_EQ(world->getBody(7), fresh);
    // No body has tag 99, so this must leave the world as it is. The one body counted below is
    // `fresh`.
    world->removeBody(99);
    EXPECT_EQ(world->getAllBodies().size(), 1);
}

TEST_F(PhysicsWorldTest, ANegativeGroupLetsBoxesPassThroughEachOther)
{
    struct Case
    {
        int group;
        bool passes;
    };
    for (const Case& c : {Case{-1, true}, Case{0, false}})
    {
        PhysicsBody* floor = PhysicsBody::createEdgeSegment(Vec2(-100, 0), Vec2(100, 0));
        PhysicsBody* lower = PhysicsBody::createBox(Size(10, 10));
        PhysicsBody* upper = PhysicsBody::createBox(Size(10, 10));
        // Both boxes share the group, but the floor is given none, so it still stops them in
        // either case.
        lower->setGroup(c.group);
        upper->setGroup(c.group);
        Node* holder = Node::create();
        scene->addChild(holder);
        place(floor, Vec2(0, 0), holder);
        place(lower, Vec2(0, 6), holder);
        place(upper, Vec2(0, 30), holder);
        stepWorld(180);
        // The lower box rests near y = 6. If the upper one passes through, it also ends near 6; if
        // it is stopped, it lies one box height further up, near 16. The bound of 10 separates the
        // two.
        EXPECT_EQ(upper->getPosition().y < 10, c.passes)
            << "group " << c.group << ": " << upper->getPosition().y;
        // Taking out the holder removes the floor and both boxes together, so the next case starts
        // with an empty world.
        holder->removeFromParent();
    }
}

TEST_F(PhysicsWorldTest, DestroyingTheSceneLeavesHeldBodiesWithoutAWorld)
{
    PhysicsBody* body = PhysicsBody::createBox(Size(4, 4));
    // The extra references on body and node let both outlive the scene, so that getWorld() can
    // still be asked afterwards. The two release() calls at the end balance them.
    body->retain();
    Node* node = place(body, Vec2(10, 10));
    node->retain();
    stepFrames(1);
    EXPECT_EQ(world->getScene(), scene);
    // Replacing the scene is meant to destroy it along with its world, so the test uses neither
    // `scene` nor `world` from here on.
    replaceScene(Scene::create());
    stepFrames(2);
    PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(body->getWorld(), nullptr);
    node->release();
    body->release();
}

// Two static circles on the x axis, at 50 and 100, radius 10.
class PhysicsQueryTest : public test::PhysicsSceneFixture
{
protected:
    void SetUp() override
    {
        test::PhysicsSceneFixture::SetUp();
        for (float x : {50.0f, 100.0f})
        {
            PhysicsBody* body = PhysicsBody::createCircle(10);
            body->setDynamic(false);
            place(body, Vec2(x, 0));
            circles.push_back(body->getFirstShape());
        }
        // One step brings the pending circles into the space. getShape() and getShapes() do not do
        // that themselves, so tests that call them rely on it.
        stepWorld(1);
    }

    // Kept in order of x: circles[0] is at 50 and circles[1] at 100. The nodes in the scene keep
    // the bodies, and this list just points to their shapes.
    std::vector<PhysicsShape*> circles;
};

TEST_F(PhysicsQueryTest, RaysReportEveryHitInOrderUntilTold)
{
    std::vector<PhysicsRayCastInfo> hits;
    int marker = 0;
    world->rayCast(
        [&](PhysicsWorld&, const PhysicsRayCastInfo& info, void* data) {
            EXPECT_EQ(data, &marker);
            hits.push_back(info);
            return true;
        },
        Vec2(0, 0), Vec2(200, 0), &marker);
    ASSERT_EQ(hits.size(), 2u);
    // Sorting by fraction lets the checks below name the near and the far hit whatever order the
    // callback received them in.
    std::sort(hits.begin(), hits.end(),
              [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    // The ray is 200 long and meets the circles at their near edges, x = 40 and x = 90, so the
    // fractions are 40 / 200 = 0.2 and 90 / 200 = 0.45. The normal points back towards the start
    // of the ray.
    EXPECT_NEAR(hits[0].fraction, 0.2f, 1e-5);
    EXPECT_NEAR(hits[1].fraction, 0.45f, 1e-5);
    EXPECT_NEAR(hits[0].contact.x, 40, 1e-3);
    EXPECT_NEAR(hits[1].contact.x, 90, 1e-3);
    EXPECT_EQ(hits[0].normal, Vec2(-1, 0));
    EXPECT_EQ(hits[0].data, nullptr);
    EXPECT_EQ(hits[0].shape, circles[0]);

    int calls = 0;
    // The first hit makes `calls` 1, and 1 < 1 is false, which ends the cast before the second
    // circle is reported.
    world->rayCast([&](PhysicsWorld&, const PhysicsRayCastInfo&, void*) { return ++calls < 1; },
                   Vec2(0, 0), Vec2(200, 0), nullptr);
    EXPECT_EQ(calls, 1);
}

TEST_F(PhysicsQueryTest, RectanglesAndPointsFindTheirShapes)
{
    std::vector<PhysicsShape*> found;
    auto collect = [&](PhysicsWorld&, PhysicsShape& shape, void*) {
        found.push_back(&shape);
        return true;
    };
    // The rectangle covers x 35 to 45 and so overlaps the first circle, which begins at 40, but
    // not the second, which begins at 90.
    world->queryRect(collect, Rect(35, -5, 10, 10), nullptr);
    EXPECT_EQ(found, std::vector<PhysicsShape*>{circles[0]});
    // The callback appends to `found`, so the list must be emptied before the next query.
    found.clear();
    world->queryPoint(collect, Vec2(100, 0), nullptr);
    EXPECT_EQ(found, std::vector<PhysicsShape*>{circles[1]});

    EXPECT_EQ(world->getShape(Vec2(75, 30)), nullptr);
    PhysicsBody* overlap = PhysicsBody::createCircle(10);
    overlap->setDynamic(false);
    place(overlap, Vec2(55, 0));
    // The new circle is still pending, and getShapes() would miss it without this step. Afterwards
    // x = 53 lies in both 40 to 60 and 45 to 65.
    stepWorld(1);
    EXPECT_EQ(world->getShapes(Vec2(53, 0)).size(), 2);
    EXPECT_NE(world->getShape(Vec2(53, 0)), nullptr);
}

TEST_F(PhysicsQueryTest, QueriesNestAndChangesInsideThemWaitForTheEnd)
{
    int outer = 0;
    world->rayCast(
        [&](PhysicsWorld& w, const PhysicsRayCastInfo&, void*) {
            ++outer;
            w.queryPoint([](PhysicsWorld&, PhysicsShape&, void*) { return false; }, Vec2(50, 0),
                         nullptr);
            return true;
        },
        Vec2(0, 0), Vec2(200, 0), nullptr);
    EXPECT_EQ(outer, 2) << "the inner query's stop does not stop the outer one";

    PhysicsBody* mover = PhysicsBody::createBox(Size(4, 4));
    place(mover, Vec2(50, 50));
    stepWorld(1);
    PhysicsShape* extra =
        PhysicsShapeBox::create(Size(2, 2), PhysicsMaterial(1, 0, 0), Vec2(10, 0));
    // Chipmunk does not allow shapes to be added or removed while a query walks its space. The
    // changes made in the callback are therefore held back: inside, the body still shows its one
    // old shape, and once the query returns it has `extra` in its place and is static.
    world->queryPoint(
        [&](PhysicsWorld&, PhysicsShape&, void*) {
            mover->removeShape(mover->getFirstShape());
            mover->addShape(extra);
            mover->setDynamic(false);
            EXPECT_EQ(mover->getShapes().size(), 1) << "nothing changes inside the query";
            return true;
        },
        mover->getPosition(), nullptr);
    EXPECT_EQ(mover->getShapes().size(), 1);
    EXPECT_EQ(mover->getFirstShape(), extra);
    EXPECT_EQ(ChipmunkAdapter::kind(mover->getCPBody()), ChipmunkAdapter::BodyKind::STATIC);
    // A further step runs the space with the swapped shape and the new body kind in place.
    stepWorld(1);
}

using PhysicsSimulationTest = test::PhysicsSceneFixture;

TEST_F(PhysicsSimulationTest, BodiesFallRestAndTurnTheirNodes)
{
    // This body has no shape, so the floor cannot stop it and its height follows the free-fall
    // formula.
    Node* falling = place(PhysicsBody::create(), Vec2(32, 100));
    PhysicsBody* floor = PhysicsBody::createEdgeSegment(Vec2(-200, 0), Vec2(400, 0));
    place(floor, Vec2(0, 0));
    Node* box = place(PhysicsBody::createBox(Size(10, 10)), Vec2(200, 50));
    PhysicsBody* spinner = PhysicsBody::create();
    spinner->setGravityEnable(false);
    Node* turning = place(spinner, Vec2(300, 300));
    // The first frame brings the bodies in without a step, so the sixty frames that follow are
    // exactly the steps fallAfter(60) counts.
    stepFrames(1);
    spinner->setAngularVelocity(float(M_PI / 2));

    stepFrames(60);
    EXPECT_NEAR(falling->getPositionY(), 100 - fallAfter(60), 0.05f);
    // A quarter turn per second for one second makes 90 degrees counter-clockwise. Node rotation
    // counts clockwise as positive, hence the minus sign.
    EXPECT_NEAR(turning->getRotation(), -90, 0.01f);

    stepFrames(120);
    EXPECT_GE(box->getPositionY(), 5.85f);
    EXPECT_LE(box->getPositionY(), 6.0f);
    EXPECT_LT(box->getPhysicsBody()->getVelocity().length(), 0.01f);
    EXPECT_NEAR(box->getRotation(), 0, 0.1f);
}

TEST_F(PhysicsSimulationTest, NodesLeadBetweenFramesAndParentsKeepSceneCoordinates)
{
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2);
    scene->addChild(parent);
    Node* child = place(PhysicsBody::create(), Vec2(10, 10), parent);
    PhysicsBody* still = PhysicsBody::create();
    still->setGravityEnable(false);
    Node* moved = place(still, Vec2(10, 10));
    for (int frame = 0; frame < 30; ++frame)
    {
        stepFrames(1);
        // The parent's offset of 100 and scale of 2 put the child's local (10, 10) at (120, 120)
        // in the scene. The body falls in scene coordinates, so the node must move half as far in
        // its own.
        const Vec2 inScene = parent->convertToWorldSpace(child->getPosition());
        EXPECT_NEAR(inScene.x, child->getPhysicsBody()->getPosition().x, 1e-3);
        EXPECT_NEAR(inScene.y, child->getPhysicsBody()->getPosition().y, 1e-3);
        // Nodes that only followed their bodies ask for no push back into them.
        EXPECT_FALSE(world->isUpdateBodyTransform()) << "frame " << frame;
    }
    // Moving the node by hand marks the world's bodies as needing an update, and the next frame
    // carries the new place into the body instead of overwriting it.
    moved->setPosition(200, 50);
    EXPECT_TRUE(world->isUpdateBodyTransform());
    stepFrames(1);
    EXPECT_NEAR(moved->getPhysicsBody()->getPosition().x, 200, 1e-3);
    EXPECT_NEAR(moved->getPhysicsBody()->getPosition().y, 50, 1e-3);
}

// Values the library would end the process on, through the engine's setters and through a node.
TEST_F(PhysicsSimulationTest, UnusableValuesAreRefusedAndTheBodyKeepsItsLast)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    PhysicsBody* body = PhysicsBody::createBox(Size(4, 4));
    Node* node = place(body, Vec2(32, 40));
    stepFrames(2);
    // The capture starts after the body has settled into the world, so the log holds just what the
    // calls below cause.
    test::LogCapture log;
    node->setPosition(kNaN, 0);
    body->setVelocity(Vec2(kNaN, 0));
    body->setAngularVelocity(PHYSICS_INFINITY);
    body->applyForce(Vec2(PHYSICS_INFINITY, 0));
    body->applyImpulse(Vec2(0, kNaN));
    body->applyTorque(kNaN);
    body->setRotation(kNaN);
    body->setPositionOffset(Vec2(kNaN, 0));
    body->setRotationOffset(kNaN);
    body->setVelocityLimit(kNaN);
    body->setMass(kNaN);
    body->setMoment(kNaN);
    world->setGravity(Vec2(0, kNaN));
    stepFrames(10);
    const std::string text = log.text();
    // Thirteen bad values are given, the node's position and gravity among them. Ten more frames
    // must not repeat a message, because a further line would change the count.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 13) << "one line per refused value:\n"
                                                              << text;
    EXPECT_TRUE(std::isfinite(body->getPosition().x));
    EXPECT_TRUE(std::isfinite(node->getPositionX())) << "the node takes the body's place again";
    EXPECT_TRUE(std::isfinite(body->getPosition().y));
    EXPECT_EQ(world->getGravity(), Vec2(0, -98));
}

} // namespace
} // namespace kite
