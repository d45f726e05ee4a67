/*
 * Drives a scheduler frame by frame and checks when its updates, timers, queued functions and
 * script entries run. Targets record their calls, with the frame number the fixture counts, so
 * timing is asserted as exact frames and elapsed times. Within a tick the updates come before the
 * target timers and before the queued functions, and a change made from inside a callback can act
 * differently from one made between ticks. Script timers report to a double of the script engine,
 * which lists the events sent and the handlers removed.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/events/Scheduler.h"
#include "tests/runtime/ScriptEngineDouble.h"

namespace kite {
namespace {

using testing::ScriptEngineDouble;

// An engine object with a per-frame update and a timer selector, both logging what they see.
class Target : public Ref
{
public:
    explicit Target(std::string name = "")
        : name(std::move(name))
    {
    }

    void update(float dt)
    {
        deltas.push_back(dt);
        if (log != nullptr)
        {
            log->push_back(name);
        }
        if (onUpdate)
        {
            onUpdate();
        }
    }

    void tick(float elapsed)
    {
        // Reads the fixture's counter through the pointer, which must be set before a timer can
        // fire; makeTarget does that.
        fires.push_back({*frame, elapsed});
        if (onTick)
        {
            onTick();
        }
    }

    void other(float) { ++otherFires; }

    std::string name;
    std::vector<std::string>* log = nullptr;
    const int* frame = nullptr;
    std::vector<float> deltas;
    std::vector<std::pair<int, float>> fires;
    int otherFires = 0;
    std::function<void()> onUpdate;
    std::function<void()> onTick;
};

// A member pointer of Target cast to the scheduler's general selector type; it may be called only
// on an object that really is a Target.
const SchedulerSelector tick = static_cast<SchedulerSelector>(&Target::tick);
const SchedulerSelector other = static_cast<SchedulerSelector>(&Target::other);

class SchedulerTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The scheduler goes first, while the targets it may still refer to are alive. The engine
        // goes last, since script entries can reach for it as they are destroyed, and it must not
        // stay installed for the next test.
        scheduler->release();
        for (Target* target : targets)
        {
            target->release();
        }
        PoolManager::getInstance()->getCurrentPool()->clear();
        ScriptEngineManager::destroyInstance();
    }

    Target* makeTarget(const std::string& name = "")
    {
        auto* target = new Target(name);
        target->log = &log;
        target->frame = &frame;
        targets.push_back(target);
        return target;
    }

    // Frames are counted from 1; the first tick after scheduling only starts a timer's clock. Each
    // frame ends, as in the main loop, by draining the autorelease pool.
    void runFrames(int count, float dt)
    {
        for (int i = 0; i < count; ++i)
        {
            // Counted before the update so that a call made during the tick records its own frame
            // number.
            ++frame;
            scheduler->update(dt);
            PoolManager::getInstance()->getCurrentPool()->clear();
        }
    }

    Scheduler* scheduler = new Scheduler();
    std::vector<Target*> targets;
    std::vector<std::string> log;
    int frame = 0;
};

std::vector<int> fireFrames(const Target* target)
{
    std::vector<int> frames;
    for (const auto& fire : target->fires)
    {
        frames.push_back(fire.first);
    }
    return frames;
}

TEST_F(SchedulerTest, UpdatesRunByAscendingPriorityThenSchedulingOrder)
{
    // The scheduling order differs from the priorities. The two targets at 3 show that ties keep
    // scheduling order, and INT_MIN shows that the lowest value still sorts first.
    scheduler->scheduleUpdate(makeTarget("3a"), 3, false);
    scheduler->scheduleUpdate(makeTarget("0"), 0, false);
    scheduler->scheduleUpdate(makeTarget("-5"), -5, false);
    scheduler->scheduleUpdate(makeTarget("3b"), 3, false);
    scheduler->scheduleUpdate(makeTarget("min"), INT_MIN, false);

    runFrames(2, 0.25f);
    EXPECT_EQ(
        (std::vector<std::string>{"min", "-5", "0", "3a", "3b", "min", "-5", "0", "3a", "3b"}),
        log);
    EXPECT_EQ((std::vector<float>{0.25f, 0.25f}), targets[0]->deltas);
}

TEST_F(SchedulerTest, UnschedulingAnUpdateThatHasNotRunYetSkipsItThisTick)
{
    Target* first = makeTarget("first");
    Target* second = makeTarget("second");
    // Runs in the middle of the tick, before the second target's turn, so the scheduler has to
    // notice the change while still walking its list.
    first->onUpdate = [&] { scheduler->unscheduleUpdate(second); };
    scheduler->scheduleUpdate(first, 0, false);
    scheduler->scheduleUpdate(second, 0, false);

    runFrames(1, 0.1f);
    EXPECT_EQ((std::vector<std::string>{"first"}), log);
    // Gone after the tick: scheduling it anew appends it behind the first.
    first->onUpdate = nullptr;
    scheduler->scheduleUpdate(second, 0, false);
    runFrames(1, 0.1f);
    EXPECT_EQ((std::vector<std::string>{"first", "first", "second"}), log);
}

TEST_F(SchedulerTest, ReschedulingDuringATickKeepsThePlaceAndPriority)
{
    Target* low = makeTarget("low");
    Target* high = makeTarget("high");
    scheduler->scheduleUpdate(low, 1, false);
    scheduler->scheduleUpdate(high, 2, false);
    low->onUpdate = [&] {
        // Unscheduling in a tick marks the entry and scheduling again takes the mark back, so the
        // target keeps its place and runs in the next frame.
        scheduler->unscheduleUpdate(low);
        scheduler->scheduleUpdate(low, 1, false); // survives
        scheduler->scheduleUpdate(high, 0, false); // priority change ignored during the tick
    };
    runFrames(2, 0.1f);
    EXPECT_EQ((std::vector<std::string>{"low", "high", "low", "high"}), log);

    // Outside the locked part of the tick (a queued function) the priority does change.
    low->onUpdate = nullptr;
    // The function runs after the updates of its tick: the third frame still logs low, high, and
    // the fourth logs high, low.
    scheduler->performFunctionInMainThread([&] { scheduler->scheduleUpdate(high, 0, false); });
    runFrames(2, 0.1f);
    EXPECT_EQ(
        (std::vector<std::string>{"low", "high", "low", "high", "low", "high", "high", "low"}),
        log);
}

TEST_F(SchedulerTest, TimersFireOnTheExpectedFrames)
{
    struct Case
    {
        const char* what;
        float interval;
        // Counts the fires after the first one: 2 gives three fires, 0 gives one.
        uint32_t repeat;
        float delay;
        float dt;
        int frames;
        std::vector<std::pair<int, float>> fires; // (frame, elapsed passed to the selector)
    };
    // Frame 1 starts the clock, so 0.5 at 0.125 a frame is reached after four more, in frame 5. In
    // the delay overshoot case frame 3 has 1.0 against a delay of 0.75; the spare 0.25 plus the
    // next 0.5 makes 0.75, enough to fire again in frame 4. After an interval the spare time is
    // dropped: a delta of 2.0 gives one fire, not four. The deltas are binary fractions, so the
    // sums compare exactly.
    const Case cases[] = {
        {"repeating", 0.5f, REPEAT_FOREVER, 0.0f, 0.125f, 13, {{5, 0.5f}, {9, 0.5f}, {13, 0.5f}}},
        {"every tick from the second",
         0.0f,
         REPEAT_FOREVER,
         0.0f,
         0.25f,
         4,
         {{2, 0.25f}, {3, 0.25f}, {4, 0.25f}}},
        {"repeat 2 after a delay fires 3 times",
         0.5f,
         2,
         1.0f,
         0.25f,
         14,
         {{5, 1.0f}, {7, 0.5f}, {9, 0.5f}}},
        {"repeat 0 fires once", 0.5f, 0, 0.0f, 0.25f, 8, {{3, 0.5f}}},
        {"forever after a delay",
         0.5f,
         REPEAT_FOREVER,
         1.0f,
         0.25f,
         11,
         {{5, 1.0f}, {7, 0.5f}, {9, 0.5f}, {11, 0.5f}}},
        {"delay overshoot carries over", 0.5f, 1, 0.75f, 0.5f, 6, {{3, 1.0f}, {4, 0.75f}}},
        {"interval overshoot is dropped; huge deltas fire once",
         0.5f,
         REPEAT_FOREVER,
         0.0f,
         2.0f,
         3,
         {{2, 2.0f}, {3, 2.0f}}},
    };
    for (const Case& c : cases)
    {
        Target* target = makeTarget();
        // Restarted so that the expected frames of each case count from 1.
        frame = 0;
        scheduler->schedule(tick, target, c.interval, c.repeat, c.delay, false);
        runFrames(c.frames, c.dt);
        EXPECT_EQ(c.fires, target->fires) << c.what;
        scheduler->unscheduleAllForTarget(target);
    }
}

TEST_F(SchedulerTest, ExhaustedTimerUnschedulesItself)
{
    Target* target = makeTarget();
    scheduler->schedule(tick, target, 0.0f, 1, 0.0f, false);
    EXPECT_TRUE(scheduler->isScheduled(tick, target));
    runFrames(5, 0.1f);
    EXPECT_EQ((std::vector<int>{2, 3}), fireFrames(target));
    EXPECT_FALSE(scheduler->isScheduled(tick, target));
}

TEST_F(SchedulerTest, SchedulingASelectorAgainOnlyChangesItsInterval)
{
    Target* target = makeTarget();
    scheduler->schedule(tick, target, 10.0f, false);
    // Three frames of 0.1 would not reach the first interval of 10, so the fires in frames 2 and 3
    // show that the second one took over.
    scheduler->schedule(tick, target, 0.0f, false);
    runFrames(3, 0.1f);
    EXPECT_EQ((std::vector<int>{2, 3}), fireFrames(target)); // one timer, the second interval
    EXPECT_FALSE(scheduler->isScheduled(other, target));
}

TEST_F(SchedulerTest, TimerUnschedulingItselfFinishesItsTick)
{
    Target* target = makeTarget();
    target->onTick = [&] { scheduler->unschedule(tick, target); };
    scheduler->schedule(tick, target, 0.0f, false);
    runFrames(4, 0.1f);
    EXPECT_EQ((std::vector<int>{2}), fireFrames(target));
    EXPECT_FALSE(scheduler->isScheduled(tick, target));

    // The target's element went away: a new schedule starts afresh.
    target->onTick = nullptr;
    // The new timer starts its clock in frame 5 and fires in frame 6, so nothing is left of the
    // old one's elapsed time.
    scheduler->schedule(tick, target, 0.0f, false);
    runFrames(2, 0.1f);
    EXPECT_EQ((std::vector<int>{2, 6}), fireFrames(target));
}

TEST_F(SchedulerTest, UnschedulingAllOfTheCurrentTargetStopsItsRemainingTimers)
{
    Target* target = makeTarget("t");
    scheduler->schedule(tick, target, 0.0f, false);
    scheduler->schedule(other, target, 0.0f, false);
    scheduler->scheduleUpdate(target, 0, false);
    // The hook runs in frame 2, after that frame's update and before the target's second timer;
    // the update has therefore run twice and the second timer not once.
    target->onTick = [&] { scheduler->unscheduleAllForTarget(target); };
    runFrames(3, 0.1f);
    EXPECT_EQ(1u, target->fires.size());
    EXPECT_EQ(0, target->otherFires);
    EXPECT_EQ(2u, target->deltas.size()); // the update went too, after the tick it was marked in
}

TEST_F(SchedulerTest, TimersOfTargetsRunInTheOrderTheTargetsWereAdded)
{
    std::vector<std::string> order;
    Target* second = makeTarget();
    Target* first = makeTarget();
    Target* third = makeTarget();
    first->onTick = [&] { order.push_back("first"); };
    second->onTick = [&] { order.push_back("second"); };
    third->onTick = [&] { order.push_back("third"); };
    scheduler->schedule(tick, first, 0.0f, false);
    scheduler->schedule(tick, second, 0.0f, false);
    scheduler->schedule(tick, third, 0.0f, false);
    // Leaves first, third; scheduling the target again puts it at the end and does not restore its
    // old place.
    scheduler->unschedule(tick, second); // removal keeps the others' order
    scheduler->schedule(tick, second, 0.0f, false);
    runFrames(2, 0.1f);
    EXPECT_EQ((std::vector<std::string>{"first", "third", "second"}), order);
}

TEST_F(SchedulerTest, PausedTargetsSkipUpdatesAndTimers)
{
    Target* target = makeTarget("t");
    scheduler->schedule(tick, target, 0.0f, false);
    scheduler->scheduleUpdate(target, 0, false);
    // Paused before the first tick, so the timer's clock has not started. After three idle frames
    // it starts in frame 4 and fires in frame 5, while the update runs in both.
    scheduler->pauseTarget(target);
    runFrames(3, 0.1f);
    EXPECT_TRUE(target->fires.empty());
    EXPECT_TRUE(target->deltas.empty());

    scheduler->resumeTarget(target);
    runFrames(2, 0.1f);
    EXPECT_EQ(2u, target->deltas.size());
    EXPECT_EQ((std::vector<int>{5}), fireFrames(target));
}

TEST_F(SchedulerTest, TimeScaleMultipliesEveryDelta)
{
    ScriptEngineDouble* engine = ScriptEngineDouble::install();
    Target* target = makeTarget();
    scheduler->setTimeScale(2.0f);
    scheduler->scheduleUpdate(target, 0, false);
    scheduler->schedule(tick, target, 0.0f, false);
    scheduler->scheduleScriptFunc(9, 0.0f, false);
    runFrames(2, 0.25f);
    EXPECT_EQ((std::vector<float>{0.5f, 0.5f}), target->deltas);
    EXPECT_EQ((std::vector<std::pair<int, float>>{{2, 0.5f}}), target->fires);
    ASSERT_EQ(1u, engine->events.size());
    EXPECT_EQ(0.5f, engine->events[0].elapsed);
}

TEST_F(SchedulerTest, UnscheduleAllWithMinPriorityKeepsLowerUpdates)
{
    Target* low = makeTarget("low");
    Target* zero = makeTarget("zero");
    Target* high = makeTarget("high");
    Target* timed = makeTarget();
    scheduler->scheduleUpdate(low, -1, false);
    scheduler->scheduleUpdate(zero, 0, false);
    scheduler->scheduleUpdate(high, 1, false);
    scheduler->schedule(tick, timed, 0.0f, false);

    // Updates at priority 0 and above go and the one at -1 stays. Timers have no priority and go
    // regardless.
    scheduler->unscheduleAllWithMinPriority(0);
    runFrames(2, 0.1f);
    EXPECT_EQ((std::vector<std::string>{"low", "low"}), log);
    EXPECT_FALSE(scheduler->isScheduled(tick, timed));

    scheduler->unscheduleAll();
    runFrames(1, 0.1f);
    EXPECT_EQ(2u, log.size());
}

TEST_F(SchedulerTest, KeyedCallbackTimers)
{
    Target* target = makeTarget();
    std::vector<float> elapsed;
    // The key names the timer within its target. The clock starts in frame 1 and 0.5 is reached in
    // frame 3.
    scheduler->schedule([&](float seconds) { elapsed.push_back(seconds); }, target, 0.5f, false,
                        "blink");
    EXPECT_TRUE(scheduler->isScheduled("blink", target));
    EXPECT_FALSE(scheduler->isScheduled("other", target));
    EXPECT_FALSE(scheduler->isScheduled(tick, target));

    runFrames(3, 0.25f);
    EXPECT_EQ((std::vector<float>{0.5f}), elapsed);
    scheduler->unschedule("blink", target);
    EXPECT_FALSE(scheduler->isScheduled("blink", target));
    runFrames(3, 0.25f);
    EXPECT_EQ(1u, elapsed.size());
}

TEST_F(SchedulerTest, FunctionsQueuedFromFourThreadsRunOnTheMainThreadInPerThreadOrder)
{
    constexpr int threadCount = 4;
    constexpr int perThread = 200;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::pair<int, int>> ran; // (thread, sequence); only touched on the main thread
    bool allOnMainThread = true;

    std::vector<std::thread> workers;
    for (int t = 0; t < threadCount; ++t)
    {
        // t is captured by value because the loop changes it while the thread is already running;
        // the inner lambda copies t and i for the same reason, as it runs after both loops have
        // ended.
        workers.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i)
            {
                scheduler->performFunctionInMainThread([&, t, i] {
                    allOnMainThread = allOnMainThread && std::this_thread::get_id() == mainThread;
                    ran.emplace_back(t, i);
                });
            }
        });
    }
    for (std::thread& worker : workers)
    {
        // Joining first means that the 800 functions are queued before the tick, so one frame has
        // to run them.
        worker.join();
    }
    EXPECT_TRUE(ran.empty()); // nothing runs before the tick

    runFrames(1, 0.1f);
    EXPECT_TRUE(allOnMainThread);
    ASSERT_EQ(static_cast<size_t>(threadCount * perThread), ran.size());
    std::vector<int> next(threadCount, 0);
    for (const auto& [thread, sequence] : ran)
    {
        EXPECT_EQ(next[thread]++, sequence);
    }
}

TEST_F(SchedulerTest, FunctionQueuedByAQueuedFunctionWaitsForTheNextTick)
{
    std::vector<int> ran;
    scheduler->performFunctionInMainThread([&] {
        ran.push_back(1);
        // Joins the queue while the tick is working through it. Running it at once could keep a
        // tick from ending if functions kept queueing themselves.
        scheduler->performFunctionInMainThread([&] { ran.push_back(2); });
    });
    runFrames(1, 0.1f);
    EXPECT_EQ((std::vector<int>{1}), ran);
    runFrames(1, 0.1f);
    EXPECT_EQ((std::vector<int>{1, 2}), ran);
}

TEST_F(SchedulerTest, ScriptTimersSendScheduleEventsToTheEngine)
{
    ScriptEngineDouble* engine = ScriptEngineDouble::install();
    scheduler->scheduleScriptFunc(7, 0.5f, false);
    scheduler->scheduleScriptFunc(8, 0.0f, true); // paused: never fires
    runFrames(5, 0.25f);

    ASSERT_EQ(2u, engine->events.size());
    for (const auto& event : engine->events)
    {
        EXPECT_EQ(ScriptEventKind::SCHEDULE, event.kind);
        // The event carries the handler ID given when scheduling, not the entry ID that
        // scheduleScriptFunc returns. At 0.25 a frame it fires in frames 3 and 5.
        EXPECT_EQ(7, event.handlerId);
        EXPECT_EQ(0.5f, event.elapsed);
        EXPECT_EQ(nullptr, event.node);
    }
}

TEST_F(SchedulerTest, ScriptEntryUnscheduledFromItsOwnCallbackIsErasedAtTheNextTick)
{
    ScriptEngineDouble* engine = ScriptEngineDouble::install();
    uint32_t entryId = scheduler->scheduleScriptFunc(7, 0.0f, false);
    engine->onEvent = [&](const ScriptEngineDouble::ReceivedEvent&) {
        // Called from inside the entry's own event, this just marks the entry. The engine hears of
        // the removed handler when the next tick erases it, in frame 3.
        scheduler->unscheduleScriptEntry(entryId);
    };
    runFrames(2, 0.1f);
    EXPECT_EQ(1u, engine->events.size());
    EXPECT_TRUE(engine->removedHandlers.empty());

    runFrames(1, 0.1f);
    EXPECT_EQ(1u, engine->events.size());
    EXPECT_EQ((std::vector<int>{7}), engine->removedHandlers);
}

TEST_F(SchedulerTest, UnscheduleAllFromAScriptTimerOnlyMarksTheEntriesBeingWalked)
{
    ScriptEngineDouble* engine = ScriptEngineDouble::install();
    scheduler->scheduleScriptFunc(1, 0.0f, false);
    scheduler->scheduleScriptFunc(2, 0.0f, false); // walked first: last to first
    engine->onEvent = [&](const ScriptEngineDouble::ReceivedEvent& event) {
        if (event.handlerId == 2)
        {
            // Handler 2 is being served and handler 1 not yet reached, so both are marked and stay
            // in the list. The walk then erases 1 in this frame and 2 in the next.
            scheduler->unscheduleAll();
            scheduler->scheduleScriptFunc(3, 0.0f, false); // appended during the walk: waits
        }
    };
    runFrames(2, 0.1f);
    ASSERT_EQ(1u, engine->events.size());
    EXPECT_EQ(2, engine->events[0].handlerId);
    EXPECT_EQ((std::vector<int>{1}), engine->removedHandlers); // erased by the walk, unrun

    engine->onEvent = nullptr;
    runFrames(2, 0.1f);
    EXPECT_EQ((std::vector<int>{1, 2}), engine->removedHandlers);
    ASSERT_EQ(2u, engine->events.size());
    EXPECT_EQ(3, engine->events[1].handlerId); // started its clock in frame 3
}

TEST_F(SchedulerTest, ScriptTimersWithoutAnEngineDoNothing)
{
    // TearDown destroys the engine manager after each test, so no engine is there to receive the
    // event or the removal.
    scheduler->scheduleScriptFunc(7, 0.0f, false);
    runFrames(3, 0.1f);
    scheduler->unscheduleAll(); // the entry's destructor finds no engine either

    // An engine installed afterwards hears nothing of the timer: it is gone, not waiting.
    ScriptEngineDouble* engine = ScriptEngineDouble::install();
    runFrames(3, 0.1f);
    EXPECT_TRUE(engine->events.empty());
    EXPECT_TRUE(engine->removedHandlers.empty());
}

} // namespace
} // namespace kite
