/*
 * Builds one action per table row and drives it through update, start, step and stop with a null
 * target, expecting a single log line and no other effect. The rows pair a class name with a
 * factory: most are written out by hand and the ease rows are appended from a shared table. The
 * fixture's call counter and followed node show whether a callback or a follow did anything.
 * Further tests cover setters that must refuse their argument: a null inner action for the
 * repeats, and a fade offered to itself as its reverse.
 */
#include "kite/actions/ActionCamera.h"
#include "kite/actions/ActionTween.h"
#include "kite/actions/BezierBy.h"
#include "kite/actions/BezierTo.h"
#include "kite/actions/Blink.h"
#include "kite/actions/CallFunc.h"
#include "kite/actions/CallFuncN.h"
#include "kite/actions/CardinalSplineBy.h"
#include "kite/actions/CardinalSplineTo.h"
#include "kite/actions/CatmullRomBy.h"
#include "kite/actions/CatmullRomTo.h"
#include "kite/actions/DelayTime.h"
#include "kite/actions/ExtraAction.h"
#include "kite/actions/FadeIn.h"
#include "kite/actions/FadeOut.h"
#include "kite/actions/FadeTo.h"
#include "kite/actions/FlipX.h"
#include "kite/actions/FlipY.h"
#include "kite/actions/Follow.h"
#include "kite/actions/Hide.h"
#include "kite/actions/JumpBy.h"
#include "kite/actions/JumpTo.h"
#include "kite/actions/MoveBy.h"
#include "kite/actions/MoveTo.h"
#include "kite/actions/OrbitCamera.h"
#include "kite/actions/Place.h"
#include "kite/scene/PointArray.h"
#include "kite/actions/ProgressFromTo.h"
#include "kite/actions/ProgressTo.h"
#include "kite/actions/RemoveSelf.h"
#include "kite/actions/Repeat.h"
#include "kite/actions/RepeatForever.h"
#include "kite/actions/ReverseTime.h"
#include "kite/actions/RotateBy.h"
#include "kite/actions/RotateTo.h"
#include "kite/actions/ScaleBy.h"
#include "kite/actions/ScaleTo.h"
#include "kite/actions/Sequence.h"
#include "kite/actions/Show.h"
#include "kite/actions/SkewBy.h"
#include "kite/actions/SkewTo.h"
#include "kite/actions/Spawn.h"
#include "kite/actions/Speed.h"
#include "kite/actions/TargetedAction.h"
#include "kite/actions/TintBy.h"
#include "kite/actions/TintTo.h"
#include "kite/actions/ToggleVisibility.h"
#include "kite/runtime/PoolManager.h"
#include "tests/actions/EaseFamilyRows.h"
#include "tests/support/SceneWithoutDirector.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace kite;

namespace {

// The name must match the start of the class's log line exactly, since the test builds the
// expected text from it.
struct NullTargetRow
{
    std::string className;
    std::function<Action*()> make;
};

int lineCount(const std::string& text)
{
    // Counts line ends, not lines: "one\ntwo" gives 1. A message is counted once its newline has
    // been written.
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Scripts can start, update and step any action on nil. Every action class, made by its creator,
// must then leave everything alone: nothing runs, nothing moves, one log line names the class.
class NullTargetActionTest : public test::SceneWithoutDirector
{
protected:
    void SetUp() override
    {
        SceneWithoutDirector::SetUp();
        followed = Node::create();
        // An arbitrary position away from the origin, so that a reset to zero would show up as
        // well as a move.
        followed->setPosition(Vec2(7, 9));
        followed->retain();
    }
    void TearDown() override
    {
        followed->release();
        SceneWithoutDirector::TearDown();
    }

    // Gives a new autoreleased action on each call, so no two wrappers in the table share an inner
    // action.
    static MoveBy* move() { return MoveBy::create(1, Vec2(10, 0)); }
    static PointArray* points()
    {
        PointArray* array = PointArray::create();
        array->addControlPoint(Vec2(0, 0));
        array->addControlPoint(Vec2(10, 10));
        return array;
    }

    // Not static, because the callback and follow rows capture the fixture. The table must not be
    // used after the test object is gone.
    std::vector<NullTargetRow> rows()
    {
        std::vector<NullTargetRow> table = {
            {"MoveBy", [] { return move(); }},
            {"MoveTo", [] { return MoveTo::create(1, Vec2(10, 0)); }},
            {"RotateTo", [] { return RotateTo::create(1, 30); }},
            {"RotateBy", [] { return RotateBy::create(1, 30); }},
            {"ScaleTo", [] { return ScaleTo::create(1, 2); }},
            {"ScaleBy", [] { return ScaleBy::create(1, 2); }},
            {"SkewTo", [] { return SkewTo::create(1, 10, 20); }},
            {"SkewBy", [] { return SkewBy::create(1, 10, 20); }},
            {"JumpBy", [] { return JumpBy::create(1, Vec2(10, 0), 5, 2); }},
            {"JumpTo", [] { return JumpTo::create(1, Vec2(10, 0), 5, 2); }},
            {"BezierBy",
             [] {
                 // The braces fill a BezierConfig in the order end point, first control point,
                 // second control point.
                 return BezierBy::create(1, {Vec2(10, 0), Vec2(1, 1), Vec2(2, 2)});
             }},
            {"BezierTo",
             [] {
                 return BezierTo::create(1, {Vec2(10, 0), Vec2(1, 1), Vec2(2, 2)});
             }},
            {"Blink", [] { return Blink::create(1, 3); }},
            {"FadeTo", [] { return FadeTo::create(1, 10); }},
            {"FadeIn", [] { return FadeIn::create(1); }},
            {"FadeOut", [] { return FadeOut::create(1); }},
            {"TintTo", [] { return TintTo::create(1, 1, 2, 3); }},
            {"TintBy", [] { return TintBy::create(1, 1, 2, 3); }},
            {"DelayTime", [] { return DelayTime::create(1); }},
            {"ExtraAction", [] { return ExtraAction::create(); }},
            {"Show", [] { return Show::create(); }},
            {"Hide", [] { return Hide::create(); }},
            {"ToggleVisibility", [] { return ToggleVisibility::create(); }},
            {"Place", [] { return Place::create(Vec2(3, 3)); }},
            {"RemoveSelf", [] { return RemoveSelf::create(true); }},
            {"FlipX", [] { return FlipX::create(true); }},
            {"FlipY", [] { return FlipY::create(true); }},
            {"CallFunc", [this] { return CallFunc::create([this] { ++calls; }); }},
            {"CallFuncN", [this] { return CallFuncN::create([this](Node*) { ++calls; }); }},
            {"Sequence", [] { return Sequence::create(move(), move(), nullptr); }},
            {"Spawn", [] { return Spawn::create(move(), MoveBy::create(2, Vec2(1, 1)), nullptr); }},
            {"Repeat", [] { return Repeat::create(move(), 3); }},
            {"RepeatForever", [] { return RepeatForever::create(move()); }},
            {"ReverseTime", [] { return ReverseTime::create(move()); }},
            {"Speed", [] { return Speed::create(move(), 2); }},
            {"TargetedAction", [] { return TargetedAction::create(nullptr, move()); }},
            {"Follow", [this] { return Follow::create(followed); }},
            {"CardinalSplineTo", [] { return CardinalSplineTo::create(1, points(), 0.2f); }},
            {"CardinalSplineBy", [] { return CardinalSplineBy::create(1, points(), 0.2f); }},
            {"CatmullRomTo", [] { return CatmullRomTo::create(1, points()); }},
            {"CatmullRomBy", [] { return CatmullRomBy::create(1, points()); }},
            {"ActionTween", [] { return ActionTween::create(1, "key", 0, 1); }},
            {"ProgressTo", [] { return ProgressTo::create(1, 50); }},
            {"ProgressFromTo", [] { return ProgressFromTo::create(1, 0, 50); }},
            {"ActionCamera",
             [] {
                 // Made with new, so it is given to the pool by hand and is owned the same way as
                 // the actions from the other rows.
                 auto* camera = new ActionCamera();
                 camera->autorelease();
                 return camera;
             }},
            {"OrbitCamera", [] { return OrbitCamera::create(1, 1, 0, 0, 90, 0, 0); }},
        };
        // The row is captured by value because the lambda is called after this loop has ended. The
        // class name is the part of the row's name before the first space; a name without a space
        // is kept whole, since substr then gets npos as its length.
        for (const test::EaseRow& ease : test::easeFamily())
            table.push_back(
                {ease.name.substr(0, ease.name.find(' ')), [ease] { return ease.make(move()); }});
        return table;
    }

    Node* followed = nullptr;
    int calls = 0;
};

TEST_F(NullTargetActionTest, EveryActionRunWithoutATargetLeavesEverythingAlone)
{
    const std::vector<NullTargetRow> table = rows();
    // 46 rows are written out and 34 come from the ease table. Adding a class to either changes
    // its number here, and an assertion stops the test before a short table can pass unnoticed.
    ASSERT_EQ(table.size(), 46u + 34u);
    for (const NullTargetRow& row : table)
    {
        // Names the class in any failure below, which a shared loop body would otherwise not tell.
        SCOPED_TRACE(row.className);
        Action* action = row.make();
        ASSERT_NE(action, nullptr);
        // A new capture for each row, so the text starts empty and the line count belongs to this
        // action alone.
        test::LogCapture log;

        // An action that was not started has no target either, but this case has to stay silent:
        // only a start is reported.
        action->update(0.5f);
        EXPECT_EQ(log.text(), "") << "an update before any start";

        action->startWithTarget(nullptr);
        const std::string started = log.text();
        // Position 0 means the log begins with this class's own name. A wrapper such as Repeat
        // therefore has to speak for itself before its inner MoveBy could.
        EXPECT_EQ(started.find(row.className + ": started without a target"), 0u) << started;
        // One line in total, so a wrapper must not pass the null start on to an inner action that
        // would report it again.
        EXPECT_EQ(lineCount(started), 1) << started;

        action->update(0.5f);
        action->step(0.1f);
        // Two steps, because the first one after a start only applies progress 0. The second is
        // the one that moves time forward.
        action->step(0.1f);
        action->stop();
        // Full progress after the stop is the moment when instant actions and callbacks would act,
        // so this too must do nothing.
        action->update(1);
        EXPECT_EQ(log.text(), started) << "nothing more after the start";
        EXPECT_EQ(action->getTarget(), nullptr);
    }
    // Checked after the loop, as the counter is shared by the CallFunc and CallFuncN rows.
    EXPECT_EQ(calls, 0) << "callbacks run only on a node";
    EXPECT_EQ(followed->getPosition(), Vec2(7, 9));
}

TEST_F(NullTargetActionTest, RepeatsKeepTheirInnerActionWhenGivenNone)
{
    MoveBy* inner = move();
    Repeat* repeat = Repeat::create(inner, 2);
    RepeatForever* forever = RepeatForever::create(MoveBy::create(1, Vec2(0, 10)));
    // The inner action was created in place, so its pointer is fetched now to be compared after
    // the refused call.
    ActionInterval* foreverInner = forever->getInnerAction();
    {
        test::LogCapture log;
        repeat->setInnerAction(nullptr);
        forever->setInnerAction(nullptr);
        EXPECT_TRUE(log.contains("Repeat: setInnerAction: no inner action"));
        EXPECT_TRUE(log.contains("RepeatForever: setInnerAction: no inner action"));
    }
    EXPECT_EQ(repeat->getInnerAction(), inner);
    EXPECT_EQ(forever->getInnerAction(), foreverInner);

    Node* node = Node::create();
    repeat->startWithTarget(node);
    // Two rounds at progress 0.75 make 1.5 rounds. With 10 units per round the node stands at x =
    // 15, which shows that the inner action still works and its rounds add up.
    repeat->update(0.75f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 15) << "one round and half of the next";
    // Copying a repeat also copies its inner action, so this would go wrong if the refused null
    // had been stored.
    EXPECT_NE(repeat->clone(), nullptr);
    forever->startWithTarget(node);
    // The first step after a start sets the elapsed time to 0 whatever its delta. The next one
    // brings it to 0.5 of 1 s, which is half of the 10 units.
    forever->step(0);
    forever->step(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 5);
}

TEST_F(NullTargetActionTest, AFadeRefusesItselfAsItsReverse)
{
    for (bool fadeIn : {true, false})
    {
        // The cast gives both branches a common type, since FadeIn and FadeOut are siblings under
        // FadeTo.
        FadeTo* fade = fadeIn ? static_cast<FadeTo*>(FadeIn::create(1)) : FadeOut::create(1);
        // Read before the call and compared after it: a fade that kept itself as its reverse would
        // raise its own count by one.
        const unsigned int references = fade->getReferenceCount();
        test::LogCapture log;
        // The setter is reached through the concrete class, so the pointer is cast back to the
        // type it was created with.
        if (fadeIn)
            static_cast<FadeIn*>(fade)->setReverseAction(fade);
        else
            static_cast<FadeOut*>(fade)->setReverseAction(fade);
        EXPECT_TRUE(
            log.contains(fadeIn ? "FadeIn: setReverseAction" : "FadeOut: setReverseAction"));
        EXPECT_EQ(fade->getReferenceCount(), references) << "a fade holding itself is never freed";
    }
}

} // namespace
