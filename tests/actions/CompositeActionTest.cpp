/*
 * Checks composite actions by what their children receive. Recording children write each start,
 * progress value and stop to a shared journal, and a table of cases gives the frame times and the
 * entries expected. The fixture also counts living recorders, so a composite that keeps or loses a
 * child is caught along with one that calls it in the wrong order. Long lists are read back from
 * the same journal as start and end times instead of entry by entry. A recorder's reverse carries
 * the same name with an apostrophe.
 */
#include "kite/actions/DelayTime.h"
#include "kite/actions/MoveTo.h"
#include "kite/actions/Repeat.h"
#include "kite/actions/RepeatForever.h"
#include "kite/actions/ReverseTime.h"
#include "kite/actions/Sequence.h"
#include "kite/actions/Spawn.h"
#include "kite/actions/TargetedAction.h"
#include "kite/runtime/PoolManager.h"
#include "tests/actions/RecordingActions.h"
#include "tests/actions/NodeActionFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace kite;
using test::Journal;

namespace {

// Each case builds a composite of recorders, starts it on a node, steps it with the given frame
// times (the first step's time never counts), writes "done" when the composite first reports it
// is, and finally stops it. The journal is what the children received, in order.
struct Case
{
    std::string name;
    std::function<Action*()> make;
    std::vector<float> deltas;
    Journal expected;
};

class CompositeActionTest : public test::NodeActionFixture
{
protected:
    // The count is taken after the base fixture has cleaned up, so that recorders still held by a
    // test's own objects are not reported.
    void TearDown() override
    {
        NodeActionFixture::TearDown();
        EXPECT_EQ(test::recordersAlive(), 0) << "a composite kept or lost a child";
    }

    FiniteTimeAction* timed(const std::string& name, float duration)
    {
        return test::RecordingInterval::create(name, duration, &journal);
    }
    FiniteTimeAction* instant(const std::string& name)
    {
        return test::RecordingInstant::create(name, &journal);
    }

    // Plays one case from an empty journal. The composite is retained before the pool is cleared,
    // because that clearing drops the references the factories left; a child the composite failed
    // to retain would be gone before the first step.
    Journal run(const Case& tested)
    {
        journal.clear();
        Action* action = tested.make();
        action->retain();
        // Only the composite's own references keep the children from here on.
        PoolManager::getInstance()->getCurrentPool()->clear();
        action->startWithTarget(node);
        bool done = false;
        for (float delta : tested.deltas)
        {
            action->step(delta);
            // Reports completion once, between the step that caused it and the stop below, so the
            // journal shows whether a child's stop came from the composite finishing or from being
            // stopped.
            if (!done && action->isDone())
            {
                done = true;
                journal.push_back("done");
            }
        }
        action->stop();
        action->release();
        EXPECT_EQ(test::recordersAlive(), 0) << tested.name << ": children outlive their composite";
        return journal;
    }

    void runAll(const std::vector<Case>& cases)
    {
        for (const Case& tested : cases)
            EXPECT_EQ(run(tested), tested.expected) << tested.name;
    }

    Journal journal;
};

TEST_F(CompositeActionTest, SequenceRunsItsChildrenInTurn)
{
    // Progress is shared out by duration. With three children of 1 s, the second step reaches 1.5
    // of 3 s: the first child is finished with 1 and the second gets 0.5. At 3 s the third starts
    // and gets 1 at once, with no 0 before it. The last real child is stopped by the final stop,
    // after "done"; when a filler follows it, as in a list of one, it is stopped before "done".
    runAll({
        {"two of 1 s",
         [&] { return Sequence::create(timed("a", 1), timed("b", 1), nullptr); },
         {0, 0.5f, 0.5f, 0.5f, 0.5f},
         {"a start", "a 0", "a 0.5", "a 1", "a stop", "b start", "b 0", "b 0.5", "b 1", "done",
          "b stop"}},
        {"a frame past the whole first child still ends it with progress 1",
         [&] { return Sequence::createWithTwoActions(timed("a", 1), timed("b", 1)); },
         {0, 1.5f, 0.5f},
         {"a start", "a 0", "a 1", "a stop", "b start", "b 0.5", "b 1", "done", "b stop"}},
        {"an instant first child runs on the first step, and the second starts then",
         [&] { return Sequence::create(instant("i"), timed("b", 1), nullptr); },
         {0, 0.5f, 0.5f},
         {"i start", "i 1", "i stop", "b start", "b 0", "b 0.5", "b 1", "done", "b stop"}},
        {"three children fold from the left",
         [&] { return Sequence::create(timed("a", 1), timed("b", 1), timed("c", 1), nullptr); },
         {0, 1.5f, 1.5f},
         {"a start", "a 0", "a 1", "a stop", "b start", "b 0.5", "b 1", "b stop", "c start", "c 1",
          "done", "c stop"}},
        {"one child ends with the empty filler",
         [&] { return Sequence::create(timed("a", 1)); },
         {0, 1},
         {"a start", "a 0", "a 1", "a stop", "done"}},
        {"the list ends at its first null",
         [&] { return Sequence::create(timed("a", 1), nullptr, timed("b", 1)); },
         {0, 1},
         {"a start", "a 0", "a 1", "a stop", "done"}},
        {"reversed: reversed children in the opposite order",
         [&] { return Sequence::create(timed("a", 1), timed("b", 1), nullptr)->reverse(); },
         {0, 1, 1},
         {"b' start", "b' 0", "b' 1", "b' stop", "a' start", "a' 0", "a' 1", "done", "a' stop"}},
        {"a delay of 0 holds an instant action back one frame",
         [&] { return Sequence::create(DelayTime::create(0), instant("i"), nullptr); },
         {0, 1.0f / 60},
         {"i start", "i 1", "done", "i stop"}},
    });
}

TEST_F(CompositeActionTest, SequenceGoingBackRewindsTheSecondChildAndRestartsTheFirst)
{
    Sequence* sequence = Sequence::create(timed("a", 1), timed("b", 1), nullptr);
    sequence->startWithTarget(node);
    // Sets progress directly, since stepping cannot go back. Over 2 s, 0.6 is 1.2 s, so the second
    // child gets 0.2. Going to 0.1, or 0.2 s, first puts the second child at 0 and stops it, then
    // starts the first again with 0.2.
    for (float progress : {0.0f, 0.6f, 0.1f})
        sequence->update(progress);
    EXPECT_EQ(journal, (Journal{"a start", "a 0", "a 1", "a stop", "b start", "b 0.2", "b 0",
                                "b stop", "a start", "a 0.2"}));
    sequence->stop();
}

// When each recorder of a long list started, and when it first reached progress 1, in frame
// time; and the order of the starts and stops the recorders received.
struct LongRun
{
    std::map<std::string, float> started;
    std::map<std::string, float> ended;
    Journal turns;
};

// The three forms of a list built from the recorders: as built, cloned and reversed.
const char* const kForms[] = {"built", "clone", "reverse"};

FiniteTimeAction* inForm(const std::string& form, FiniteTimeAction* built)
{
    if (form == "clone")
        return built->clone();
    return form == "reverse" ? built->reverse() : built;
}

// Past a run of 1,024 actions a list is no longer one chain of pairs; each action still runs once,
// in its own time and order, in the list as built, cloned and reversed.
class LongListTest : public CompositeActionTest
{
protected:
    // 2,548 actions: two full runs of 1,024 and a shorter one of 500, so the list crosses a run
    // boundary twice and ends on an uneven rest.
    static constexpr int kCount = 2 * 1024 + 500;

    Vector<FiniteTimeAction*> recorders(const std::function<float(int)>& duration)
    {
        Vector<FiniteTimeAction*> actions;
        for (int i = 0; i < kCount; ++i)
            actions.pushBack(timed(std::to_string(i), duration(i)));
        return actions;
    }

    // Steps the action until it is done, and reads the new journal entries after each step so that
    // every entry is dated with the frame that produced it. The duration must be finite, or the
    // loop does not end.
    LongRun runToTheEnd(FiniteTimeAction* action, float delta)
    {
        LongRun seen;
        action->retain();
        journal.clear();
        action->startWithTarget(node);
        float now = 0;
        size_t read = 0;
        const auto readJournal = [&] {
            for (; read < journal.size(); ++read)
            {
                // An entry is the name, a space and then "start", "stop" or a progress value. The
                // names are numbers with at most an apostrophe, so the first space is the
                // separator.
                const std::string& entry = journal[read];
                const size_t space = entry.find(' ');
                const std::string name = entry.substr(0, space);
                const std::string what = entry.substr(space + 1);
                if (what == "start" || what == "stop")
                    seen.turns.push_back(entry);
                if (what == "start")
                    seen.started.emplace(name, now);
                // emplace keeps the time already stored under a name, so a repeated entry does not
                // move the first one. An extra start would still show in the list of turns.
                if (what == "1")
                    seen.ended.emplace(name, now);
            }
        };
        for (bool first = true; !action->isDone(); first = false)
        {
            action->step(first ? 0 : delta);
            now += first ? 0 : delta;
            readJournal();
        }
        // The last child may get its stop only here, so the journal is read once more afterwards.
        action->stop();
        readJournal();
        action->release();
        // Frees the recorders of this form before the next list is built. The action passed in may
        // go with them, so callers must not use it after this call.
        PoolManager::getInstance()->getCurrentPool()->clear();
        return seen;
    }
};

TEST_F(LongListTest, ASequenceRunsEachActionInItsTurn)
{
    for (const std::string form : kForms)
    {
        FiniteTimeAction* action =
            inForm(form, Sequence::create(recorders([](int) { return 1.0f; })));
        ASSERT_NE(action, nullptr);
        EXPECT_FLOAT_EQ(action->getDuration(), kCount);
        // A step of 0.25 s is exact in binary, so the summed frame time does not drift over the
        // 2,548 s.
        const LongRun seen = runToTheEnd(action, 0.25f);
        // One start and one stop for each action. The size has to be right before the loop below
        // indexes the entries in pairs.
        ASSERT_EQ(seen.turns.size(), 2u * kCount) << form;
        for (int turn = 0; turn < kCount; ++turn)
        {
            const int index = form == "reverse" ? kCount - 1 - turn : turn;
            const std::string name = std::to_string(index) + (form == "reverse" ? "'" : "");
            EXPECT_EQ(seen.turns[2 * turn], name + " start") << form;
            EXPECT_EQ(seen.turns[2 * turn + 1], name + " stop") << form;
            // An event is seen in the frame at or just after its time, so up to 0.25 s late. For
            // turn 3 the range is 2.999 to 3.251, which allows for that delay and a little
            // rounding.
            EXPECT_NEAR(seen.started.at(name), turn + 0.125f, 0.126f) << form << " " << name;
            EXPECT_NEAR(seen.ended.at(name), turn + 1.125f, 0.126f) << form << " " << name;
        }
    }
}

TEST_F(LongListTest, ASpawnRunsEveryActionTogether)
{
    // Durations run 1, 2, 3 and over again, so the spawn lasts 3 s and two thirds of its actions
    // need padding.
    const auto duration = [](int i) { return 1.0f + float(i % 3); };
    for (const std::string form : kForms)
    {
        FiniteTimeAction* action = inForm(form, Spawn::create(recorders(duration)));
        ASSERT_NE(action, nullptr);
        EXPECT_FLOAT_EQ(action->getDuration(), 3);
        const LongRun seen = runToTheEnd(action, 0.25f);
        ASSERT_EQ(seen.started.size(), size_t(kCount)) << form;
        // Reversed, each action's padding comes first: it ends with the spawn.
        const bool reversed = form == "reverse";
        for (int i = 0; i < kCount; ++i)
        {
            const std::string name = std::to_string(i) + (reversed ? "'" : "");
            // An action of 1 s starts at 3 - 1 = 2 s in the reversed spawn, and at 0 otherwise.
            const float start = reversed ? 3 - duration(i) : 0;
            EXPECT_NEAR(seen.started.at(name), start + 0.125f, 0.126f) << form << " " << name;
            EXPECT_NEAR(seen.ended.at(name), start + duration(i) + 0.125f, 0.126f)
                << form << " " << name;
        }
    }
}

TEST_F(CompositeActionTest, SpawnRunsItsChildrenTogetherAndPadsTheShorterOne)
{
    // The shorter child becomes a sequence with a delay of the missing 2 s. That sequence starts
    // its child on the first update, which is why "b start" comes before "a start". At 1.5 s the
    // first child is past its end and gets 1, while the second is at 0.5. Reversed, the delay
    // comes first: at 1.5 s the shorter child has not begun, and the step to 3 s starts it and
    // gives it 1 at once.
    runAll({
        {"1 s beside 3 s",
         [&] { return Spawn::create(timed("a", 1), timed("b", 3), nullptr); },
         {0, 1.5f, 1.5f},
         {"b start", "a start", "a 0", "b 0", "a 1", "a stop", "b 0.5", "b 1", "done", "b stop"}},
        {"an instant action beside 1 s runs on the first step",
         [&] { return Spawn::createWithTwoActions(timed("a", 1), instant("i")); },
         {0, 0.5f, 0.5f},
         {"a start", "a 0", "i start", "i 1", "i stop", "a 0.5", "a 1", "done", "a stop"}},
        {"reversed",
         [&] { return Spawn::create(timed("a", 1), timed("b", 3), nullptr)->reverse(); },
         {0, 1.5f, 1.5f},
         {"b' start", "b' 0", "b' 0.5", "a' start", "a' 1", "b' 1", "done", "a' stop", "b' stop"}},
    });

    Spawn* spawn = Spawn::create(timed("a", 1), timed("b", 3), nullptr);
    EXPECT_FLOAT_EQ(spawn->getDuration(), 3);
    EXPECT_FLOAT_EQ(spawn->reverse()->getDuration(), 3);
}

TEST_F(CompositeActionTest, RepeatRestartsItsChildForEveryRound)
{
    // In the first case the frame times add up to 0.5, 1.25, 2.25, 2.75 and 3 s. The step to 1.25
    // s ends round one with 1, restarts the child and gives it 0.25. The last round stops the
    // child itself, and stopping the repeat stops it again, hence "a stop" on both sides of
    // "done". A frame of 5 s still gives each round its 1.
    runAll({
        // Crossing into a round gives the child its progress into that round (0.25 of 1 s, not of 3 s).
        {"1 s three times",
         [&] { return Repeat::create(timed("a", 1), 3); },
         {0, 0.5f, 0.75f, 1, 0.5f, 0.25f},
         {"a start", "a 0", "a 0.5", "a 1", "a stop", "a start", "a 0.25", "a 1", "a stop",
          "a start", "a 0.25", "a 0.75", "a 1", "a stop", "done", "a stop"}},
        {"one long frame finishes every round",
         [&] { return Repeat::create(timed("a", 1), 2); },
         {0, 5},
         {"a start", "a 0", "a 1", "a stop", "a start", "a 1", "a stop", "done", "a stop"}},
        {"reversed: the reversed child the same number of times",
         [&] { return Repeat::create(timed("a", 1), 2)->reverse(); },
         {0, 1.5f, 0.5f},
         {"a' start", "a' 0", "a' 1", "a' stop", "a' start", "a' 0.5", "a' 1", "a' stop", "done",
          "a' stop"}},
    });
}

// An instant child runs as many times as asked, on the step after the repeat starts; copies and
// reverses keep the count, and a count of 0 runs nothing and is done at once.
TEST_F(CompositeActionTest, RepeatRunsAnInstantActionTheGivenNumberOfTimes)
{
    // What a repeat of the instant action `name` gives over two steps when it runs `times` times.
    auto rounds = [](const std::string& name, int times) {
        // The child is started once with the repeat, and each run then ends by starting it for the
        // next. One run gives start, 1, stop, start, then "done" and the final stop.
        Journal expected{name + " start"};
        for (int i = 0; i < times; ++i)
            expected.insert(expected.end(), {name + " 1", name + " stop", name + " start"});
        expected.insert(expected.end(), {"done", name + " stop"});
        return expected;
    };
    // The first step counts no time and leaves the instant child unrun; the second brings out all
    // its runs together.
    const std::vector<float> twoFrames{0, 1.0f / 60};
    runAll({
        {"0 times: done at once",
         [&] { return Repeat::create(instant("i"), 0); },
         {0},
         {"i start", "done", "i stop"}},
        {"1 time", [&] { return Repeat::create(instant("i"), 1); }, twoFrames, rounds("i", 1)},
        {"3 times", [&] { return Repeat::create(instant("i"), 3); }, twoFrames, rounds("i", 3)},
        {"a copy of 3", [&] { return Repeat::create(instant("i"), 3)->clone(); }, twoFrames,
         rounds("i", 3)},
        {"a reverse of 3", [&] { return Repeat::create(instant("i"), 3)->reverse(); }, twoFrames,
         rounds("i'", 3)},
    });
}

TEST_F(CompositeActionTest, RepeatForeverCarriesTheOvershootIntoTheNextRound)
{
    // The child is restarted without a stop, is stepped by 0 and then by the overshoot. After 2.5
    // s a 1 s child is 1.5 s over; whole rounds are taken off, which leaves 0.5. A 2 s child is
    // 0.5 s over, and 0.5 / 2 gives 0.25. There is no "done", and stopping the repeat sends the
    // child no stop.
    runAll({
        {"2.5 s after the first step: the 1.5 s overshoot wraps to 0.5 s",
         [&] { return RepeatForever::create(static_cast<ActionInterval*>(timed("a", 1))); },
         {0, 2.5f, 0.25f},
         {"a start", "a 0", "a 1", "a start", "a 0", "a 0.5", "a 0.75"}},
        {"an overshoot shorter than a round is kept whole",
         [&] { return RepeatForever::create(static_cast<ActionInterval*>(timed("a", 2))); },
         {0, 2.5f},
         {"a start", "a 0", "a 1", "a start", "a 0", "a 0.25"}},
    });
}

TEST_F(CompositeActionTest, ReverseTimeAndTargetedActionPassTheProgressOn)
{
    // Kept by the test: each case drains the pool.
    Node* forced = Node::create();
    forced->retain();
    forced->setName("forced");
    // Reversed time hands on 1 minus the progress: 0, 0.25, 0.75 and 1 become 1, 0.75, 0.25 and 0.
    // The child itself is not reversed, so its name has no apostrophe.
    runAll({
        {"reverse time",
         [&] { return ReverseTime::create(timed("a", 1)); },
         {0, 0.25f, 0.5f, 0.25f},
         {"a start", "a 1", "a 0.75", "a 0.25", "a 0", "done", "a stop"}},
        {"reverse of reverse time plays forwards",
         [&] { return ReverseTime::create(timed("a", 1))->reverse(); },
         {0, 1},
         {"a start", "a 0", "a 1", "done", "a stop"}},
        {"targeted",
         [&] { return TargetedAction::create(forced, timed("a", 1)); },
         {0, 0.5f, 0.5f},
         {"a start", "a 0", "a 0.5", "a 1", "done", "a stop"}},
    });
    forced->release();
}

TEST_F(CompositeActionTest, ReverseTimeRunsACopyAndReversesAnInstantIntoATimedAction)
{
    auto* original = static_cast<test::RecordingInterval*>(timed("a", 1));
    ReverseTime* reversed = ReverseTime::create(original);
    // The one reference is the pool's. A composite that held the original would make it 2.
    EXPECT_EQ(original->getReferenceCount(), 1u)
        << "the composite holds a copy, not the action given";

    ActionInterval* forwards = ReverseTime::create(instant("i"))->reverse();
    ASSERT_NE(forwards, nullptr);
    forwards->startWithTarget(node);
    // The first step is at progress 0, yet it already runs the instant child in full.
    forwards->step(0);
    EXPECT_EQ(journal, (Journal{"i start", "i 1", "i stop"}));
    EXPECT_NE(reversed, nullptr);
}

TEST_F(CompositeActionTest, DurationsFollowTheChildren)
{
    struct
    {
        const char* name;
        FiniteTimeAction* action;
        float duration;
    } cases[] = {
        {"delay of 0", DelayTime::create(0), FLT_EPSILON},
        {"sequence of two instants", Sequence::create(instant("i"), instant("j"), nullptr),
         FLT_EPSILON},
        {"sequence of one", Sequence::create(timed("a", 2)), 2},
        {"spawn", Spawn::create(timed("a", 1), timed("b", 3), timed("c", 2), nullptr), 3},
        {"repeat", Repeat::create(timed("a", 1.5f), 4), 6},
        {"repeat of an instant", Repeat::create(instant("i"), 4), FLT_EPSILON},
        {"reverse time", ReverseTime::create(timed("a", 2)), 2},
        {"targeted", TargetedAction::create(node, timed("a", 2)), 2},
        {"repeat forever", RepeatForever::create(DelayTime::create(1)), 0},
    };
    // EXPECT_FLOAT_EQ compares by representable steps, not by a fixed distance, so it tells
    // FLT_EPSILON from 0. A delay of 0 and composites of instants have that tiny duration, while a
    // repeat without end reports 0. A spawn takes its longest child, and a repeat multiplies: 1.5
    // x 4 = 6.
    for (const auto& tested : cases)
        EXPECT_FLOAT_EQ(tested.action->getDuration(), tested.duration) << tested.name;

    EXPECT_FALSE(RepeatForever::create(DelayTime::create(1))->isDone());
}

TEST_F(CompositeActionTest, MissingChildrenGiveNullWithALogLine)
{
    test::LogCapture log;
    Vector<FiniteTimeAction*> none;
    EXPECT_EQ(Sequence::create(none), nullptr);
    EXPECT_EQ(Spawn::create(none), nullptr);
    EXPECT_EQ(Sequence::create(nullptr), nullptr);
    // The list ends at its first null, so a leading null leaves it empty whatever follows.
    EXPECT_EQ(Spawn::create(nullptr, timed("a", 1)), nullptr);
    EXPECT_EQ(Sequence::createWithTwoActions(timed("a", 1), nullptr), nullptr);
    // A child without an opposite leaves the composite without one.
    EXPECT_EQ(Sequence::create(timed("a", 1), MoveTo::create(1, Vec2(1, 1)), nullptr)->reverse(),
              nullptr);
    EXPECT_EQ(Spawn::create(timed("a", 1), MoveTo::create(1, Vec2(1, 1)), nullptr)->reverse(),
              nullptr);
    EXPECT_TRUE(log.contains("Sequence: missing action"));
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(ReverseTime::create(nullptr), nullptr);
    EXPECT_EQ(TargetedAction::create(node, nullptr), nullptr);
    EXPECT_TRUE(log.contains("TargetedAction: missing action"));
}

TEST_F(CompositeActionTest, SettersSwapTheReferencesTheyHold)
{
    Node* forced = Node::create();
    Node* other = Node::create();
    TargetedAction* targeted = TargetedAction::create(forced, timed("a", 1));
    // One reference is the pool's and one the composite's.
    EXPECT_EQ(forced->getReferenceCount(), 2u);
    targeted->setForcedTarget(other);
    // Setting the same node twice must leave its count at 2: a retain without its release would
    // show as 3, and a release without its retain as 1.
    targeted->setForcedTarget(other);
    EXPECT_EQ(forced->getReferenceCount(), 1u);
    EXPECT_EQ(other->getReferenceCount(), 2u);
    EXPECT_EQ(targeted->getForcedTarget(), other);

    FiniteTimeAction* first = timed("a", 1);
    FiniteTimeAction* second = instant("i");
    Repeat* repeat = Repeat::create(first, 2);
    repeat->setInnerAction(second);
    // The repeat follows the same rule, here while a timed child is exchanged for an instant one.
    repeat->setInnerAction(second);
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(second->getReferenceCount(), 2u);
    EXPECT_EQ(repeat->getInnerAction(), second);
}

} // namespace
