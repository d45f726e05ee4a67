/*
 * Drives pairs of bodies into contact and checks which contact events reach the listeners, in what
 * order and with what data, and what the listeners' answers do to the collision. A contact runs
 * from begin through a pre-solve and a post-solve for each step to separate, and whether it is
 * heard at all is settled by the masks at its begin. Most tests place bodies that report to
 * category 1, add a listener whose callbacks count or record, step a known number of frames and
 * compare the counts or the resting heights. The last ones end contacts by removing bodies or
 * destroying a whole scene instead of letting the bodies part.
 */
#include "kite/physics/EventListenerPhysicsContactWithBodies.h"
#include "kite/physics/EventListenerPhysicsContactWithGroup.h"
#include "kite/physics/EventListenerPhysicsContactWithShapes.h"
#include "kite/physics/PhysicsContact.h"
#include "kite/physics/PhysicsContactPostSolve.h"
#include "kite/physics/PhysicsContactPreSolve.h"
#include "kite/physics/PhysicsJointRotaryLimit.h"
#include "kite/physics/PhysicsShape.h"
#include "kite/events/EventDispatcher.h"
#include "tests/scene/physics/PhysicsSceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace kite::physics_contact_test {

using Code = PhysicsContact::EventCode;
// Density 1, no bounce, friction 0.5. Without bounce a body that lands stays in contact, which
// tests that count steps of one unbroken contact rely on.
const PhysicsMaterial kDull(1.0f, 0.0f, 0.5f);

// Gives the tests a floor, a pair of boxes and the masks that make contacts audible. By default
// the contact test mask is 0, so a body that has not gone through reporting, or had its masks set
// by hand, collides without any event.
class PhysicsContactTest : public test::PhysicsViewFixture
{
protected:
    // A long static floor along y = 0 whose shape reports to category 1.
    PhysicsBody* floor(const PhysicsMaterial& material = kDull)
    {
        PhysicsBody* body =
            PhysicsBody::createEdgeSegment(Vec2(-1000, 0), Vec2(5000, 0), material, 0);
        reporting(body);
        place(body, Vec2::ZERO);
        return body;
    }

    static PhysicsBody* reporting(PhysicsBody* body)
    {
        // An event needs each body's test mask to meet the other's category. With 1 in both places
        // on both bodies, 1 & 1 holds in either direction. The body is returned so that a create
        // call can be wrapped in place.
        body->setCategoryBitmask(1);
        body->setContactTestBitmask(1);
        return body;
    }

    // Adds a listener whose callbacks are already set.
    void add(EventListenerPhysicsContact* listener, int priority = 1)
    {
        // Lower priorities are called first. Callbacks have to be set before this call, because a
        // listener without any is not registered.
        eventDispatcher->addEventListenerWithFixedPriority(listener, priority);
    }

    // A static box with its top at y = 20 and a falling box of the same size above it.
    void twoBoxes(PhysicsBody*& lower, PhysicsBody*& upper, float gap = 5)
    {
        lower = PhysicsBody::createBox(Size(10, 10), kDull);
        lower->setDynamic(false);
        upper = PhysicsBody::createBox(Size(10, 10), kDull);
        // The lower box spans 10 to 20 and the upper one starts with its bottom at 20 + gap.
        // Resting on the lower box puts the upper centre near 25; a box that passes through ends
        // far below 20, the height restsOn compares with.
        place(lower, Vec2(100, 15));
        place(upper, Vec2(100, 25 + gap));
    }

    // Whether the upper box came to rest on the lower one.
    static bool restsOn(PhysicsBody* upper) { return upper->getPosition().y > 20; }
};

TEST_F(PhysicsContactTest, EventsArriveInOrderWithTheirData)
{
    floor();
    PhysicsBody* ball = reporting(PhysicsBody::createCircle(5, kDull));
    place(ball, Vec2(100, 5.5f));

    std::vector<Code> record;
    bool codesAgree = true;
    // Written inside the begin callback and dereferenced only there; after the run it serves just
    // to show that data existed.
    const PhysicsContactData* atBegin = nullptr;
    bool preDataAtBegin = true;
    Vec2 lowestAtBegin, fromAToB;
    auto* listener = EventListenerPhysicsContact::create();
    const auto note = [&](PhysicsContact& contact, Code expected) {
        record.push_back(expected);
        codesAgree = codesAgree && contact.getEventCode() == expected;
    };
    listener->onContactBegin = [&](PhysicsContact& contact) {
        note(contact, Code::BEGIN);
        // Starts out as true, so the later check also fails if begin was never called. A contact
        // that has just begun has no previous record.
        preDataAtBegin = contact.getPreContactData() != nullptr;
        atBegin = contact.getContactData();
        lowestAtBegin = ball->getPosition() - Vec2(0, 5);
        // Which body becomes A is left open, and the check holds both ways. With the floor at (0,
        // 0) as A, the vector is about (100, 5) and the normal (0, 1), giving 5; swapped, both
        // change sign and the product is again 5.
        fromAToB = contact.getShapeB()->getBody()->getPosition()
                   - contact.getShapeA()->getBody()->getPosition();
        if (atBegin)
        {
            EXPECT_EQ(atBegin->count, 1);
            EXPECT_LT(atBegin->points[0].distance(lowestAtBegin), 0.5f);
            EXPECT_GT(atBegin->normal.dot(fromAToB), 0) << "the normal points from A's body to B's";
            EXPECT_NEAR(atBegin->normal.length(), 1, 1e-4);
        }
        return true;
    };
    listener->onContactPreSolve = [&](PhysicsContact& contact, PhysicsContactPreSolve&) {
        note(contact, Code::PRESOLVE);
        return true;
    };
    listener->onContactPostSolve = [&](PhysicsContact& contact, const PhysicsContactPostSolve&) {
        note(contact, Code::POSTSOLVE);
    };
    listener->onContactSeparate = [&](PhysicsContact& contact) { note(contact, Code::SEPARATE); };
    add(listener);

    stepFrames(60);
    // The push lifts the ball off the floor, and 30 frames are too few for it to land again, so
    // the separation stays the last event.
    ball->setVelocity(Vec2(80, 200));
    stepFrames(30);

    static_assert(PhysicsContactData::POINT_MAX == 4);
    // Guards what follows: front and back need entries, and size() - 2 is unsigned and would wrap
    // around on a shorter record.
    ASSERT_GE(record.size(), 4u);
    EXPECT_TRUE(codesAgree);
    EXPECT_FALSE(preDataAtBegin);
    EXPECT_NE(atBegin, nullptr);
    EXPECT_EQ(record.front(), Code::BEGIN);
    EXPECT_EQ(record.back(), Code::SEPARATE);
    // Apart from the first and last entry the record must consist of pairs. With 101 entries the
    // division gives 49 pairs, 2 + 98 is 100, and the comparison fails, so a lone solve event is
    // noticed.
    const size_t pairs = (record.size() - 2) / 2;
    EXPECT_EQ(record.size(), 2 + 2 * pairs);
    EXPECT_GT(pairs, 30u) << "one pre-solve and post-solve per step while touching";
    for (size_t i = 0; i < pairs; ++i)
    {
        EXPECT_EQ(record[1 + 2 * i], Code::PRESOLVE) << i;
        EXPECT_EQ(record[2 + 2 * i], Code::POSTSOLVE) << i;
    }
}

// Two boxes dropped onto each other under the filter's rules.
TEST_F(PhysicsContactTest, TheFilterDecidesWhoCollidesAndWhoIsHeard)
{
    // One row holds the masks and groups to set, whether the boxes must then collide, and whether
    // a listener must hear it. The last two are separate because a collision may well be silent.
    struct Case
    {
        const char* name;
        std::function<void(PhysicsBody* lower, PhysicsBody* upper)> setUp;
        bool collide;
        bool heard;
    };
    const Case cases[] = {
        {"same positive group, masks excluding each other",
         [](PhysicsBody* a, PhysicsBody* b) {
             // A shared positive group overrides the masks: 1 & 2 is 0 in both directions, yet the
             // boxes collide. The test masks are left at 0, so nothing is heard.
             a->setGroup(2), b->setGroup(2);
             a->setCategoryBitmask(1), a->setCollisionBitmask(1);
             b->setCategoryBitmask(2), b->setCollisionBitmask(2);
         },
         true, false},
        {"same negative group, masks allowing",
         [](PhysicsBody* a, PhysicsBody* b) { a->setGroup(-1), b->setGroup(-1); }, false, false},
        {"group 0, excluding collision masks",
         [](PhysicsBody* a, PhysicsBody* b) {
             // Same masks as in the first row but without a group, and now they decide: the boxes
             // pass through each other.
             a->setCategoryBitmask(1), a->setCollisionBitmask(1);
             b->setCategoryBitmask(2), b->setCollisionBitmask(2);
         },
         false, false},
        {"group 0, matching collision masks",
         [](PhysicsBody* a, PhysicsBody* b) {
             // Each collision mask contains the other box's category, 2 & 2 and 1 & 1, so the
             // boxes collide.
             a->setCategoryBitmask(1), a->setCollisionBitmask(2);
             b->setCategoryBitmask(2), b->setCollisionBitmask(1);
         },
         true, false},
        {"both test pairs match",
         [](PhysicsBody* a, PhysicsBody* b) {
             a->setCategoryBitmask(1), a->setContactTestBitmask(2);
             b->setCategoryBitmask(2), b->setContactTestBitmask(1);
         },
         true, true},
        {"one test pair only",
         [](PhysicsBody* a, PhysicsBody* b) {
             // The lower box asks for category 2 and finds it, but the upper one asks for nothing.
             // One match out of two is not enough for an event, while the collision itself goes
             // ahead.
             a->setCategoryBitmask(1), a->setContactTestBitmask(2);
             b->setCategoryBitmask(2), b->setContactTestBitmask(0);
         },
         true, false},
        {"default masks", [](PhysicsBody*, PhysicsBody*) {}, true, false},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        restart();
        int heard = 0;
        auto* listener = EventListenerPhysicsContact::create();
        // Counts the call and answers true in one expression, since the count is above 0 after the
        // increment. Other listeners below use the same form.
        listener->onContactBegin = [&](PhysicsContact&) { return ++heard > 0; };
        add(listener);
        PhysicsBody *lower, *upper;
        twoBoxes(lower, upper);
        // The row's masks go on after placing but before the first frame, so they are in force
        // when the boxes first meet.
        row.setUp(lower, upper);
        stepFrames(60);
        EXPECT_EQ(restsOn(upper), row.collide) << upper->getPosition().y;
        EXPECT_EQ(heard > 0, row.heard);
    }
}

TEST_F(PhysicsContactTest, AJointWithoutCollisionKeepsItsBodiesApartInEitherOrder)
{
    for (bool collide : {false, true})
    {
        // The joint names the two bodies in both orders, because the rule that switches off their
        // collision must not depend on which one comes first.
        for (bool swapped : {false, true})
        {
            SCOPED_TRACE(std::string(collide ? "collision on" : "collision off")
                         + (swapped ? ", swapped" : ""));
            restart();
            world->setGravity(Vec2::ZERO);
            int heard = 0;
            auto* listener = EventListenerPhysicsContact::create();
            listener->onContactBegin = [&](PhysicsContact&) { return ++heard > 0; };
            add(listener);
            PhysicsBody* a = reporting(PhysicsBody::createBox(Size(10, 10)));
            PhysicsBody* b = reporting(PhysicsBody::createBox(Size(10, 10)));
            // The centres are 4 apart and the boxes 10 wide, so they overlap by 6 from the start.
            // If they collide they are pushed to a distance of about 10; if not, the gap stays 4,
            // as gravity is off.
            place(a, Vec2(100, 100));
            place(b, Vec2(104, 100));
            // A joint that leaves where the bodies go to the collision alone.
            auto* joint = swapped ? PhysicsJointRotaryLimit::construct(b, a, -10, 10)
                                  : PhysicsJointRotaryLimit::construct(a, b, -10, 10);
            joint->setCollisionEnable(collide);
            world->addJoint(joint);
            stepFrames(30);
            const float gap = b->getPosition().x - a->getPosition().x;
            if (collide)
                EXPECT_GT(gap, 9) << "pushed apart";
            else
                EXPECT_NEAR(gap, 4, 0.01);
            // With collision off the listener is not told either, although both bodies report: a
            // pair excluded by a joint never gets as far as begin.
            EXPECT_EQ(heard > 0, collide);
        }
    }
}

TEST_F(PhysicsContactTest, FalseAtBeginLetsThePairPassUntilItSeparates)
{
    PhysicsBody *lower, *upper;
    twoBoxes(lower, upper);
    reporting(lower), reporting(upper);
    int begins = 0, separations = 0;
    auto* listener = EventListenerPhysicsContact::create();
    // The count is never below 0, so this counts the call and always refuses the contact.
    listener->onContactBegin = [&](PhysicsContact&) { return ++begins < 0; };
    listener->onContactSeparate = [&](PhysicsContact&) { ++separations; };
    add(listener);
    stepFrames(90);
    // The lower box ends at 10, so a centre below 0 means the upper box went through. Its refusal
    // held for the whole passage: begin is not asked again at each step, and the separation is
    // still reported.
    EXPECT_LT(upper->getPosition().y, 0);
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(separations, 1);
}

TEST_F(PhysicsContactTest, WhetherAContactIsHeardIsDecidedOnceAtItsBegin)
{
    PhysicsBody *lower, *upper;
    twoBoxes(lower, upper, 0.5f);
    reporting(lower), reporting(upper);
    int preSolves = 0, begins = 0;
    auto* listener = EventListenerPhysicsContact::create();
    listener->onContactBegin = [&](PhysicsContact&) { return ++begins > 0; };
    listener->onContactPreSolve = [&](PhysicsContact&, PhysicsContactPreSolve&) {
        return ++preSolves > 0;
    };
    add(listener);
    stepFrames(30);
    ASSERT_EQ(begins, 1);
    // Both masks are cleared while the boxes touch. The ten frames that follow must bring exactly
    // ten more pre-solves, because the masks are not consulted again for a running contact.
    lower->setContactTestBitmask(0), upper->setContactTestBitmask(0);
    const int before = preSolves;
    stepFrames(10);
    EXPECT_EQ(preSolves, before + 10) << "masks cleared mid-contact stop nothing";
}

TEST_F(PhysicsContactTest, MasksMatchedDuringASilentContactStartNothingUntilANewOne)
{
    PhysicsBody *lower, *upper;
    twoBoxes(lower, upper, 0.5f);
    // One counter for both callbacks: a begin that came late and a pre-solve without a begin would
    // each spoil the expected 0.
    int events = 0;
    auto* listener = EventListenerPhysicsContact::create();
    listener->onContactBegin = [&](PhysicsContact&) { return ++events > 0; };
    listener->onContactPreSolve = [&](PhysicsContact&, PhysicsContactPreSolve&) {
        return ++events > 0;
    };
    add(listener);
    // The boxes meet with their default masks here, so this contact starts out silent. Setting
    // matching masks afterwards does not change that.
    stepFrames(30);
    reporting(lower), reporting(upper);
    stepFrames(10);
    EXPECT_EQ(events, 0);
    // Throws the upper box off the lower one to end the silent contact; 150 frames leave time for
    // it to come down and start a new one.
    upper->setVelocity(Vec2(0, 100));
    stepFrames(150);
    EXPECT_GT(events, 0) << "the new contact is heard";
}

TEST_F(PhysicsContactTest, ListenersFilterCloneAndCombine)
{
    PhysicsBody* a = PhysicsBody::createBox(Size(10, 10));
    PhysicsBody* b = PhysicsBody::createBox(Size(10, 10));
    PhysicsBody* c = PhysicsBody::createBox(Size(10, 10));
    PhysicsShape* s1 = a->getFirstShape();
    PhysicsShape* s2 = b->getFirstShape();
    PhysicsShape* s3 = c->getFirstShape();

    auto* shapes = EventListenerPhysicsContactWithShapes::create(s1, s2);
    // The pair matches in either order, but both shapes have to belong to it: s1 together with s3
    // is turned down.
    EXPECT_TRUE(shapes->hitTest(s2, s1));
    EXPECT_FALSE(shapes->hitTest(s1, s3));

    auto* group = EventListenerPhysicsContactWithGroup::create(3);
    // Joins the group after the listener was created, so hitTest must read the shape's group when
    // asked. One member is enough: s2 has no group 3 and the pair still matches.
    s1->setGroup(3);
    EXPECT_TRUE(group->hitTest(s2, s1));
    EXPECT_FALSE(group->hitTest(s2, s3));

    auto* bodies = EventListenerPhysicsContactWithBodies::create(a, b);
    // All four callbacks are filled so that the clone can be checked for each of them as well as
    // for its pair of bodies.
    bodies->onContactBegin = [](PhysicsContact&) { return true; };
    bodies->onContactPreSolve = [](PhysicsContact&, PhysicsContactPreSolve&) { return true; };
    bodies->onContactPostSolve = [](PhysicsContact&, const PhysicsContactPostSolve&) {};
    bodies->onContactSeparate = [](PhysicsContact&) {};
    EventListenerPhysicsContactWithBodies* copy = bodies->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->hitTest(s2, s1));
    EXPECT_FALSE(copy->hitTest(s1, s3));
    EXPECT_TRUE(copy->onContactBegin && copy->onContactPreSolve && copy->onContactPostSolve
                && copy->onContactSeparate);

    auto* empty = EventListenerPhysicsContact::create();
    EXPECT_FALSE(empty->checkAvailable());
    add(empty);
    EXPECT_FALSE(empty->isRegistered()) << "a listener without callbacks is refused";
}

TEST_F(PhysicsContactTest, TheLastListenerCalledDecides)
{
    for (bool refuserFirst : {true, false})
    {
        SCOPED_TRACE(refuserFirst ? "refusing listener first" : "refusing listener last");
        restart();
        PhysicsBody *lower, *upper;
        twoBoxes(lower, upper);
        reporting(lower), reporting(upper);
        auto* refuser = EventListenerPhysicsContact::create();
        refuser->onContactBegin = [](PhysicsContact&) { return false; };
        auto* bystander = EventListenerPhysicsContact::create();
        // Has no begin callback, yet its turn counts as an acceptance. Called after the refuser it
        // overrides the refusal and the box comes to rest; called before it, the refusal stands
        // and the box falls through.
        bystander->onContactSeparate = [](PhysicsContact&) {};
        add(refuser, refuserFirst ? 1 : 2);
        add(bystander, refuserFirst ? 2 : 1);
        stepFrames(60);
        EXPECT_EQ(restsOn(upper), refuserFirst);
    }
}

// A ball resting on the floor, lifted off after half a second.
TEST_F(PhysicsContactTest, ContactDataIsMadeForBeginAndPreSolveListenersOnly)
{
    // Builds its bodies anew on each call, so it can be used again after every restart. The upward
    // push guarantees a separation within the second half.
    const auto touchAndPart = [&] {
        PhysicsBody* ball = reporting(PhysicsBody::createCircle(5, kDull));
        floor();
        place(ball, Vec2(100, 5.5f));
        stepFrames(30);
        ball->setVelocity(Vec2(0, 200));
        stepFrames(30);
    };

    // Only a separate callback: no data was ever made for the contact.
    bool separateSawData = true;
    auto* separateOnly = EventListenerPhysicsContact::create();
    separateOnly->onContactSeparate = [&](PhysicsContact& contact) {
        separateSawData = contact.getContactData() != nullptr;
    };
    add(separateOnly);
    touchAndPart();
    EXPECT_FALSE(separateSawData);

    // With a begin callback, post-solve and separate see the record made for it; made anew at the
    // separation, a record has no points.
    restart();
    const PhysicsContactData* madeAtBegin = nullptr;
    int postSolves = 0, postSolvesSeeingIt = 0;
    bool separateSawIt = false;
    PhysicsContactData atSeparation;
    // No real record has -1 points, so the 0 expected later proves that the callback ran and
    // copied one.
    atSeparation.count = -1;
    auto* withBegin = EventListenerPhysicsContact::create();
    withBegin->onContactBegin = [&](PhysicsContact& contact) {
        madeAtBegin = contact.getContactData();
        return true;
    };
    withBegin->onContactPostSolve = [&](PhysicsContact& contact, const PhysicsContactPostSolve&) {
        ++postSolves;
        // Adds 1 when the pointer is the one seen at begin. Comparing with the total afterwards
        // shows that no post-solve was handed another record.
        postSolvesSeeingIt += contact.getContactData() == madeAtBegin;
    };
    PhysicsContact* kept = nullptr;
    withBegin->onContactSeparate = [&](PhysicsContact& contact) {
        // Has to be read before generateContactData, which puts a new record in the place of the
        // one made at begin.
        separateSawIt = madeAtBegin && contact.getContactData() == madeAtBegin;
        contact.generateContactData();
        // Copied by value, so the checks after the run do not depend on how long the contact keeps
        // its record.
        atSeparation = *contact.getContactData();
        kept = &contact;
        // Without this reference the pointer could not be used after the callback; the release
        // after the last check gives it back.
        kept->retain();
    };
    add(withBegin);
    touchAndPart();
    EXPECT_GT(postSolves, 10);
    EXPECT_EQ(postSolvesSeeingIt, postSolves);
    EXPECT_TRUE(separateSawIt);
    EXPECT_EQ(atSeparation.count, 0);
    EXPECT_EQ(atSeparation.normal, Vec2::ZERO);
    // Kept past its separation, the contact stays readable and makes no more data.
    ASSERT_NE(kept, nullptr);
    const PhysicsContactData* last = kept->getContactData();
    kept->generateContactData();
    EXPECT_EQ(kept->getContactData(), last);
    EXPECT_EQ(kept->getWorld(), nullptr);
    kept->release();

    // Two pre-solve listeners: the second is handed, as the previous record, the one made for the
    // first in the same step.
    restart();
    const PhysicsContactData* madeForFirst = nullptr;
    int steps = 0, matched = 0;
    auto* first = EventListenerPhysicsContact::create();
    first->onContactPreSolve = [&](PhysicsContact& contact, PhysicsContactPreSolve&) {
        madeForFirst = contact.getContactData();
        return true;
    };
    auto* second = EventListenerPhysicsContact::create();
    second->onContactPreSolve = [&](PhysicsContact& contact, PhysicsContactPreSolve&) {
        ++steps;
        matched += madeForFirst && contact.getPreContactData() == madeForFirst;
        // Cleared after every use, so a pointer left from an earlier step cannot count as a match
        // if the first listener was skipped.
        madeForFirst = nullptr;
        return true;
    };
    // The priorities fix the order the test depends on: the record has to be made for the first
    // listener before the second one looks for it.
    add(first, 1);
    add(second, 2);
    touchAndPart();
    EXPECT_GT(steps, 10);
    EXPECT_EQ(matched, steps);
}

// What a pre-solve listener changes for the steps it answers.
TEST_F(PhysicsContactTest, PreSolveChangesBounceFrictionAndSurfaceSpeed)
{
    const auto preSolving = [&](std::function<void(PhysicsContactPreSolve&)> change) {
        auto* listener = EventListenerPhysicsContact::create();
        // The function is captured by value because the listener calls it during later frames,
        // long after this helper has returned.
        listener->onContactPreSolve = [change](PhysicsContact&, PhysicsContactPreSolve& solve) {
            change(solve);
            return true;
        };
        add(listener);
    };
    const PhysicsMaterial bouncy(1.0f, 1.0f, 0.0f);
    const PhysicsMaterial rough(1.0f, 0.0f, 1.0f);

    // A ball dropped from 50 over a floor it bounces off whole: highest point after the first touch.
    const auto rebound = [&](bool deaden) {
        restart();
        floor(bouncy);
        PhysicsBody* ball = reporting(PhysicsBody::createCircle(5, bouncy));
        // Radius 5 at height 55 leaves 50 between the ball's lowest point and the floor.
        place(ball, Vec2(100, 55));
        if (deaden)
            preSolving([](PhysicsContactPreSolve& solve) { solve.setRestitution(0); });
        float lowest = 1e9f, highestAfter = -1e9f;
        // Steps one frame at a time to catch the peak. A centre below 6 means the ball has reached
        // the floor, where it lies at 5; only from then on do heights count, so the drop itself is
        // not taken for a rebound.
        for (int frame = 0; frame < 150; ++frame)
        {
            stepFrames(1);
            const float y = ball->getPosition().y;
            lowest = std::min(lowest, y);
            if (lowest < 6)
                highestAfter = std::max(highestAfter, y);
        }
        return highestAfter - 5;
    };
    // Both materials have a restitution of 1 and the ball regains most of its 50. With the value
    // set to 0 in pre-solve it hardly leaves the floor.
    EXPECT_GT(rebound(false), 40);
    EXPECT_LT(rebound(true), 1);

    // A box sliding at 100 on a floor of friction 1, over one second.
    const auto slide = [&](bool slippery) {
        restart();
        floor(rough);
        PhysicsBody* box = reporting(PhysicsBody::createBox(Size(10, 10), rough));
        place(box, Vec2(0, 5));
        if (slippery)
            preSolving([](PhysicsContactPreSolve& solve) { solve.setFriction(0); });
        // Lets the box settle on the floor first, so that the push meets an existing contact.
        stepFrames(10);
        box->setVelocity(Vec2(100, 0));
        stepFrames(60);
        return box->getVelocity().x;
    };
    // Friction set to 0 leaves the speed of 100 nearly whole, while the materials' own friction
    // takes away more than half within the second.
    EXPECT_GE(slide(true), 95);
    EXPECT_LT(slide(false), 50);

    // A box resting on the floor, carried by the floor's surface speed.
    const auto carried = [&](bool moving) {
        restart();
        floor(rough);
        PhysicsBody* box = reporting(PhysicsBody::createBox(Size(10, 10), rough));
        place(box, Vec2(0, 5));
        if (moving)
            preSolving(
                [](PhysicsContactPreSolve& solve) { solve.setSurfaceVelocity(Vec2(100, 0)); });
        stepFrames(20);
        const float start = box->getPosition().x;
        stepFrames(60);
        // The sign is dropped: the test asks whether the surface speed carries the box along, not
        // in which direction.
        return std::abs(box->getPosition().x - start);
    };
    EXPECT_GT(carried(true), 5);
    EXPECT_LT(carried(false), 0.1f);
}

// The space calls the world at every step of every touching pair only while a listener hears the
// solve stages; pairs that began before the listener came are heard from then on.
TEST_F(PhysicsContactTest, SolveEventsFlowOnlyWhileAListenerWantsThem)
{
    floor();
    PhysicsBody* ball = reporting(PhysicsBody::createCircle(5, kDull));
    place(ball, Vec2(100, 5.5f));
    // Ten frames without a listener, so the ball is already lying on the floor when the listener
    // arrives.
    stepFrames(10);
    int preSolves = 0, postSolves = 0;
    auto* listener = EventListenerPhysicsContact::create();
    listener->onContactPreSolve = [&](PhysicsContact&, PhysicsContactPreSolve&) {
        ++preSolves;
        return true;
    };
    listener->onContactPostSolve = [&](PhysicsContact&, const PhysicsContactPostSolve&) {
        ++postSolves;
    };
    add(listener);
    stepFrames(10);
    EXPECT_EQ(preSolves, 10);
    EXPECT_EQ(postSolves, 10);
    // Disabled, the listener misses ten steps for good: after it is enabled again the count goes
    // from 10 to 20, not to 30. The contact itself goes on throughout.
    listener->setEnabled(false);
    stepFrames(10);
    EXPECT_EQ(preSolves, 10);
    listener->setEnabled(true);
    stepFrames(10);
    EXPECT_EQ(preSolves, 20);
    EXPECT_EQ(postSolves, 20);
    EXPECT_NEAR(ball->getPosition().y, 5, 0.2f) << "resting all along";
}

TEST_F(PhysicsContactTest, AnIgnoredContactIsSilentUntilItSeparates)
{
    floor();
    PhysicsBody* ball = reporting(PhysicsBody::createCircle(5, kDull));
    place(ball, Vec2(100, 20));
    int preSolves = 0, postSolves = 0, separations = 0;
    auto* listener = EventListenerPhysicsContact::create();
    listener->onContactPreSolve = [&](PhysicsContact&, PhysicsContactPreSolve& solve) {
        ++preSolves;
        // Ignoring wins over the true returned below. The ball drops through, no further pre-solve
        // or post-solve comes for this contact, and only its separation is still reported.
        solve.ignore();
        return true;
    };
    listener->onContactPostSolve = [&](PhysicsContact&, const PhysicsContactPostSolve&) {
        ++postSolves;
    };
    listener->onContactSeparate = [&](PhysicsContact&) { ++separations; };
    add(listener);
    stepFrames(60);
    EXPECT_LT(ball->getPosition().y, -20) << "fell through the floor";
    EXPECT_EQ(preSolves, 1);
    EXPECT_EQ(postSolves, 0);
    EXPECT_EQ(separations, 1);
}

// The space cannot change while it steps: such changes wait for the step's end.
TEST_F(PhysicsContactTest, ChangesMadeInsideACallbackRunWhenTheStepEnds)
{
    PhysicsBody *lower, *upper;
    twoBoxes(lower, upper, 0.5f);
    reporting(lower), reporting(upper);
    int begins = 0;
    auto* listener = EventListenerPhysicsContact::create();
    listener->onContactBegin = [&](PhysicsContact&) {
        ++begins;
        // Both calls alter the space from inside a step. The shape is therefore still counted
        // right afterwards and is gone once the frames are over.
        upper->removeShape(upper->getFirstShape());
        lower->setDynamic(true);
        EXPECT_EQ(upper->getShapes().size(), 1u) << "not yet";
        return true;
    };
    add(listener);
    stepFrames(30);
    // With its only shape removed the upper box cannot touch anything again, so begin stays at one
    // call.
    EXPECT_EQ(begins, 1);
    EXPECT_TRUE(upper->getShapes().empty());
    // The lower box was static at 15; a height below 10 shows that the delayed change to dynamic
    // took effect.
    EXPECT_LT(lower->getPosition().y, 10) << "the lower box falls now";
}

// Listeners that change the world from inside a removal of all its bodies.
TEST_F(PhysicsContactTest, SeparationsDuringARemovalOfAllBodiesMayChangeTheWorld)
{
    PhysicsBody *lower, *upper;
    twoBoxes(lower, upper, 0.5f);
    reporting(lower), reporting(upper);
    PhysicsBody* bystander = PhysicsBody::createCircle(3);
    place(bystander, Vec2(300, 300));
    // Kept by the test alone: frames drain the autorelease pool.
    PhysicsBody* latecomer = PhysicsBody::createCircle(3);
    latecomer->retain();
    int separations = 0;
    // Keeps separations from the settling frames out of the count and holds back the changes until
    // the removal is under way.
    bool removing = false;
    auto* listener = EventListenerPhysicsContact::create();
    listener->onContactSeparate = [&](PhysicsContact&) {
        if (!removing)
            return;
        ++separations;
        // The bystander is itself due for removal, so the running removal has to cope with one of
        // its bodies leaving early, and with a new one arriving.
        world->removeBody(bystander);
        world->addBody(latecomer);
    };
    add(listener);
    stepFrames(20);
    removing = true;
    world->removeAllBodies();
    EXPECT_EQ(separations, 1);
    EXPECT_EQ(bystander->getWorld(), nullptr);
    EXPECT_EQ(world->getAllBodies().size(), 1u) << "the body added meanwhile stays";
    stepFrames(5);
    // Taken out of the world first, then released, so the test's own reference is given up last.
    world->removeBody(latecomer);
    latecomer->release();
}

TEST_F(PhysicsContactTest, ADyingSceneTellsNoListenerOfTheContactsItEnds)
{
    Scene* other = Scene::createWithPhysics();
    // The test holds the scene itself, which lets it choose the moment of its destruction below.
    other->retain();
    PhysicsBody* lower = reporting(PhysicsBody::createBox(Size(10, 10)));
    lower->setDynamic(false);
    PhysicsBody* upper = reporting(PhysicsBody::createBox(Size(10, 10)));
    for (auto [body, y] : {std::pair(lower, 15.0f), std::pair(upper, 25.5f)})
    {
        Node* node = Node::create();
        node->setPosition(100, y);
        node->setPhysicsBody(body);
        other->addChild(node);
    }
    int calls = 0, separations = 0;
    auto* listener = EventListenerPhysicsContact::create();
    listener->onContactPreSolve = [&](PhysicsContact&, PhysicsContactPreSolve&) {
        return ++calls > 0;
    };
    listener->onContactSeparate = [&](PhysicsContact&) { ++separations; };
    add(listener);
    // The second scene's world is stepped by hand, and the check after the loop makes sure that a
    // heard contact is running when the scene dies.
    for (int i = 0; i < 20; ++i)
        other->getPhysicsWorld()->update(1.0f / 60);
    ASSERT_GT(calls, 0);
    // Emptying the pool drops the references still pending there, so the release that follows is
    // the one that destroys the scene.
    PoolManager::getInstance()->getCurrentPool()->clear();
    other->release();
    EXPECT_EQ(separations, 0);
}

// A world that dies with a heap of touching bodies ends every contact at once: a kept contact points
// at nothing, and the bodies, moved into another world, touch afresh there.
TEST_F(PhysicsContactTest, ADyingWorldEndsEveryContactAndItsBodiesCollideAgainElsewhere)
{
    Scene* other = Scene::createWithPhysics();
    other->retain();
    std::vector<Node*> nodes;
    for (int i = 0; i < 6; ++i)
    {
        Node* node = Node::create();
        // The centres lie at 100 to 105 and the boxes are 10 wide, so even the outermost two
        // overlap. Six boxes make 6 * 5 / 2 = 15 pairs, and a single update begins them all.
        node->setPosition(100 + i, 100);
        node->setPhysicsBody(reporting(PhysicsBody::createBox(Size(10, 10))));
        node->getPhysicsBody()->setGravityEnable(false);
        other->addChild(node);
        // Keeps the node, and with it the body, alive beyond the scene. The reference is given
        // back once the node has a parent in the new scene.
        node->retain();
        nodes.push_back(node);
    }
    int begins = 0;
    PhysicsContact* kept = nullptr;
    auto* listener = EventListenerPhysicsContact::create();
    listener->onContactBegin = [&](PhysicsContact& contact) {
        // Only the first contact is kept, as one is enough to check what becomes of it.
        if (!kept)
        {
            kept = &contact;
            kept->retain();
        }
        return ++begins > 0;
    };
    add(listener);
    other->getPhysicsWorld()->update(1.0f / 60);
    EXPECT_EQ(begins, 15) << "every pair of the six touches";
    ASSERT_NE(kept, nullptr);
    PoolManager::getInstance()->getCurrentPool()->clear();
    other->release();
    EXPECT_EQ(kept->getWorld(), nullptr);
    kept->release();

    // Counting starts over, so the second 15 consists of new contacts only.
    begins = 0;
    for (int i = 0; i < 6; ++i)
    {
        Node* node = nodes[i];
        EXPECT_EQ(node->getPhysicsBody()->getWorld(), nullptr);
        node->removeFromParent();
        // Back to the starting places, so that all six boxes overlap again whatever the first
        // world did to their positions.
        node->setPosition(100 + i, 100);
        scene->addChild(node);
        node->release();
    }
    // Three frames and still 15: each pair begins once, and no leftover of the old contacts keeps
    // a pair silent.
    stepFrames(3);
    EXPECT_EQ(begins, 15) << "every pair touches again in the new world";
}

} // namespace kite::physics_contact_test
