/*
 * Pins down how EventDispatcher orders, registers, removes and delivers to listeners, in a running
 * scene without a director. Listeners append labels to a shared log, which the tests compare with
 * the calls they expect. Many cases act from inside a callback, where a new listener waits in a
 * queue and a removed one is skipped but stays in its list until a dispatch ends and cleans up.
 * Reference counts show whether the dispatcher has really let go. The touch tests extend the same
 * fixture with two touches and labelled one-by-one and all-at-once listeners.
 */
#include "kite/events/EventCustom.h"
#include "kite/events/EventDispatcher.h"
#include "kite/events/EventKeyboard.h"
#include "kite/events/EventListenerCustom.h"
#include "kite/events/EventListenerKeyboard.h"
#include "kite/events/EventListenerTouchAllAtOnce.h"
#include "kite/events/EventListenerTouchOneByOne.h"
#include "kite/events/EventTouch.h"
#include "kite/runtime/PoolManager.h"
#include "kite/events/Touch.h"
#include "kite/scene/Node.h"
#include "kite/scene/Scene.h"
#include "tests/support/SceneWithoutDirector.h"

#include <functional>
#include <map>
#include <new>
#include <ostream>
#include <string>
#include <vector>

using namespace kite;

namespace {

using Log = std::vector<std::string>;

// A running scene with its dispatcher switched on; listeners write what reaches them to `log`.
class EventDispatcherTest : public test::SceneWithoutDirector
{
protected:
    // The base fixture has to be set up first, because the dispatcher pointer is taken from it. A
    // frame is stepped after runWithScene so that a test starts with the scene in place.
    void SetUp() override
    {
        SceneWithoutDirector::SetUp();
        dispatcher = eventDispatcher;
        dispatcher->setEnabled(true);
        scene = Scene::create();
        runWithScene(scene);
        stepFrames(1);
    }

    // Creates a listener without registering it, so the caller chooses between a node and a fixed
    // priority. The label is logged before `after` runs; entries from a nested dispatch started
    // there therefore follow it.
    EventListenerCustom* recorder(const std::string& eventName, const std::string& label,
                                  std::function<void(EventCustom*)> after = nullptr)
    {
        return EventListenerCustom::create(eventName, [this, label, after](EventCustom* event) {
            log.push_back(label);
            if (after)
            {
                after(event);
            }
        });
    }

    // Registers at once outside a dispatch. Called from inside a callback, it only queues the
    // listener, which then misses the dispatch in progress. Priority 0 is not for this helper: the
    // order tests use it to mean a scene-graph listener.
    EventListenerCustom* addFixed(const std::string& eventName, const std::string& label,
                                  int priority, std::function<void(EventCustom*)> after = nullptr)
    {
        EventListenerCustom* listener = recorder(eventName, label, std::move(after));
        dispatcher->addEventListenerWithFixedPriority(listener, priority);
        return listener;
    }

    // Empties the log as it returns it, so the next expectation covers only the calls made since.
    Log takeLog() { return std::exchange(log, {}); }

    EventDispatcher* dispatcher = nullptr;
    Scene* scene = nullptr;
    Log log;
};

// ---- order -------------------------------------------------------------------------------------

// One registration: a fixed priority, or 0 for a scene-graph listener on the node named by the label.
struct Registration
{
    std::string label;
    // Negative values run before the scene-graph listeners and positive ones after them, lower
    // numbers first.
    int priority;
};

struct OrderCase
{
    // Also becomes the suffix of the generated test name, so it must be unique in its suite and
    // hold only characters that GoogleTest accepts there.
    const char* name;
    std::vector<Registration> registrations;
    Log expected;
};

// GoogleTest finds this overload through the namespace of the type and uses it to print the
// parameter; without it a failure would show raw bytes.
void PrintTo(const OrderCase& orderCase, std::ostream* os)
{
    *os << orderCase.name;
}

class DispatchOrderTest : public EventDispatcherTest,
                          public ::testing::WithParamInterface<OrderCase>
{};

TEST_P(DispatchOrderTest, OffersTheEventInPriorityOrder)
{
    // parent (under the scene) with children of local Z -1, 0 and 1, added out of order; all of one
    // global Z order except "raised".
    std::map<std::string, Node*> nodes;
    Node* parent = Node::create();
    nodes["parent"] = parent;
    for (auto [label, z] :
         std::vector<std::pair<std::string, int>>{{"z1", 1}, {"zNeg", -1}, {"z0", 0}})
    {
        Node* child = Node::create();
        parent->addChild(child, z);
        nodes[label] = child;
    }
    Node* raised = Node::create();
    // With its local Z of -3 this node would be drawn before "parent" and get the event after it.
    // Only the global order of 5 puts it in front.
    raised->setGlobalZOrder(5);
    nodes["raised"] = raised;
    scene->addChild(raised, -3);
    scene->addChild(parent, 0);

    for (const Registration& registration : GetParam().registrations)
    {
        if (registration.priority == 0)
        {
            // at() throws for a label that names no node, so a mistyped case fails here instead of
            // registering on a null node.
            dispatcher->addEventListenerWithSceneGraphPriority(recorder("e", registration.label),
                                                               nodes.at(registration.label));
        }
        else
        {
            addFixed("e", registration.label, registration.priority);
        }
    }
    dispatcher->dispatchCustomEvent("e");
    EXPECT_EQ(takeLog(), GetParam().expected);
}

// Scene-graph listeners run in reverse drawing order. A child with negative Z is drawn before its
// parent and the others after it, so zNeg, parent, z0, z1 on screen becomes z1, z0, parent, zNeg
// for events. In the second case -5 and -1 come before the scene graph, 2 and 7 after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, DispatchOrderTest,
    ::testing::Values(OrderCase{"SceneGraphDrawnLastFirst",
                                {{"z0", 0}, {"parent", 0}, {"zNeg", 0}, {"z1", 0}},
                                {"z1", "z0", "parent", "zNeg"}},
                      OrderCase{"FixedAroundSceneGraph",
                                {{"7", 7}, {"2", 2}, {"parent", 0}, {"-1", -1}, {"-5", -5}},
                                {"-5", "-1", "parent", "2", "7"}},
                      OrderCase{"HigherGlobalZFirst",
                                {{"z1", 0}, {"raised", 0}, {"parent", 0}},
                                {"raised", "z1", "parent"}}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST_F(EventDispatcherTest, RaisingAGlobalZOrderReordersAtTheNextDispatch)
{
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a, 0);
    scene->addChild(b, 0);
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("e", "a"), a);
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("e", "b"), b);
    dispatcher->dispatchCustomEvent("e");
    // Both have local Z 0, so the one added later is drawn later and is asked first.
    EXPECT_EQ(takeLog(), (Log{"b", "a"}));

    a->setGlobalZOrder(1);
    // Marks the listeners of this node as out of order; the sorting itself is left to the next
    // dispatch.
    dispatcher->setDirtyForNode(a);
    dispatcher->dispatchCustomEvent("e");
    EXPECT_EQ(takeLog(), (Log{"a", "b"}));
}

TEST_F(EventDispatcherTest, SetPriorityZeroKeepsAFixedListenerAfterTheSceneGraph)
{
    Node* node = Node::create();
    scene->addChild(node, 0);
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("e", "node"), node);
    EventListenerCustom* moved = addFixed("e", "moved", -3);
    addFixed("e", "4", 4);
    // The listener stays a fixed one although 0 otherwise stands for the scene graph. Being no
    // longer negative, it moves from before "node" to just after it, and still precedes 4.
    dispatcher->setPriority(moved, 0);
    dispatcher->dispatchCustomEvent("e");
    EXPECT_EQ(takeLog(), (Log{"node", "moved", "4"}));
}

TEST_F(EventDispatcherTest, PausedAndDisabledListenersAreSkipped)
{
    Node* node = Node::create();
    scene->addChild(node, 0);
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("e", "node"), node);
    EventListenerCustom* disabled = addFixed("e", "disabled", 1);
    addFixed("e", "on", 2);

    disabled->setEnabled(false);
    // Pausing the scene recursively reaches the listener on its child. Fixed listeners belong to
    // no node, so "on" keeps running.
    dispatcher->pauseEventListenersForTarget(scene, true);
    dispatcher->dispatchCustomEvent("e");
    EXPECT_EQ(takeLog(), (Log{"on"}));

    // Paused and disabled are separate states: resuming brings back "node" but leaves the disabled
    // listener silent.
    dispatcher->resumeEventListenersForTarget(scene, true);
    dispatcher->dispatchCustomEvent("e");
    EXPECT_EQ(takeLog(), (Log{"node", "on"}));
}

TEST_F(EventDispatcherTest, ADisabledDispatcherDeliversNothingButStillRegisters)
{
    dispatcher->setEnabled(false);
    addFixed("e", "a", 1);
    dispatcher->dispatchCustomEvent("e");
    EXPECT_TRUE(log.empty());
    // The event sent while the dispatcher was off is lost, not held back: after this a single
    // dispatch gives a single "a".
    dispatcher->setEnabled(true);
    dispatcher->dispatchCustomEvent("e");
    EXPECT_EQ(takeLog(), (Log{"a"}));
}

// ---- registration and removal ------------------------------------------------------------------

TEST_F(EventDispatcherTest, RefusedListenersAreNotRetained)
{
    // A null callback still yields a listener object, so callers can use the result, but it is not
    // registered. Its count of 1 is the reference of the autorelease pool alone.
    EventListenerCustom* empty = dispatcher->addCustomEventListener("e", nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->isRegistered());
    EXPECT_EQ(empty->getReferenceCount(), 1u);

    EventListenerTouchOneByOne* withoutBegan = EventListenerTouchOneByOne::create();
    // A one-by-one listener needs onTouchBegan, since that is where touches are claimed. Having
    // only a later phase set does not make it acceptable.
    withoutBegan->onTouchMoved = [](Touch*, Event*) {};
    dispatcher->addEventListenerWithFixedPriority(withoutBegan, 1);
    EXPECT_FALSE(withoutBegan->isRegistered());

    // The same listener twice would sit in two lists.
    EventListenerCustom* twice = addFixed("e", "twice", 1);
    // The second registration is ignored, so the listener keeps its first place and the event
    // reaches it once.
    dispatcher->addEventListenerWithFixedPriority(twice, 2);
    dispatcher->dispatchCustomEvent("e");
    EXPECT_EQ(takeLog(), (Log{"twice"}));
}

TEST_F(EventDispatcherTest, RemovalOutsideADispatchDropsTheReferenceAtOnce)
{
    EventListenerCustom* listener = addFixed("e", "a", 1);
    listener->retain();
    EXPECT_EQ(listener->getReferenceCount(), 3u); // ours, the pool's, the dispatcher's
    dispatcher->removeEventListener(listener);
    EXPECT_FALSE(listener->isRegistered());
    // Ours and the pool's are left. No dispatch is running, so nothing has to be postponed and the
    // dispatcher's reference goes straight away.
    EXPECT_EQ(listener->getReferenceCount(), 2u);
    dispatcher->dispatchCustomEvent("e");
    EXPECT_TRUE(log.empty());
    listener->release();
}

TEST_F(EventDispatcherTest, RemoveAllSparesTheInternalListeners)
{
    // This event name marks the listener as internal to the dispatcher, which is why it outlives
    // removeAllEventListeners while the one for "e" does not.
    addFixed("event_come_to_foreground", "internal", 1);
    addFixed("e", "a", 1);
    dispatcher->removeAllEventListeners();
    dispatcher->dispatchCustomEvent("e");
    dispatcher->dispatchCustomEvent("event_come_to_foreground");
    EXPECT_EQ(takeLog(), (Log{"internal"}));
}

TEST_F(EventDispatcherTest, RemoveForTypeRemovesOnlyTheListedTypes)
{
    auto keyboard = EventListenerKeyboard::create();
    keyboard->onKeyPressed = [this](EventKeyboard::KeyCode, Event*) { log.push_back("key"); };
    dispatcher->addEventListenerWithFixedPriority(keyboard, 1);
    addFixed("e", "custom", 1);

    // Asking for CUSTOM leaves custom listeners in place, as the final log shows. No focus
    // listener was added, so the second call finds nothing to remove, and only the keyboard
    // listener goes.
    dispatcher->removeEventListenersForType(EventListener::Type::CUSTOM);
    dispatcher->removeEventListenersForType(EventListener::Type::FOCUS);
    dispatcher->removeEventListenersForType(EventListener::Type::KEYBOARD);

    EventKeyboard key(EventKeyboard::KeyCode::KEY_A, true);
    dispatcher->dispatchEvent(&key);
    dispatcher->dispatchCustomEvent("e");
    EXPECT_EQ(takeLog(), (Log{"custom"}));
}

TEST_F(EventDispatcherTest, RemovingTheListenersOfANodeReachesItsChildrenWhenRecursive)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child, 0);
    scene->addChild(parent, 0);
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("e", "parent"), parent);
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("e", "child"), child);

    dispatcher->removeEventListenersForTarget(parent, false);
    dispatcher->dispatchCustomEvent("e");
    EXPECT_EQ(takeLog(), (Log{"child"}));

    // The parent has no listener of its own by now; the recursive call must still go down to the
    // child.
    dispatcher->removeEventListenersForTarget(parent, true);
    dispatcher->dispatchCustomEvent("e");
    EXPECT_TRUE(log.empty());
}

// Freeing a node takes its listeners out through an index of their places, not by searching
// the lists: freeing most of 2,000 buttons visits a few slots each, not thousands, and the
// listeners left keep their order.
TEST_F(EventDispatcherTest, FreeingManyNodesTakesTheirListenersOutWithoutSearchingTheLists)
{
    constexpr int kNodes = 2000;
    std::vector<Node*> nodes;
    for (int i = 0; i < kNodes; ++i)
    {
        Node* node = Node::create();
        scene->addChild(node, 0);
        dispatcher->addEventListenerWithSceneGraphPriority(recorder("e", std::to_string(i)), node);
        nodes.push_back(node);
    }
    addFixed("e", "fixed", 1);
    // One dispatch before measuring brings the lists into order, so the count below covers
    // removals only.
    dispatcher->dispatchCustomEvent("e");
    ASSERT_EQ(takeLog().size(), size_t(kNodes + 1));
    // The scene holds the last reference: a node goes as it leaves.
    PoolManager::getInstance()->getCurrentPool()->clear();

    // The counter only grows, so the cost of the removals is the difference between two readings.
    const size_t visitedBefore = dispatcher->getListenerSlotsVisited();
    Log kept;
    // Walks backwards because later siblings are asked first. `kept` thus fills in the order of
    // dispatch: 1500, 1000, 500, 0, and then "fixed". Each pointer of a removed node is used just
    // once, as the node is freed by that call.
    for (int i = kNodes - 1; i >= 0; --i)
    {
        if (i % 500 == 0)
            kept.push_back(std::to_string(i));
        else
            scene->removeChild(nodes[size_t(i)], true);
    }
    // 1996 nodes are removed and 6000 slot visits are allowed, about three for each removal
    // however long the lists are.
    EXPECT_LE(dispatcher->getListenerSlotsVisited() - visitedBefore, size_t(3 * kNodes));

    kept.push_back("fixed");
    dispatcher->dispatchCustomEvent("e");
    EXPECT_EQ(takeLog(), kept);
}

// ---- inside callbacks --------------------------------------------------------------------------

TEST_F(EventDispatcherTest, ListenersAddedInsideACallbackWaitForTheOutermostDispatch)
{
    addFixed("outer", "outer", 1, [this](EventCustom*) {
        addFixed("outer", "late-outer", 2);
        addFixed("inner", "late-inner", 2);
        // The end of this nested dispatch must not take in the queue, because the outer one is
        // still walking its lists. Neither late listener is called: "inner" is answered by its
        // first listener alone, and "outer-2" follows.
        dispatcher->dispatchCustomEvent("inner");
    });
    addFixed("inner", "inner", 1);
    addFixed("outer", "outer-2", 3);

    dispatcher->dispatchCustomEvent("outer");
    EXPECT_EQ(takeLog(), (Log{"outer", "inner", "outer-2"}));

    // In place now; the outer listener adds two more copies each time, so only count the first.
    dispatcher->dispatchCustomEvent("inner");
    EXPECT_EQ(takeLog(), (Log{"inner", "late-inner"}));
}

TEST_F(EventDispatcherTest, AListenerRemovedInsideACallbackIsNotCalledAgain)
{
    EventListenerCustom* self = nullptr;
    EventListenerCustom* later = nullptr;
    // Captures by reference because `self` and `later` receive their values only after this lambda
    // has been made. Since `self` is unregistered before the nested dispatch, that dispatch does
    // not enter this callback again.
    self = addFixed("e", "self", 1, [&](EventCustom*) {
        dispatcher->removeEventListener(self);
        dispatcher->removeEventListener(later);
        // A nested dispatch of the same id.
        dispatcher->dispatchCustomEvent("e");
    });
    later = addFixed("e", "later", 2);
    addFixed("e", "last", 3);
    self->retain();

    dispatcher->dispatchCustomEvent("e");
    // The nested dispatch skips both removed listeners and logs the first "last"; the outer one
    // then carries on past "later" and logs the second.
    EXPECT_EQ(takeLog(), (Log{"self", "last", "last"}));
    // The outermost clean-up dropped the dispatcher's reference.
    EXPECT_EQ(self->getReferenceCount(), 2u);
    self->release();
}

TEST_F(EventDispatcherTest, RemovingAQueuedListenerTakesItOutOfTheQueue)
{
    addFixed("e", "adder", 1, [this](EventCustom*) {
        // A queued listener already counts as registered, although no dispatch can reach it yet.
        // Removing it must therefore search the queue as well, or the clean-up would add it after
        // all and the second dispatch would log "queued".
        EventListenerCustom* queued = addFixed("e", "queued", 2);
        EXPECT_TRUE(queued->isRegistered());
        dispatcher->removeEventListener(queued);
        EXPECT_FALSE(queued->isRegistered());
    });
    dispatcher->dispatchCustomEvent("e");
    dispatcher->dispatchCustomEvent("e");
    EXPECT_EQ(takeLog(), (Log{"adder", "adder"}));
}

TEST_F(EventDispatcherTest, ACustomEventWithoutListenersStillAddsTheQueuedOnes)
{
    addFixed("e", "adder", 1, [this](EventCustom*) {
        dispatcher->addCustomEventListener("other",
                                           [this](EventCustom*) { log.push_back("other"); });
    });
    dispatcher->dispatchCustomEvent("e");
    // No listener has this name, yet the dispatch must still go through its clean-up. "other" then
    // answers exactly once, so its listener was neither lost nor added twice.
    dispatcher->dispatchCustomEvent("nobody");
    dispatcher->removeCustomEventListeners("e");
    dispatcher->dispatchCustomEvent("other");
    EXPECT_EQ(takeLog(), (Log{"adder", "other"}));
}

// A listener taken out during a dispatch stays in its list, unregistered, until a dispatch of its id
// ends. Registering it again meanwhile, and taking it out once more, must leave it in one place only.
struct ReRegistrationCase
{
    // Forms part of the generated test name, so the cases need distinct ones.
    const char* name;
    // Run inside a callback of "trigger", with the listener and the node it belongs on.
    std::function<void(EventDispatcher*, EventListener*, Node*)> inside;
    // Run after that dispatch has ended.
    std::function<void(EventDispatcher*, EventListener*, Node*)> after;
    // Covers one dispatch of "trigger" and two of "e". A listener held once logs twice; a
    // duplicate would log more often.
    Log expected;
};

void PrintTo(const ReRegistrationCase& reRegistrationCase, std::ostream* os)
{
    *os << reRegistrationCase.name;
}

class ReRegistrationTest : public EventDispatcherTest,
                           public ::testing::WithParamInterface<ReRegistrationCase>
{};

// The removal happens while "trigger" is dispatched, but the listener belongs to "e". The end of
// that dispatch does not empty its old slot, which is what lets a new registration meet a stale
// entry.
TEST_P(ReRegistrationTest, AListenerRemovedDuringADispatchIsHeldOnceWhenAddedAgain)
{
    Node* node = Node::create();
    scene->addChild(node, 0);
    EventListenerCustom* listener = recorder("e", "listener");
    listener->retain();
    // Taken after our own retain and before registration, so it counts our reference and the
    // pool's but none from the dispatcher.
    const auto unregisteredCount = listener->getReferenceCount();
    dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
    addFixed("trigger", "trigger", 1,
             [&](EventCustom*) { GetParam().inside(dispatcher, listener, node); });

    dispatcher->dispatchCustomEvent("trigger");
    GetParam().after(dispatcher, listener, node);
    dispatcher->dispatchCustomEvent("e");
    dispatcher->dispatchCustomEvent("e");
    EXPECT_EQ(takeLog(), GetParam().expected);

    // In the last case the listener is already unregistered, and the call must change nothing. In
    // the others it removes the single registration.
    dispatcher->removeEventListener(listener);
    dispatcher->dispatchCustomEvent("e");
    // Any stale or doubled entry still holding a reference would leave the count above its
    // starting value.
    EXPECT_EQ(listener->getReferenceCount(), unregisteredCount);
    listener->release();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReRegistrationTest,
    ::testing::Values(ReRegistrationCase{"AddedAgainInTheSameDispatch",
                                         [](EventDispatcher* d, EventListener* l, Node* n) {
                                             d->removeEventListener(l);
                                             // The old slot is still in the list of "e" here, so
                                             // adding must not create a second entry beside it.
                                             d->addEventListenerWithSceneGraphPriority(l, n);
                                         },
                                         [](EventDispatcher*, EventListener*, Node*) {},
                                         {"trigger", "listener", "listener"}},
                      ReRegistrationCase{"AddedAgainAfterTheDispatch",
                                         [](EventDispatcher* d, EventListener* l, Node*) {
                                             d->removeEventListener(l);
                                         },
                                         [](EventDispatcher* d, EventListener* l, Node* n) {
                                             // The "trigger" dispatch is over, but no dispatch of
                                             // "e" has ended since the removal, so the old slot is
                                             // still there.
                                             d->addEventListenerWithSceneGraphPriority(l, n);
                                         },
                                         {"trigger", "listener", "listener"}},
                      ReRegistrationCase{"AddedAgainWithAFixedPriority",
                                         [](EventDispatcher* d, EventListener* l, Node*) {
                                             d->removeEventListener(l);
                                         },
                                         [](EventDispatcher* d, EventListener* l, Node*) {
                                             // Changes the kind of listener: the stale slot is
                                             // among the scene-graph listeners while the new place
                                             // is among the fixed ones, so the two would not meet
                                             // in one list.
                                             d->addEventListenerWithFixedPriority(l, 3);
                                         },
                                         {"trigger", "listener", "listener"}},
                      ReRegistrationCase{"AddedAgainAndRemovedAgain",
                                         [](EventDispatcher* d, EventListener* l, Node* n) {
                                             d->removeEventListener(l);
                                             d->addEventListenerWithSceneGraphPriority(l, n);
                                             // Leaves nothing behind: the renewed registration
                                             // must go too, so neither dispatch of "e" logs
                                             // anything.
                                             d->removeEventListener(l);
                                         },
                                         [](EventDispatcher*, EventListener*, Node*) {},
                                         {"trigger"}}),
    [](const ::testing::TestParamInfo<ReRegistrationCase>& info) {
        return std::string(info.param.name);
    });

// ---- stopping ----------------------------------------------------------------------------------

TEST_F(EventDispatcherTest, StopInAGenericCallbackEndsTheDispatchAndTheCleanUpRuns)
{
    addFixed("e", "stopper", 1, [this](EventCustom* event) {
        // Queued before the stop, so it depends on the clean-up still running when a dispatch ends
        // early.
        addFixed("e", "queued", 5);
        event->stopPropagation();
    });
    addFixed("e", "after", 2);

    dispatcher->dispatchCustomEvent("e");
    EXPECT_EQ(takeLog(), (Log{"stopper"}));

    // The clean-up added the queued listener; take the stopper out to see it.
    dispatcher->removeCustomEventListeners("e");
    // Removal by name took the stopper, "after" and the formerly queued listener. Only this new
    // one answers.
    addFixed("e", "check", 1);
    dispatcher->dispatchCustomEvent("e");
    EXPECT_EQ(takeLog(), (Log{"check"}));
}

TEST_F(EventDispatcherTest, AReusedEventThatWasStoppedOnceReachesAllItsListenersNextTime)
{
    bool stop = true;
    addFixed("e", "first", 1, [&stop](EventCustom* event) {
        if (stop)
        {
            event->stopPropagation();
        }
    });
    addFixed("e", "second", 2);

    // One event object is sent twice on purpose, because the stop flag is stored in it and
    // survives the first dispatch.
    EventCustom event("e");
    dispatcher->dispatchEvent(&event);
    EXPECT_TRUE(event.isStopped());
    EXPECT_EQ(takeLog(), (Log{"first"}));

    stop = false;
    // Dispatching has to clear the flag at the start; otherwise the old stop would end this round
    // after "first", although nobody asked for it.
    dispatcher->dispatchEvent(&event);
    EXPECT_FALSE(event.isStopped());
    EXPECT_EQ(takeLog(), (Log{"first", "second"}));
}

TEST_F(EventDispatcherTest, TheCurrentTargetIsTheListenersNode)
{
    Node* node = Node::create();
    scene->addChild(node, 0);
    std::vector<Node*> targets;
    dispatcher->addEventListenerWithSceneGraphPriority(
        EventListenerCustom::create(
            "e", [&targets](EventCustom* event) { targets.push_back(event->getCurrentTarget()); }),
        node);
    dispatcher->addEventListenerWithFixedPriority(
        EventListenerCustom::create(
            "e", [&targets](EventCustom* event) { targets.push_back(event->getCurrentTarget()); }),
        1);
    dispatcher->dispatchCustomEvent("e");
    // The scene-graph listener runs first and sees its node. The fixed one has none and must see
    // null, not the node left over from the call before.
    EXPECT_EQ(targets, (std::vector<Node*>{node, nullptr}));
}

// ---- touches -----------------------------------------------------------------------------------

// Touches "A" and "B", a first one-by-one listener (priority 1) that claims only A, a second one
// (priority 2) that claims whatever it is offered, and optionally an all-at-once listener (priority 3).
class TouchDispatchTest : public EventDispatcherTest
{
protected:
    void SetUp() override
    {
        EventDispatcherTest::SetUp();
        touchA = makeTouch(0);
        touchB = makeTouch(1);
    }

    void TearDown() override
    {
        // `touches` owns one reference to each touch from its `new`, given back here before the
        // base fixture is taken down.
        for (Touch* touch : touches)
        {
            touch->release();
        }
        EventDispatcherTest::TearDown();
    }

    // The touch is not autoreleased; it stays valid until TearDown, however many pools are cleared
    // meanwhile.
    Touch* makeTouch(int id)
    {
        Touch* touch = new Touch();
        touch->setTouchInfo(id, 0, 0);
        touches.push_back(touch);
        return touch;
    }

    std::string nameOf(Touch* touch) const
    {
        // Touches are told apart by address; one made outside SetUp appears as "?" in the log.
        return touch == touchA ? "A" : touch == touchB ? "B" : "?";
    }

    EventListenerTouchOneByOne* addOneByOne(const std::string& label, int priority,
                                            std::function<bool(Touch*)> claims)
    {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this, label, claims](Touch* touch, Event*) {
            // Logged before the claim is decided, so a refused touch leaves a trace as well.
            // Entries read like "1:began:A".
            log.push_back(label + ":began:" + nameOf(touch));
            return claims(touch);
        };
        auto phase = [this, label](const char* name) {
            // The inner lambda keeps the bare pointer, which is fine for the string literals
            // passed below but would dangle for a temporary string.
            return [this, label, name](Touch* touch, Event*) {
                log.push_back(label + ":" + name + ":" + nameOf(touch));
            };
        };
        listener->onTouchMoved = phase("moved");
        listener->onTouchEnded = phase("ended");
        listener->onTouchCancelled = phase("cancelled");
        dispatcher->addEventListenerWithFixedPriority(listener, priority);
        return listener;
    }

    EventListenerTouchAllAtOnce* addAllAtOnce(int priority)
    {
        auto* listener = EventListenerTouchAllAtOnce::create();
        auto phase = [this](const char* name) {
            // The callback gets all touches still available in one call, so two of them give the
            // single entry "all:began:AB", and swallowed ones are simply absent.
            return [this, name](const std::vector<Touch*>& list, Event*) {
                std::string names;
                for (Touch* touch : list)
                {
                    names += nameOf(touch);
                }
                log.push_back(std::string("all:") + name + ":" + names);
            };
        };
        listener->onTouchesBegan = phase("began");
        listener->onTouchesMoved = phase("moved");
        listener->onTouchesEnded = phase("ended");
        listener->onTouchesCancelled = phase("cancelled");
        dispatcher->addEventListenerWithFixedPriority(listener, priority);
        return listener;
    }

    void dispatchTouches(EventTouch::EventCode code, const std::vector<Touch*>& list)
    {
        // A fresh event for each phase, so a stop from one phase cannot carry over to the next.
        EventTouch event;
        event.setEventCode(code);
        event.setTouches(list);
        dispatcher->dispatchEvent(&event);
    }

    std::vector<Touch*> touches;
    Touch* touchA = nullptr;
    Touch* touchB = nullptr;
};

struct SwallowCase
{
    const char* name;
    // Applies to the first listener only. The second keeps its default, and the expected logs show
    // that its claim does not withhold a touch from the all-at-once listener.
    bool swallow;
    bool withAllAtOnce;
    Log began;
    Log moved;
};

void PrintTo(const SwallowCase& swallowCase, std::ostream* os)
{
    *os << swallowCase.name;
}

class SwallowTest : public TouchDispatchTest, public ::testing::WithParamInterface<SwallowCase>
{};

TEST_P(SwallowTest, ClaimedTouchesAreWithheldOnlyWhenSwallowed)
{
    // Claims A and refuses B, so one dispatch shows both the effect of a claim and the way a
    // refused touch travels on.
    EventListenerTouchOneByOne* first =
        addOneByOne("1", 1, [this](Touch* touch) { return touch == touchA; });
    first->setSwallowTouches(GetParam().swallow);
    addOneByOne("2", 2, [](Touch*) { return true; });
    if (GetParam().withAllAtOnce)
    {
        addAllAtOnce(3);
    }

    dispatchTouches(EventTouch::EventCode::BEGAN, {touchA, touchB});
    EXPECT_EQ(takeLog(), GetParam().began);
    dispatchTouches(EventTouch::EventCode::MOVED, {touchA, touchB});
    EXPECT_EQ(takeLog(), GetParam().moved);
}

// With swallowing, A stops at listener 1, and B, which it refused, goes on to listener 2 and the
// all-at-once one. Without it, each touch is offered to both listeners before the next touch: A to
// 1 and 2, then B to 1 and 2. In the moved phase listener 1 still gets A only, as it never claimed
// B.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwallowTest,
    ::testing::Values(SwallowCase{"SwallowWithAllAtOnce",
                                  true,
                                  true,
                                  {"1:began:A", "1:began:B", "2:began:B", "all:began:B"},
                                  {"1:moved:A", "2:moved:B", "all:moved:B"}},
                      SwallowCase{"SwallowWithoutAllAtOnce",
                                  true,
                                  false,
                                  {"1:began:A", "1:began:B", "2:began:B"},
                                  {"1:moved:A", "2:moved:B"}},
                      SwallowCase{
                          "ClaimWithoutSwallow",
                          false,
                          true,
                          {"1:began:A", "2:began:A", "1:began:B", "2:began:B", "all:began:AB"},
                          {"1:moved:A", "2:moved:A", "2:moved:B", "all:moved:AB"}}),
    [](const ::testing::TestParamInfo<SwallowCase>& info) { return std::string(info.param.name); });

TEST_F(TouchDispatchTest, OnlyTheClaimsOfABeginGetTheLaterPhases)
{
    addOneByOne("refuses", 1, [](Touch*) { return false; });
    addOneByOne("claims", 2, [](Touch*) { return true; });
    dispatchTouches(EventTouch::EventCode::BEGAN, {touchA});
    // Registered after the begin: nothing of this touch reaches it.
    addOneByOne("late", 3, [](Touch*) { return true; });
    dispatchTouches(EventTouch::EventCode::MOVED, {touchA});
    dispatchTouches(EventTouch::EventCode::ENDED, {touchA});
    // The claim ended with the touch, so this further move reaches nobody, not even "claims".
    dispatchTouches(EventTouch::EventCode::MOVED, {touchA});
    EXPECT_EQ(takeLog(),
              (Log{"refuses:began:A", "claims:began:A", "claims:moved:A", "claims:ended:A"}));
}

TEST_F(TouchDispatchTest, StopInAOneByOneCallbackEndsTheWholeTouchDispatchWithOneCleanUp)
{
    EventListenerTouchOneByOne* stopper = nullptr;
    stopper = addOneByOne("stopper", 1, [&](Touch*) {
        // The stopper removes itself while its own callback is running, so its reference has to
        // last at least until the clean-up.
        dispatcher->removeEventListener(stopper);
        addOneByOne("queued", 4, [](Touch*) { return false; });
        return true;
    });
    // The claim function given to addOneByOne does not see the event, so the callback is wrapped
    // to reach it. `began` copies the old callback before the assignment replaces it, and so does
    // not call itself.
    stopper->onTouchBegan = [&, began = stopper->onTouchBegan](Touch* touch, Event* event) {
        bool claimed = began(touch, event);
        event->stopPropagation();
        return claimed;
    };
    addOneByOne("second", 2, [](Touch*) { return true; });
    addAllAtOnce(3);

    dispatchTouches(EventTouch::EventCode::BEGAN, {touchA, touchB});
    // Stopping ends all of the dispatch: the second listener, touch B and the all-at-once listener
    // are skipped.
    EXPECT_EQ(takeLog(), (Log{"stopper:began:A"}));

    // The stopper is gone and the queued listener joined, once.
    dispatchTouches(EventTouch::EventCode::BEGAN, {touchB});
    // One-by-one listeners go before all-at-once ones whatever their priority: "queued" has 4 and
    // still precedes "all" with 3. It refuses B, and "second" does not swallow it, so B arrives at
    // the end.
    EXPECT_EQ(takeLog(), (Log{"second:began:B", "queued:began:B", "all:began:B"}));
}

TEST_F(TouchDispatchTest, AnEmptyTouchListCallsNoListenerButCleansUp)
{
    EventListenerTouchOneByOne* removed = addOneByOne("removed", 1, [](Touch*) { return true; });
    addOneByOne("kept", 2, [](Touch*) { return true; });
    removed->retain();
    const auto countBefore = removed->getReferenceCount();
    // Removed while another id is dispatched: it stays in its list until a touch dispatch ends.
    addFixed("e", "remover", 1, [&](EventCustom*) { dispatcher->removeEventListener(removed); });
    dispatcher->dispatchCustomEvent("e");
    // The dispatcher still holds its reference, since the list of another id is not cleaned up by
    // the dispatch of "e".
    EXPECT_EQ(removed->getReferenceCount(), countBefore);

    // "kept" would claim whatever it is offered, but there is no touch to offer. The clean-up runs
    // all the same and drops the removed listener.
    dispatchTouches(EventTouch::EventCode::BEGAN, {});
    EXPECT_EQ(takeLog(), (Log{"remover"}));
    EXPECT_EQ(removed->getReferenceCount(), countBefore - 1);
    removed->release();
}

TEST_F(TouchDispatchTest, AClaimDoesNotMatchANewTouchAtTheAddressOfAFreedOne)
{
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchMoved = [this](Touch*, Event*) { log.push_back("moved"); };
    dispatcher->addEventListenerWithFixedPriority(listener, 1);

    // Two touches at one address, one after the other, as the allocator may well do.
    alignas(Touch) unsigned char storage[sizeof(Touch)];
    Touch* old = new (storage) Touch();
    dispatchTouches(EventTouch::EventCode::BEGAN, {old});
    ASSERT_TRUE(listener->hasClaimed(old));
    old->~Touch(); // its end never reached the listener

    Touch* fresh = new (storage) Touch();
    // The address is equal, so the claim must be tied to something that differs between the two
    // objects. Compared by pointer alone, the new touch would inherit the old claim and the move
    // below would be delivered.
    EXPECT_FALSE(listener->hasClaimed(fresh));
    dispatchTouches(EventTouch::EventCode::MOVED, {fresh});
    EXPECT_TRUE(log.empty());
    fresh->~Touch();
}

} // namespace
