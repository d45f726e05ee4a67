#include "kite/editor-support/spine/SkeletonAnimation.h"
#include "kite/editor-support/spine/runtime/spAnimationState.h"
#include "kite/editor-support/spine/runtime/spAnimationStateData.h"
#include "kite/editor-support/spine/runtime/spEvent.h"
#include "kite/editor-support/spine/runtime/spSkeleton.h"
#include "kite/editor-support/spine/runtime/spSkeletonData.h"
#include "tests/editor-support/spine/SpineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace spine::test {
namespace {

// Bone "root" at setup rotation 0: "walk" holds it at 0 and fires "hit" at 0.45 s, "run" holds it
// at 90, both 1 s long; "jump" lasts 0.5 s.
constexpr const char* kAnimations = R"({
  "walk":{"bones":{"root":{"rotate":[{"time":0,"angle":0},{"time":1,"angle":0}]}},
          "events":[{"time":0.45,"name":"hit","int":4,"float":2.5}]},
  "run":{"bones":{"root":{"rotate":[{"time":0,"angle":90},{"time":1,"angle":90}]}}},
  "jump":{"bones":{"root":{"rotate":[{"time":0,"angle":30},{"time":0.5,"angle":30}]}}}})";

class SpineAnimationStateTest : public SpineFixture
{
protected:
    SkeletonAnimation* loadAnimation()
    {
        SpineFigure figure = rootFigure({region("a", "red", 0, 0)});
        figure.events = {{"hit", 1, 1.0f, ""}};
        figure.animations = kAnimations;
        writeFiles("state", figure, {solidPage("state.png")});
        SkeletonAnimation* node = SkeletonAnimation::createWithFile("state.json", "state.atlas");
        EXPECT_NE(node, nullptr);
        if (node != nullptr)
            record(node);
        return node;
    }

    // Every event as "start 0", "end 0", "complete 0 2" or "event 0 hit".
    void record(SkeletonAnimation* node)
    {
        node->setStartListener(
            [this](int track) { heard.push_back("start " + std::to_string(track)); });
        node->setEndListener(
            [this](int track) { heard.push_back("end " + std::to_string(track)); });
        node->setCompleteListener([this](int track, int loops) {
            heard.push_back("complete " + std::to_string(track) + " " + std::to_string(loops));
        });
        node->setEventListener([this](int track, spEvent* event) {
            heard.push_back("event " + std::to_string(track) + " " + event->data->name);
            lastEvent = *event;
        });
    }

    // Steps `node->update` by `delta` until `seconds` have passed.
    static void advance(SkeletonAnimation* node, float seconds, float delta = 0.1f)
    {
        for (float passed = 0; passed < seconds - delta / 2; passed += delta)
            node->update(delta);
    }

    static float rootRotation(SkeletonAnimation* node)
    {
        return node->getSkeleton()->bones[0].rotation;
    }

    std::vector<std::string> heard;
    spEvent lastEvent{spEventData{}};
};

TEST_F(SpineAnimationStateTest, SetAnimationReturnsTheEntryAndUnknownNamesChangeNothing)
{
    SkeletonAnimation* node = loadAnimation();
    ASSERT_NE(node, nullptr);
    spTrackEntry* walk = node->setAnimation(0, "walk", true);
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->animation->getName(), "walk");
    EXPECT_EQ(node->getState()->getCurrent(0), walk);

    kite::test::LogCapture logs;
    EXPECT_EQ(node->setAnimation(0, "none", true), nullptr);
    EXPECT_EQ(node->addAnimation(0, "none", true, 0), nullptr);
    EXPECT_EQ(logs.text(), "Spine: Animation not found: none\nSpine: Animation not found: none\n");
    EXPECT_EQ(node->getState()->getCurrent(0), walk);
    EXPECT_EQ(heard, std::vector<std::string>{"start 0"});
    // Tracks a script could not mean are refused.
    EXPECT_EQ(node->setAnimation(-1, "walk", true), nullptr);
    EXPECT_EQ(node->setAnimation(1 << 30, "walk", true), nullptr);
}

TEST_F(SpineAnimationStateTest, QueuedAnimationsStartAtTheEndLessTheirMix)
{
    const struct
    {
        float mix;
        float startsAfter;
    } cases[] = {{0, 1.0f}, {0.2f, 0.8f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mix);
        SkeletonAnimation* node = loadAnimation();
        ASSERT_NE(node, nullptr);
        node->setMix("walk", "jump", c.mix);
        node->setAnimation(0, "walk", false);
        node->addAnimation(0, "jump", false, 0);
        heard.clear();
        advance(node, c.startsAfter - 0.1f, 0.05f);
        EXPECT_EQ(node->getState()->getCurrent(0)->animation->getName(), "walk");
        advance(node, 0.15f, 0.05f);
        EXPECT_EQ(node->getState()->getCurrent(0)->animation->getName(), "jump");
        EXPECT_EQ(heard.back(), "start 0");
    }
}

TEST_F(SpineAnimationStateTest, MixingFadesFromTheOldPoseToTheNew)
{
    SkeletonAnimation* node = loadAnimation();
    ASSERT_NE(node, nullptr);
    node->setMix("walk", "run", 0.2f);
    node->setAnimation(0, "walk", true);
    node->update(0);
    node->setAnimation(0, "run", true);
    node->update(0.1f);
    EXPECT_NEAR(rootRotation(node), 45, 1e-3);
    node->update(0.1f);
    EXPECT_NEAR(rootRotation(node), 90, 1e-3);
}

TEST_F(SpineAnimationStateTest, PassesCompleteWithTheirLoopCount)
{
    const struct
    {
        bool loop;
        std::vector<std::string> expected;
    } cases[] = {
        {true,
         {"start 0", "event 0 hit", "complete 0 1", "event 0 hit", "complete 0 2", "event 0 hit"}},
        // A played-out entry ends the next step.
        {false, {"start 0", "event 0 hit", "complete 0 1", "end 0"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.loop);
        heard.clear();
        SkeletonAnimation* node = loadAnimation();
        ASSERT_NE(node, nullptr);
        node->setAnimation(0, "walk", c.loop);
        advance(node, 2.5f);
        EXPECT_EQ(heard, c.expected);
    }
    // The key's values, and the definition's where the key has none.
    EXPECT_EQ(lastEvent.intValue, 4);
    EXPECT_FLOAT_EQ(lastEvent.floatValue, 2.5f);
    EXPECT_EQ(lastEvent.stringValue, "");
}

// What a bare state reports, in order, through its two hooks.
struct StateJournal
{
    static void listen(spAnimationState* state, int track, int type, const spEvent*, int)
    {
        static const char* names[] = {"start", "end", "complete", "event"};
        static_cast<StateJournal*>(state->rendererObject)
            ->lines.push_back(std::string(names[type]) + " " + std::to_string(track));
    }
    static void dispose(spAnimationState* state, spTrackEntry* entry)
    {
        static_cast<StateJournal*>(state->rendererObject)
            ->lines.push_back("dispose " + entry->animation->getName());
    }
    std::vector<std::string> take()
    {
        std::vector<std::string> taken;
        taken.swap(lines);
        return taken;
    }
    std::vector<std::string> lines;
};

TEST_F(SpineAnimationStateTest, ReplacingAndClearingEndEntriesAndDisposeThemAfterTheirMix)
{
    SkeletonAnimation* node = loadAnimation();
    ASSERT_NE(node, nullptr);
    const spSkeletonData& data = *node->getSkeleton()->data;
    spSkeleton& skeleton = *node->getSkeleton();
    spAnimationStateData stateData(data);
    stateData.setMix("walk", "run", 0.2f);
    StateJournal journal;
    using Lines = std::vector<std::string>;
    {
        spAnimationState state(stateData);
        state.rendererObject = &journal;
        state.listener = &StateJournal::listen;
        state.disposeTrackEntry = &StateJournal::dispose;

        state.setAnimation(0, *data.findAnimation("walk"), true);
        state.setAnimation(0, *data.findAnimation("run"), true);
        EXPECT_EQ(journal.take(), (Lines{"start 0", "end 0", "start 0"}));
        state.update(0.1f);
        state.apply(skeleton);
        EXPECT_EQ(journal.take(), Lines{});
        state.update(0.15f);
        state.apply(skeleton);
        EXPECT_EQ(journal.take(), Lines{"dispose walk"});

        // Without a mix the old entry goes at once; a cleared track drops its queue too.
        state.setAnimation(0, *data.findAnimation("jump"), false);
        state.addAnimation(0, *data.findAnimation("walk"), false, 5);
        state.clearTrack(0);
        EXPECT_EQ(journal.take(), (Lines{"end 0", "start 0", "dispose run", "end 0", "dispose jump",
                                         "dispose walk"}));
        EXPECT_EQ(state.getCurrent(0), nullptr);

        state.setAnimation(0, *data.findAnimation("walk"), true);
        state.setAnimation(2, *data.findAnimation("run"), true);
        journal.take();
        state.clearTracks();
        EXPECT_EQ(journal.take(), (Lines{"end 0", "end 2", "dispose walk", "dispose run"}));

        // Entries still playing are disposed with the state.
        state.setAnimation(1, *data.findAnimation("jump"), true);
        journal.take();
    }
    EXPECT_EQ(journal.take(), Lines{"dispose jump"});
}

TEST_F(SpineAnimationStateTest, TimeScaleSpeedsTheStateAndTheClock)
{
    SkeletonAnimation* node = loadAnimation();
    ASSERT_NE(node, nullptr);
    node->setTimeScale(2);
    spTrackEntry* walk = node->setAnimation(0, "walk", true);
    node->update(0.25f);
    EXPECT_FLOAT_EQ(walk->time, 0.5f);
    EXPECT_FLOAT_EQ(node->getSkeleton()->time, 0.5f);
}

TEST_F(SpineAnimationStateTest, ListenersCanBeReplacedAndRemoved)
{
    SkeletonAnimation* node = loadAnimation();
    ASSERT_NE(node, nullptr);
    std::vector<std::string> other;
    node->setStartListener(
        [&other](int track) { other.push_back("other " + std::to_string(track)); });
    node->setAnimation(0, "walk", true);
    node->setEndListener({});
    node->setAnimation(0, "run", true);
    // The replaced start listener and the removed end listener hear nothing.
    EXPECT_EQ(heard, std::vector<std::string>{});
    EXPECT_EQ(other, (std::vector<std::string>{"other 0", "other 0"}));

    // Key events only reach the event listener.
    std::vector<std::string> events;
    node->setEventListener([&events](int, spEvent* event) { events.push_back(event->data->name); });
    node->setAnimation(1, "walk", false);
    advance(node, 1.5f);
    EXPECT_EQ(events, std::vector<std::string>{"hit"});
}

TEST_F(SpineAnimationStateTest, ListenersMayChangeTheStateOrDropTheNode)
{
    const struct
    {
        const char* name;
        std::function<void(SkeletonAnimation*)> act;
    } cases[] = {
        {"set", [](SkeletonAnimation* node) { node->setAnimation(0, "run", true); }},
        {"set elsewhere", [](SkeletonAnimation* node) { node->setAnimation(5, "jump", false); }},
        {"clear all", [](SkeletonAnimation* node) { node->clearTracks(); }},
        {"queue", [](SkeletonAnimation* node) { node->addAnimation(0, "jump", false, 0); }},
        {"drop", [](SkeletonAnimation* node) { node->removeFromParent(); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SkeletonAnimation* node = loadAnimation();
        ASSERT_NE(node, nullptr);
        // The scene holds the only reference once the pool has drained.
        scene->addChild(node);
        kite::PoolManager::getInstance()->getCurrentPool()->clear();
        bool acted = false;
        const auto act = [&](int) {
            if (!acted)
            {
                acted = true;
                c.act(node);
            }
        };
        node->setCompleteListener([&](int track, int) { act(track); });
        node->setEventListener([&](int track, spEvent*) { act(track); });
        node->setEndListener([&](int track) { act(track); });
        node->setAnimation(0, "walk", true);
        node->addAnimation(0, "jump", false, 0);
        for (int frame = 0; frame < 30 && !acted; ++frame)
            stepFrames(1, 0.1);
        EXPECT_TRUE(acted);
        stepFrames(3, 0.1);
        scene->removeAllChildren();
    }
}

} // namespace
} // namespace spine::test

namespace spine::test {
namespace {

TEST_F(SpineAnimationStateTest, AnAnimatedRegionIsDrawnWhereItsBoneHasMoved)
{
    SpineFigure figure = rootFigure({region("a", "red", 0, 0)});
    figure.animations =
        R"({"slide":{"bones":{"root":{"translate":[{"time":0,"x":8,"y":0},{"time":1,"x":56,"y":0}]}}}})";
    writeFiles("slide", figure, {solidPage("slide.png")});
    SkeletonAnimation* node = SkeletonAnimation::createWithFile("slide.json", "slide.atlas");
    ASSERT_NE(node, nullptr);
    node->setPosition({0, 24});
    scene->addChild(node);
    node->setAnimation(0, "slide", false);
    stepFrames(30, 1.0 / 60);
    EXPECT_EQ(kite::test::readPixelRGBA(32, 24), 0xFF0000FFu);
    EXPECT_NE(kite::test::readPixelRGBA(12, 24), 0xFF0000FFu);
}

} // namespace
} // namespace spine::test
