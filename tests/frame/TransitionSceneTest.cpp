// The life of a transition between two scenes: the enter and exit calls it makes for them, the
// events it holds back, the hand-over on a later frame, and the scenes that cut it short.
#include "kite/actions/MoveBy.h"
#include "kite/actions/RepeatForever.h"
#include "kite/actions/RotateBy.h"
#include "kite/actions/TransitionFade.h"
#include "kite/actions/TransitionFlipX.h"
#include "kite/actions/TransitionPageTurn.h"
#include "kite/actions/TransitionRotoZoom.h"
#include "kite/actions/TransitionSceneOriented.h"
#include "kite/events/EventCustom.h"
#include "kite/events/EventListenerCustom.h"
#include "kite/events/EventListenerTouchOneByOne.h"
#include "kite/events/EventTouch.h"
#include "kite/events/Scheduler.h"
#include "kite/events/Touch.h"
#include "tests/frame/TransitionFixture.h"
#include "tests/support/LogCapture.h"

#include <string>
#include <vector>

namespace kite::test {
namespace {

// The value is too large for a signed 32-bit int, hence the explicit cast. The hand-over test
// looks up the fade's layer by it and stops if no child carries the tag.
const int kFadeLayerTag = static_cast<int>(0xFADEFADEu);

using Calls = std::vector<std::string>;

// Hears the node events of the scenes and the transition, and marks where events were switched
// off and on between them.
class TransitionLifeCycleTest : public TransitionFixture
{
protected:
    TransitionLifeCycleTest() { recordsNodeEvents = true; }

    void SetUp() override
    {
        TransitionFixture::SetUp();
        names[a] = "A";
        names[b] = "B";
        engine->onEvent = [this](const testing::ScriptEngineDouble::ReceivedEvent& event) {
            if (event.kind != ScriptEventKind::NODE || !names.count(event.node))
                return;
            // The dispatcher is sampled only when a named node reports, so a switch is noted just
            // before the next such call. Two switches between the same two calls cancel out and
            // leave no mark.
            const bool enabled = dispatcher()->isEnabled();
            if (enabled != eventsWereEnabled)
                calls.push_back(enabled ? "events on" : "events off");
            eventsWereEnabled = enabled;
            // Indexed by the event's action, so the order has to match the numeric values of the
            // node actions, from 0 for enter to 4 for cleanup.
            static const char* const kActions[] = {"enter", "exit", "enterTransitionFinish",
                                                   "exitTransitionStart", "cleanup"};
            calls.push_back(names[event.node] + " " + kActions[event.action]);
        };
    }

    // Names and watches the fade before handing it back. The handler ignores nodes without a name,
    // so a fade named after it ran would lose its enter call.
    TransitionFade* fadeTo(Scene* scene, float duration = 0.5f)
    {
        TransitionFade* fade = TransitionFade::create(duration, scene);
        names[fade] = "T";
        watch(fade, "T");
        return fade;
    }

    // Empties the list, so each check covers only the calls since the previous take.
    // eventsWereEnabled is kept, so switching events back on is still noted when switching them
    // off was in an earlier take.
    Calls takeCalls() { return std::exchange(calls, {}); }

    std::map<void*, std::string> names;
    Calls calls;
    bool eventsWereEnabled = true;
};

TEST_F(TransitionLifeCycleTest, ReplacingHandsOverOnALaterFrameWithEachCallOnce)
{
    runA();
    // A's own action and timer go with its cleanup.
    a->runAction(RepeatForever::create(RotateBy::create(1, 10)));
    director->getScheduler()->schedule([](float) {}, a, 1, !a->isRunning(), "tick");
    takeCalls();

    TransitionFade* fade = fadeTo(b);
    director->replaceScene(fade);
    stepFrames(1);
    // The order is checked exactly: events go off after the transition has entered and before A
    // hears anything. A is told only that its exit starts, and B enters without its finish call,
    // which comes with the hand-over.
    EXPECT_EQ(takeCalls(), (Calls{"T enter", "events off", "A exitTransitionStart", "B enter",
                                  "T enterTransitionFinish"}))
        << "A gets no exit call at the switch to the transition";

    // The frame on which the fade's last step calls finish still shows the transition.
    Node* layer = fade->getChildByTag(kFadeLayerTag);
    ASSERT_NE(layer, nullptr);
    // The layer running out of actions marks the end of the fade. The hand-over is due one frame
    // later, so here the transition is still the running scene and nothing new has been recorded.
    ASSERT_TRUE(stepUntil([&] { return layer->getNumberOfRunningActions() == 0; }, 40));
    EXPECT_EQ(director->getRunningScene(), fade);
    EXPECT_TRUE(takeCalls().empty());
    EXPECT_FALSE(destroyed["T"]);

    stepFrames(1);
    // The transition leaves first, then events come back on, and only then do A's withheld exit
    // and B's finish call follow. B gets no second enter, and both cleanups come last.
    EXPECT_EQ(takeCalls(), (Calls{"T exitTransitionStart", "T exit", "events on", "A exit",
                                  "B enterTransitionFinish", "T cleanup", "A cleanup"}));
    EXPECT_EQ(director->getRunningScene(), b);
    EXPECT_TRUE(destroyed["A"]);
    EXPECT_TRUE(destroyed["T"]);
    EXPECT_TRUE(dispatcher()->isEnabled());
    EXPECT_TRUE(b->isRunning());

    stepFrames(3);
    EXPECT_TRUE(takeCalls().empty());
}

TEST_F(TransitionLifeCycleTest, APushedOverSceneStaysOnTheStackAndComesBackAtRest)
{
    runA();
    Mat4 tilt;
    Mat4::createTranslation(5, 5, 0, &tilt);
    // A starts with an additional transform, so the identity check at the end would fail if this
    // translation were still in place after the transition.
    a->setAdditionalTransform(&tilt);
    takeCalls();

    TransitionRotoZoom* zoom = TransitionRotoZoom::create(0.5f, b);
    names[zoom] = "T";
    director->pushScene(zoom);
    ASSERT_TRUE(stepUntil([&] { return director->getRunningScene() == b; }, 45));
    const Calls afterPush = takeCalls();
    EXPECT_EQ(std::count(afterPush.begin(), afterPush.end(), "A cleanup"), 0);
    EXPECT_FALSE(destroyed["A"]);
    // A and the zoom made two entries. At the hand-over B takes the zoom's place, so the count is
    // still two and A lies below.
    EXPECT_EQ(director->getSceneStackSize(), 2);

    director->popScene();
    stepFrames(1);
    EXPECT_EQ(director->getRunningScene(), a);
    const Calls afterPop = takeCalls();
    EXPECT_EQ(std::count(afterPop.begin(), afterPop.end(), "A enter"), 1);
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->getPosition(), Vec2::ZERO);
    EXPECT_FLOAT_EQ(a->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(a->getRotation(), 0.0f);
    EXPECT_EQ(a->getNodeToParentTransform(), Mat4::IDENTITY) << "no additional transform is left";
    EXPECT_EQ(rgbAt(32, 24), kBlue);
}

TEST_F(TransitionLifeCycleTest, WithoutARunningSceneTheTransitionStartsFromAnEmptyScene)
{
    TransitionFade* fade = fadeTo(b);
    ASSERT_NE(fade->getOutScene(), nullptr);
    EXPECT_EQ(fade->getOutScene()->getChildrenCount(), 1) << "only its default camera";
    director->runWithScene(fade);
    ASSERT_TRUE(stepUntil([&] { return director->getRunningScene() == b; }, 45));
    EXPECT_TRUE(b->isRunning());
    EXPECT_EQ(rgbAt(32, 24), kRed);
}

TEST_F(TransitionLifeCycleTest, EventsReachNeitherSceneUntilTheSwap)
{
    runA();
    std::vector<std::string> heard;
    for (Scene* scene : {a, b})
    {
        // Copied into the lambdas by value, since this variable ends with the loop iteration while
        // the listeners are called later.
        const std::string name = names[scene];
        auto* custom = EventListenerCustom::create(
            "ping", [&heard, name](EventCustom*) { heard.push_back(name + " ping"); });
        dispatcher()->addEventListenerWithSceneGraphPriority(custom, scene);
        auto* touches = EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [&heard, name](Touch*, Event*) {
            heard.push_back(name + " touch");
            return true;
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(touches, scene);
    }
    auto deliver = [&] {
        dispatcher()->dispatchCustomEvent("ping");
        Touch* touch = new Touch();
        touch->setTouchInfo(1, 10, 10);
        EventTouch event;
        event.setEventCode(EventTouch::EventCode::BEGAN);
        event.setTouches({touch});
        dispatcher()->dispatchEvent(&event);
        touch->release();
    };

    director->replaceScene(fadeTo(b));
    stepFrames(10);
    deliver();
    EXPECT_TRUE(heard.empty());

    ASSERT_TRUE(stepUntil([&] { return director->getRunningScene() == b; }, 45));
    deliver();
    // deliver ran twice, yet only one ping and one touch are heard: what was sent during the fade
    // is dropped, not queued for B.
    EXPECT_EQ(heard, (std::vector<std::string>{"B ping", "B touch"}));
}

// A script timer that replaces, pushes or pops scenes while a transition runs.
TEST_F(TransitionLifeCycleTest, ASceneReplacingTheTransitionIsEnteredAndBothScenesGo)
{
    runA();
    Scene* c = colourScene(Color3B(0, 255, 0), "C");
    names[c] = "C";
    c->retain();
    TransitionFade* fade = fadeTo(b, 1.0f);
    letGoOfB();
    director->replaceScene(fade);
    // The timer's target is the fade and its interval is half the fade's one second, so the cut
    // falls before the fade can hand over to B.
    director->getScheduler()->schedule([this, c](float) { director->replaceScene(c); }, fade, 0.5f,
                                       0, 0, false, "cut");
    c->runAction(MoveBy::create(10, Vec2(100, 0)));

    ASSERT_TRUE(stepUntil([&] { return director->getRunningScene() == c; }, 45));
    const Calls cut = takeCalls();
    // No take came before this one, so the list reaches back to A's start, and chosen entries are
    // counted instead of comparing the whole list. A count of exactly one also catches a repeated
    // call.
    for (const char* expected : {"A exit", "A cleanup", "B exitTransitionStart", "B exit",
                                 "B cleanup", "C enter", "C enterTransitionFinish"})
    {
        EXPECT_EQ(std::count(cut.begin(), cut.end(), expected), 1) << expected;
    }
    EXPECT_TRUE(destroyed["A"]);
    EXPECT_TRUE(destroyed["B"]);
    EXPECT_TRUE(destroyed["T"]);
    EXPECT_TRUE(dispatcher()->isEnabled());

    const float x = c->getPositionX();
    stepFrames(3);
    EXPECT_GT(c->getPositionX(), x) << "C's actions run";
    c->release();
}

TEST_F(TransitionLifeCycleTest, PoppingAPushedTransitionLeavesTheSceneBelowRunning)
{
    runA();
    a->runAction(MoveBy::create(10, Vec2(100, 0)));
    director->pushScene(fadeTo(b, 1.0f));
    stepFrames(30);
    takeCalls();
    director->popScene();
    stepFrames(1);

    EXPECT_EQ(director->getRunningScene(), a);
    const Calls pop = takeCalls();
    // A was still entered when the transition was popped, so it exits once with the transition and
    // then enters again as the running scene.
    for (const char* expected : {"A exit", "A enter", "A enterTransitionFinish",
                                 "B exitTransitionStart", "B exit", "B cleanup"})
    {
        EXPECT_EQ(std::count(pop.begin(), pop.end(), expected), 1) << expected;
    }
    EXPECT_EQ(std::count(pop.begin(), pop.end(), "A cleanup"), 0);
    EXPECT_TRUE(destroyed["T"]);
    EXPECT_TRUE(a->isRunning());
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->getNumberOfRunningActions(), 1) << "only A's own action is left";
    stepFrames(40);
    EXPECT_EQ(director->getRunningScene(), a) << "nothing of the transition hands over later";
    // A's own move carries it to the right, which uncovers the left edge first; a pixel at the
    // right edge still shows A's colour.
    EXPECT_EQ(rgbAt(63, 24), kBlue);
}

// The faults of a scene given to a transition are refused, whatever creates it.
TEST_F(TransitionLifeCycleTest, ATransitionNeedsAnotherSceneThanTheRunningOne)
{
    using Orientation = TransitionSceneOriented::Orientation;
    // Each creator is wrapped to return Scene*, so one table can hold factories with different
    // result types and arguments, and both bad scenes go through every one.
    const std::vector<std::pair<const char*, std::function<Scene*(Scene*)>>> creators = {
        {"TransitionScene", [](Scene* s) { return TransitionScene::create(1, s); }},
        {"TransitionSceneOriented",
         [](Scene* s) { return TransitionSceneOriented::create(1, s, Orientation::LEFT_OVER); }},
        {"TransitionFlipX", [](Scene* s) { return TransitionFlipX::create(1, s); }},
        {"TransitionFade", [](Scene* s) { return TransitionFade::create(1, s, Color3B::RED); }},
        {"TransitionPageTurn", [](Scene* s) { return TransitionPageTurn::create(1, s, false); }},
    };
    runA();
    for (const auto& [name, create] : creators)
    {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_EQ(create(nullptr), nullptr);
        EXPECT_EQ(create(a), nullptr) << "the running scene";
        EXPECT_TRUE(log.contains("TransitionScene:"));
    }
    EXPECT_FALSE(TransitionPageTurn::create(1, b, true) == nullptr);

    director->replaceScene(fadeTo(b));
    stepFrames(2);
    LogCapture log;
    Scene* c = colourScene(Color3B(0, 255, 0), "C");
    EXPECT_EQ(TransitionFade::create(1, c), nullptr) << "while another transition runs";
    EXPECT_TRUE(log.contains("another one runs"));
    // The refused creation must not disturb the fade already running, which still hands over to B.
    ASSERT_TRUE(stepUntil([&] { return director->getRunningScene() == b; }, 45));
}

} // namespace
} // namespace kite::test
