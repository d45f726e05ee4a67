/*
 * Runs sequences through the animation manager of a loaded document and checks, frame by frame,
 * what they do to nodes, callbacks and sounds. A test describes a node with keyframes for each
 * sequence id, shows it on the running scene, starts a sequence by name or id and then steps
 * frames of 0.1 s. The first frame after a start adds no time, so n frames bring a run to (n - 1)
 * x 0.1 s, and the expected values are worked out from that. Owners and script callbacks are
 * called from running actions, so they have to live until the nodes are gone.
 */
#include "kite/actions/CallFunc.h"
#include "kite/audio/SimpleAudioEngine.h"
#include "kite/editor-support/scene-builder/SBAnimationManager.h"
#include "kite/editor-support/scene-builder/SBSelectorResolver.h"
#include "kite/scene/Sprite.h"
#include "kite/scene/SpriteFrame.h"
#include "kite/scene/SpriteFrameCache.h"
#include "tests/editor-support/scene-builder/SceneBuilderFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace scenebuilder;

namespace {

class SceneBuilderRunTest : public kite::test::SceneBuilderFixture
{
protected:
    // A root holding one animated child, shown on the running scene; the child is returned.
    kite::Node* showAnimated(W::Node child, const std::vector<W::Sequence>& sequences,
                             int autoPlay = -1, kite::Ref* owner = nullptr)
    {
        // The root's 480 x 320 is what typed positions of the child are measured against: 20 from
        // the top becomes a y of 300.
        W::Node root{"KTNode", {{1, "contentSize", W::typedPair(480, 320, 0)}}, {std::move(child)}};
        // With `autoPlay` at -1 no sequence starts on its own, so a test sees the loaded values
        // first and picks the moment of the run.
        kite::Node* node = show(document(root, sequences, autoPlay), kite::Size(480, 320), owner);
        return node ? node->getChildren().at(0) : nullptr;
    }

    // The map goes from a sequence's id to the properties it animates. The ids have to match those
    // in the `W::Sequence` entries given to `showAnimated`.
    static W::Node animatedNode(const std::string& className,
                                std::map<int, std::vector<W::Animated>> sequences,
                                std::vector<W::Property> properties = {})
    {
        W::Node node{className, std::move(properties)};
        node.sequences = std::move(sequences);
        return node;
    }

    void frames(int count, double delta = 0.1) { stepFrames(count, delta); }
};

TEST_F(SceneBuilderRunTest, NewManagersAndContainers)
{
    // A manager without a document has defaults to rely on: no running name is a null pointer and
    // not an empty string, an unknown name has the id -1, and its duration is 0.
    SBAnimationManager* made = SBAnimationManager::create();
    EXPECT_EQ(made->getAutoPlaySequenceId(), 0);
    made->setRootContainerSize(kite::Size(12, 34));
    // Asked for no node at all, the manager answers with the size of the root's container.
    EXPECT_EQ(made->getContainerSize(nullptr), kite::Size(12, 34));
    EXPECT_EQ(made->getRunningSequenceName(), nullptr);
    EXPECT_EQ(made->getSequenceId("none"), -1);
    EXPECT_EQ(made->getSequenceDuration("none"), 0.0f);
}

// A run puts back what only other sequences animate, to this platform's values, and places
// keyframes by this platform's position type, also when the document keeps another platform's
// values beside them (read last, they became the base a run returned to).
TEST_F(SceneBuilderRunTest, ARunPutsBackWhatOnlyOtherSequencesAnimate)
{
    const std::vector<W::Property> thisPlatform = {{0, "position", W::typedPair(40, 20, 1)},
                                                   {5, "rotation", W::number(10)}};
    std::vector<W::Property> besideAnother = thisPlatform;
    // The values for platform 2 come after this platform's, the order in which the last one read
    // could win.
    besideAnother.push_back({0, "position", W::typedPair(70, 80, 0), 2});
    besideAnother.push_back({5, "rotation", W::number(33), 2});
    for (const auto& properties : {thisPlatform, besideAnother})
    {
        SCOPED_TRACE(properties.size() == thisPlatform.size() ? "this platform alone"
                                                              : "beside another platform's");
        kite::Node* node =
            showAnimated(animatedNode("KTNode",
                                      {{0, {{"rotation", 5, {{0.0f, W::number(90)}}}}},
                                       {1, {{"position", 0, {{0.0f, W::pair(5, 6)}}}}}},
                                      properties),
                         {{1.0f, "turn", 0}, {1.0f, "move", 1}});
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getPosition(), kite::Vec2(40, 300));
        manager()->runAnimationsForSequenceNamed("move");
        // Keyframe pairs carry no type of their own and use that of the loaded position. Type 1
        // counts from the top, so (5, 6) lands at 320 - 6 = 314.
        EXPECT_EQ(node->getPosition(), kite::Vec2(5, 314));
        // "move" does not animate the rotation, so the run puts it at its base of 10, not at the
        // other platform's 33.
        EXPECT_EQ(node->getRotation(), 10.0f);
        manager()->runAnimationsForSequenceNamed("turn");
        EXPECT_EQ(node->getRotation(), 90.0f);
        // Back to the loaded position, in the loaded position type.
        EXPECT_EQ(node->getPosition(), kite::Vec2(40, 300));
    }
}

// An owner whose call-function selectors record when they fire.
class Owner : public kite::Ref, public SBSelectorResolver
{
public:
    // Answers any selector. The name is copied into the handler, which therefore does not depend
    // on how long `selector` stays valid; `this` is a plain pointer, so the owner must outlive the
    // run.
    CallFuncHandler resolveCallFuncSelector(kite::Ref*, const char* selector) override
    {
        std::string name = selector;
        return [this, name](kite::Node*) { fired.push_back({name, frame}); };
    }
    std::vector<std::pair<std::string, int>> fired;
    // Set by the test before each step, so that a handler can note the frame in which it fired.
    int frame = 0;
};

TEST_F(SceneBuilderRunTest, TweenDelaysThePropertiesButNotTheCallbacks)
{
    Owner* owner = new Owner();
    kite::Node* node = showAnimated(
        animatedNode("KTNode",
                     {{0, {{"position", 0, {{0.0f, W::pair(0, 0)}, {1.0f, W::pair(100, 0)}}}}}},
                     {{0, "position", W::typedPair(0, 0, 0)}}),
        // Callback keyframes are taken in file order: the second one, earlier in time, waits no more.
        {{2.0f, "intro", 0, -1, {{1.0f, "onMiddle", 2}, {0.0f, "onStart", 2}}}}, -1, owner);
    ASSERT_NE(node, nullptr);
    // The sequence lasts 2 s and the tween adds 0.5 s in front: the position moves from 0.5 s to
    // 1.5 s and the run completes at 2.5 s.
    manager()->runAnimationsForSequenceIdTweenDuration(0, 0.5f);
    // The owner's counter is the loop variable itself, which keeps the recorded frame numbers and
    // the steps together.
    for (owner->frame = 1; owner->frame <= 30; ++owner->frame)
    {
        frames(1);
        if (owner->frame == 6)
            EXPECT_NEAR(node->getPosition().x, 0.0f, 0.01f) << "the segment waits for the tween";
        // Frame 25 stands at 2.4 s, just short of the completion, so no name has been recorded
        // yet.
        if (owner->frame == 25)
            EXPECT_EQ(manager()->getLastCompletedSequenceName(), "");
    }
    // Frame k steps (k - 1) × 0.1 s: the callback at 1 s fires on frame 11, the completion at 2.5 s.
    ASSERT_EQ(owner->fired.size(), 2u);
    EXPECT_EQ(owner->fired[0].first, "onMiddle");
    // 1 s is frame 11, with one frame allowed for rounding in the summed steps. Had the tween
    // delayed the callbacks too, it would be frame 16.
    EXPECT_NEAR(owner->fired[0].second, 11, 1);
    EXPECT_EQ(owner->fired[1].second, owner->fired[0].second);
    EXPECT_EQ(manager()->getLastCompletedSequenceName(), "intro");
    EXPECT_NEAR(node->getPosition().x, 100.0f, 0.01f);
    // The nodes go first and their actions with them, then the reader, and the owner last, because
    // the handlers point to it.
    node->getParent()->removeFromParent();
    reader->release();
    reader = nullptr;
    owner->release();
}

TEST_F(SceneBuilderRunTest, ChainedSequencesRunAgainAndAgain)
{
    // The fourth value of a sequence is the id of the one that follows it. Both sequences name
    // themselves, while -1, used elsewhere, ends the run.
    ASSERT_NE(showAnimated(W::Node{}, {{0.5f, "loop", 0, 0}, {0.0f, "spin", 1, 1}}), nullptr);
    manager()->runAnimationsForSequenceNamed("loop");
    // Eight frames make 0.7 s, past the 0.5 s of "loop": it has completed once and is already
    // running again.
    frames(8);
    EXPECT_EQ(manager()->getLastCompletedSequenceName(), "loop");
    ASSERT_NE(manager()->getRunningSequenceName(), nullptr);
    EXPECT_STREQ(manager()->getRunningSequenceName(), "loop");

    // Without duration it completes once per frame at most, and the frame still ends.
    int completions = 0;
    manager()->runAnimationsForSequenceNamed("spin");
    for (int i = 0; i < 5; ++i)
    {
        frames(1);
        completions += manager()->getLastCompletedSequenceName() == "spin" ? 1 : 0;
    }
    EXPECT_GE(completions, 3);
    EXPECT_STREQ(manager()->getRunningSequenceName(), "spin");
}

TEST_F(SceneBuilderRunTest, ScriptCallbacksFireAtTheirKeyframes)
{
    std::vector<std::string> calls;
    W::Node root{"KTNode"};
    kite::Node* node = show(document(
        root, {{1.0f, "intro", 0, -1, {{0.0f, "first", 1}, {0.0f, "second", 1}}}}, -1, true));
    ASSERT_NE(node, nullptr);
    auto* first = kite::CallFunc::create([&] { calls.push_back("first"); });
    auto* replaced = kite::CallFunc::create([&] { calls.push_back("replaced"); });
    // A callback is registered under the number and the name of its keyframe, joined by a colon.
    // The second registration under "1:first" takes the place of the first, so "replaced" must not
    // turn up in `calls`.
    manager()->setCallFuncForLuaCallbackNamed(replaced, "1:first");
    manager()->setCallFuncForLuaCallbackNamed(first, "1:first");
    manager()->setCallFuncForLuaCallbackNamed(
        kite::CallFunc::create([&] { calls.push_back("second"); }), "1:second");
    manager()->runAnimationsForSequenceNamed("intro");
    frames(1);
    // Both keyframes stand at 0 s, so the first frame fires them, in the order of the document.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(SceneBuilderRunTest, KeyframeSegmentsFollowTheirEasing)
{
    struct Case
    {
        const char* what;
        std::vector<W::Keyframe> keyframes;
        // Frames to step after the start. Six of them make 0.5 s, half of a segment of 1 s, so x
        // is 20 on the way to 40.
        int frames;
        float expectedX;
    };
    // A segment takes the easing of the keyframe it starts from. With 0 the next value is there at
    // the start of the segment, and an unknown number is logged and runs linearly. A single
    // keyframe is set by the start itself, before any frame, and a late first keyframe holds x at
    // 10 once its 1 s is reached.
    const Case cases[] = {
        {"linear half-way", {{0.0f, W::pair(0, 0)}, {1.0f, W::pair(40, 0)}}, 6, 20.0f},
        {"instant at once", {{0.0f, W::pair(0, 0), 0}, {1.0f, W::pair(40, 0)}}, 1, 40.0f},
        {"same time jumps", {{0.0f, W::pair(0, 0)}, {0.0f, W::pair(40, 0)}}, 2, 40.0f},
        {"unknown easing runs linearly",
         {{0.0f, W::pair(0, 0), 20}, {1.0f, W::pair(40, 0)}},
         6,
         20.0f},
        {"one keyframe is only set", {{0.0f, W::pair(30, 0)}}, 0, 30.0f},
        {"first keyframe late", {{1.0f, W::pair(10, 0)}, {2.0f, W::pair(50, 0)}}, 11, 10.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        kite::test::LogCapture log;
        kite::Node* node =
            showAnimated(animatedNode("KTNode", {{0, {{"position", 0, c.keyframes}}}},
                                      {{0, "position", W::typedPair(0, 0, 0)}}),
                         {{3.0f, "move", 0}});
        ASSERT_NE(node, nullptr);
        manager()->runAnimationsForSequenceNamed("move");
        frames(c.frames);
        EXPECT_NEAR(node->getPosition().x, c.expectedX, 0.01f);
        // The row's name decides here: the message is expected just where the text begins with
        // "unknown", so renaming a row can change the check.
        EXPECT_EQ(log.contains("SBReader: Unknown easing type 20"),
                  std::string(c.what).find("unknown") == 0);
        // Nothing to move towards means that no action is left on the node.
        if (c.keyframes.size() == 1)
            EXPECT_EQ(node->getNumberOfRunningActions(), 0);
        node->getParent()->removeFromParent();
    }
}

TEST_F(SceneBuilderRunTest, VisibilitySwitchesAtTheEndOfItsSegment)
{
    // The easing makes no difference to a value that can only switch: with each of these it
    // changes at the second keyframe, unlike a position, which jumps at once with easing 0.
    for (int easing : {0, 1, 4})
    {
        SCOPED_TRACE(easing);
        kite::Node* node =
            showAnimated(animatedNode("KTNode", {{0,
                                                  {{"visible",
                                                    9,
                                                    {{0.0f, W::boolean(false), easing, 2.0f},
                                                     {1.0f, W::boolean(true)}}}}}}),
                         {{2.0f, "blink", 0}});
        ASSERT_NE(node, nullptr);
        manager()->runAnimationsForSequenceNamed("blink");
        // The first keyframe is applied by the start itself, before a frame is stepped.
        EXPECT_FALSE(node->isVisible());
        // Ten frames stand at 0.9 s, just before the keyframe at 1 s; two more make 1.1 s, just
        // after it.
        frames(10);
        EXPECT_FALSE(node->isVisible());
        frames(2);
        EXPECT_TRUE(node->isVisible());
        node->getParent()->removeFromParent();
    }
}

TEST_F(SceneBuilderRunTest, ScaleKeyframesFollowTheirScaleType)
{
    SBReader::setResolutionScale(2);
    for (int type : {0, 1})
    {
        SCOPED_TRACE(type);
        kite::Node* node = showAnimated(
            animatedNode(
                "KTNode",
                {{0, {{"scale", 4, {{0.0f, W::pair(1, 1)}, {1.0f, W::pair(1.5f, 1.5f)}}}}}},
                {{4, "scale", W::typedPair(1, 1, type)}}),
            {{1.0f, "grow", 0}});
        ASSERT_NE(node, nullptr);
        manager()->runAnimationsForSequenceNamed("grow");
        // 1.1 s, so the last keyframe at 1 s has been reached.
        frames(12);
        EXPECT_FLOAT_EQ(node->getScaleX(), type == 1 ? 3.0f : 1.5f);
        node->getParent()->removeFromParent();
    }
}

TEST_F(SceneBuilderRunTest, PuttingBackOverATweenSwitchesWhenTheTweenIsOver)
{
    solidTexture("base.png", 8, 8, 0xFF0000FFu);
    solidTexture("other.png", 8, 8, 0x00FF00FFu);
    // "show" animates both properties and "rest" animates neither, so a run of "rest" has to put
    // back the loaded values: hidden, with the frame of base.png.
    W::Node sprite = animatedNode(
        "KTSprite",
        {{0,
          {{"visible", 9, {{0.0f, W::boolean(true)}}},
           {"displayFrame", 10, {{0.0f, W::frame("", "other.png")}}}}}},
        {{9, "visible", W::boolean(false)}, {10, "displayFrame", W::frame("", "base.png")}});
    auto* node =
        dynamic_cast<kite::Sprite*>(showAnimated(sprite, {{1.0f, "show", 0}, {1.0f, "rest", 1}}));
    ASSERT_NE(node, nullptr);
    kite::SpriteFrame* base =
        dynamic_cast<kite::SpriteFrame*>(manager()->getObject(node, "displayFrame"));
    ASSERT_NE(base, nullptr);
    manager()->runAnimationsForSequenceNamed("show");
    EXPECT_TRUE(node->isVisible());
    EXPECT_NE(node->getSpriteFrame()->getTexture(), base->getTexture());
    // With a tween of 0.25 s the sprite is still visible after two frames (0.1 s) and is switched
    // back by the fourth (0.3 s).
    manager()->runAnimationsForSequenceIdTweenDuration(1, 0.25f);
    frames(2);
    EXPECT_TRUE(node->isVisible());
    frames(2);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getSpriteFrame()->getTexture(), base->getTexture());
}

TEST_F(SceneBuilderRunTest, UnknownNamesAndIdsAreReported)
{
    // "glow" has a type the reader knows but is no property the manager can set, so the failure
    // shows at the run and not at the load.
    kite::Node* node = showAnimated(
        animatedNode("KTNode", {{0, {{"glow", 5, {{0.0f, W::number(1)}, {1.0f, W::number(2)}}}}}}),
        {{1.0f, "a", 0}});
    ASSERT_NE(node, nullptr);
    {
        kite::test::LogCapture log;
        // With a tween the manager tries to build an action for the value; without one, as in the
        // next block, it sets the value directly. Each way has its own message.
        manager()->runAnimationsForSequenceIdTweenDuration(0, 0.5f);
        EXPECT_TRUE(log.contains("SBReader: Failed to create animation for property: glow"));
        EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    }
    {
        kite::test::LogCapture log;
        manager()->runAnimationsForSequenceNamed("a");
        EXPECT_TRUE(log.contains("unsupported property name is glow"));
    }
    {
        kite::test::LogCapture log;
        node->setRotation(33);
        // An unknown name is told in one line and changes nothing: the node keeps its rotation and
        // "a" is still the running sequence.
        manager()->runAnimationsForSequenceNamed("missing");
        EXPECT_EQ(lineCount(log.text()), 1);
        EXPECT_EQ(node->getRotation(), 33.0f);
        EXPECT_STREQ(manager()->getRunningSequenceName(), "a");
    }
}

TEST_F(SceneBuilderRunTest, SoundKeyframesPlayWithTheirOwnValues)
{
    std::vector<std::string> played;
    KiteAudio::SimpleAudioEngine::setCallObserver(
        [&](const KiteAudio::SimpleAudioEngine::Call& call) {
            // The observer is told of other calls on the engine as well; the test counts the
            // effects that are played.
            if (call.operation == "playEffect")
                played.push_back(call.arguments);
        });
    W::Sequence sequence{1.0f, "beep", 0};
    sequence.sounds = {{0.5f, "beep.wav", 1.5f, -0.5f, 0.25f}};
    ASSERT_NE(show(document(W::Node{}, {sequence})), nullptr);
    manager()->runAnimationsForSequenceNamed("beep");
    frames(12);
    // The observer writes into the local `played`, so it has to be taken off before that vector
    // goes out of scope.
    KiteAudio::SimpleAudioEngine::setCallObserver(nullptr);
    // One entry, so the sound was played once. Its three own values follow the path and the loop
    // flag in the order of the keyframe.
    EXPECT_EQ(played, std::vector<std::string>{"beep.wav, false, 1.5, -0.5, 0.25"});
}

// Scripts may free animated nodes, and the root, while they hold the manager.
TEST_F(SceneBuilderRunTest, FreedNodesAreSkippedAndAFreedRootRunsNothing)
{
    W::Node child = animatedNode(
        "KTNode", {{0, {{"rotation", 5, {{0.0f, W::number(10)}, {1.0f, W::number(20)}}}}}});
    // A frame animated on a node that is no sprite: it is logged, and the rest of the sequence
    // still runs.
    W::Node frameOnNode =
        animatedNode("KTNode", {{0, {{"displayFrame", 10, {{0.0f, W::frame("", "")}}}}}});
    W::Node root{"KTNode", {}, {child, frameOnNode}};
    root.sequences[0] = {{"position", 0, {{0.0f, W::pair(1, 1)}}}};
    kite::test::LogCapture log;
    kite::Node* node = show(document(root, {{1.0f, "go", 0}}));
    ASSERT_NE(node, nullptr);
    SBAnimationManager* held = manager();
    // Without this reference the manager could go with the root, which holds it as its user
    // object.
    held->retain();
    node->getChildren().at(0)->removeFromParent();
    // A frame lets pending autoreleases drain, so that the child is really gone before the
    // sequence starts.
    stepFrames(1);
    held->runAnimationsForSequenceNamed("go");
    frames(12);
    // Despite the missing child and the refused frame, the run reaches its end and is recorded as
    // completed.
    EXPECT_EQ(held->getLastCompletedSequenceName(), "go");
    EXPECT_TRUE(log.contains("needs a sprite"));
    node->removeFromParent();
    stepFrames(1);
    held->runAnimationsForSequenceNamed("go");
    // With the root gone there is nothing to run on, so the start leaves no running sequence
    // behind.
    EXPECT_EQ(held->getRunningSequenceName(), nullptr);
    held->release();
}

} // namespace
