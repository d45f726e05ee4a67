/*
 * Drives a Director through scene changes, pausing, restarting and matrix stack calls, and checks
 * the exact order of the life-cycle calls its scenes get. Scenes built from one recording template
 * append to a shared list; a test asks for a change, steps a frame so that it takes effect, then
 * takes the list, which leaves it empty for the next check. The remaining tests read the
 * Director's state directly, such as delta time, frame count and stack size.
 */
#include "kite/actions/TransitionScene.h"
#include "kite/frame/Director.h"
#include "kite/frame/DisplayLinkDirector.h"
#include "kite/events/EventDispatcher.h"
#include "kite/events/Scheduler.h"
#include "tests/runtime/ScriptEngineDouble.h"
#include "kite/runtime/ScriptEngineManager.h"
#include "kite/scene/Scene.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/LogCapture.h"

#include <string>
#include <vector>

using namespace kite;

namespace {

// One list for all recording scenes, so that calls to different scenes keep their order relative
// to each other.
std::vector<std::string> g_calls;

// Records the life-cycle calls the Director makes, as "name:call".
template <class Base>
class Recording : public Base
{
public:
    static Recording* create(const std::string& name)
    {
        // Only constructed and named here; a transition gets its duration and incoming scene from
        // the initWithDuration call that the test makes itself.
        auto* scene = new Recording();
        scene->_name = name;
        scene->autorelease();
        return scene;
    }
    void onEnter() override
    {
        // Recorded ahead of the base call, here and in the other overrides, so a scene's own entry
        // precedes those the base call sets off in other scenes. That is why "T:onEnter" stands
        // before "A:onExitTransitionDidStart" when a transition starts.
        record("onEnter");
        Base::onEnter();
    }
    void onEnterTransitionDidFinish() override
    {
        record("onEnterTransitionDidFinish");
        Base::onEnterTransitionDidFinish();
    }
    void onExit() override
    {
        record("onExit");
        Base::onExit();
    }
    void onExitTransitionDidStart() override
    {
        record("onExitTransitionDidStart");
        Base::onExitTransitionDidStart();
    }
    void cleanup() override
    {
        record("cleanup");
        Base::cleanup();
    }

private:
    void record(const char* call) { g_calls.push_back(_name + ":" + call); }
    std::string _name;
};

using RecordingScene = Recording<Scene>;
using RecordingTransition = Recording<TransitionScene>;

class DirectorTest : public test::DirectorFixture
{
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        // Cleared after the base set-up, so nothing recorded up to this point counts towards the
        // test.
        g_calls.clear();
    }
    // Hands the list over and leaves an empty one behind, so each check sees only the calls made
    // since the previous take.
    std::vector<std::string> takeCalls() { return std::exchange(g_calls, {}); }

    // Scene "A" running for a frame, its entry calls taken.
    RecordingScene* runSceneA()
    {
        auto* a = RecordingScene::create("A");
        director->runWithScene(a);
        stepFrames(1);
        takeCalls();
        return a;
    }
};

using Calls = std::vector<std::string>;

TEST_F(DirectorTest, RunWithSceneEntersTheSceneOnTheFirstFrameWithZeroDelta)
{
    auto* a = RecordingScene::create("A");
    director->runWithScene(a);
    EXPECT_TRUE(takeCalls().empty());
    // Half a second is passed, yet the first frame must report 0: time from before the scene
    // started is not charged to it. The second frame reports the full 0.5.
    stepFrames(1, 0.5);
    EXPECT_EQ(director->getRunningScene(), a);
    EXPECT_EQ(takeCalls(), (Calls{"A:onEnter", "A:onEnterTransitionDidFinish"}));
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.0f);
    stepFrames(1, 0.5);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.5f);
    EXPECT_EQ(director->getTotalFrames(), 2u);
}

TEST_F(DirectorTest, PushThenPopKeepsTheLowerSceneWithoutCleanup)
{
    runSceneA();

    auto* b = RecordingScene::create("B");
    director->pushScene(b);
    stepFrames(1);
    // There is no "A:cleanup": A leaves the screen but stays on the stack and will be entered
    // again.
    EXPECT_EQ(takeCalls(), (Calls{"A:onExitTransitionDidStart", "A:onExit", "B:onEnter",
                                  "B:onEnterTransitionDidFinish"}));
    EXPECT_EQ(director->getSceneStackSize(), 2);

    // Keeps b alive past the pop so its count can be read. The pool's reference went at the end of
    // an earlier frame, so the 1 expected below is this one alone.
    b->retain();
    director->popScene();
    stepFrames(1);
    EXPECT_EQ(takeCalls(), (Calls{"B:onExitTransitionDidStart", "B:onExit", "B:cleanup",
                                  "A:onEnter", "A:onEnterTransitionDidFinish"}));
    EXPECT_EQ(b->getReferenceCount(), 1u)
        << "the popped scene is released by the stack and the Director";
    b->release();
}

TEST_F(DirectorTest, ReplaceSceneCleansUpTheOutgoingScene)
{
    runSceneA();

    auto* b = RecordingScene::create("B");
    director->replaceScene(b);
    director->replaceScene(b); // already pending: nothing changes
    stepFrames(1);
    // Unlike a push, a replace takes A off the stack for good, so cleanup follows its exit and the
    // stack size stays 1.
    EXPECT_EQ(takeCalls(), (Calls{"A:onExitTransitionDidStart", "A:onExit", "A:cleanup",
                                  "B:onEnter", "B:onEnterTransitionDidFinish"}));
    EXPECT_EQ(director->getSceneStackSize(), 1);
}

TEST_F(DirectorTest, ATransitionTakesOverTheExitAndEnterCalls)
{
    runSceneA();

    auto* b = RecordingScene::create("B");
    auto* t = RecordingTransition::create("T");
    // Ten seconds is far longer than the few short frames stepped here, so the transition is still
    // under way when it is replaced.
    ASSERT_TRUE(t->initWithDuration(10, b));
    director->replaceScene(t);
    stepFrames(1);
    EXPECT_EQ(takeCalls(), (Calls{"T:onEnter", "A:onExitTransitionDidStart", "B:onEnter",
                                  "T:onEnterTransitionDidFinish"}))
        << "the scene left for a transition gets no exit calls from the Director";

    // The transition has already entered b, so b now lacks only onEnterTransitionDidFinish. A's
    // onExit also waits until this point, because it comes with the transition's own exit.
    director->replaceScene(b);
    stepFrames(1);
    EXPECT_EQ(takeCalls(), (Calls{"T:onExitTransitionDidStart", "T:onExit", "A:onExit",
                                  "B:onEnterTransitionDidFinish", "T:cleanup", "A:cleanup"}))
        << "the transition's own in scene gets no enter calls from the Director";
}

TEST_F(DirectorTest, AnotherSceneThanTheTransitionsOwnIsEntered)
{
    director->runWithScene(RecordingScene::create("A"));
    stepFrames(1);
    auto* t = RecordingTransition::create("T");
    ASSERT_TRUE(t->initWithDuration(10, RecordingScene::create("B")));
    director->replaceScene(t);
    stepFrames(1);
    takeCalls();

    director->replaceScene(RecordingScene::create("C"));
    stepFrames(1);
    // B was entered by the transition but is not the next scene, so it is exited and cleaned up
    // along with A. C enters only after all three have been cleaned up.
    EXPECT_EQ(takeCalls(),
              (Calls{"T:onExitTransitionDidStart", "T:onExit", "A:onExit",
                     "B:onExitTransitionDidStart", "B:onExit", "T:cleanup", "A:cleanup",
                     "B:cleanup", "C:onEnter", "C:onEnterTransitionDidFinish"}));
}

TEST_F(DirectorTest, PopToSceneStackLevelCleansUpTheScenesAbove)
{
    std::vector<RecordingScene*> scenes;
    for (const char* name : {"S1", "S2", "S3", "S4", "S5"})
    {
        scenes.push_back(RecordingScene::create(name));
        director->pushScene(scenes.back());
        stepFrames(1);
    }
    takeCalls();
    // S3 and S4 had already exited when they were covered, so they are cleaned up at once. S5 is
    // still running and has to wait for the next frame, where it exits before S2 is entered again;
    // the stack size is 2 straight away.
    director->popToSceneStackLevel(2);
    EXPECT_EQ(takeCalls(), (Calls{"S4:cleanup", "S3:cleanup"}));
    EXPECT_EQ(director->getSceneStackSize(), 2);
    stepFrames(1);
    EXPECT_EQ(takeCalls(), (Calls{"S5:onExitTransitionDidStart", "S5:onExit", "S5:cleanup",
                                  "S2:onEnter", "S2:onEnterTransitionDidFinish"}));
}

TEST_F(DirectorTest, PoppingTheLastScenePurgesOnTheNextLoopWithoutDrawing)
{
    director->runWithScene(RecordingScene::create("A"));
    stepFrames(1);
    director->popScene();
    // Read while the Director still exists: popping the last scene only marks the end, and the
    // loop stepped next destroys it. After that only the static exists() may be asked.
    unsigned int frames = director->getTotalFrames();
    EXPECT_EQ(frames, 1u);
    stepFrames(1);
    EXPECT_FALSE(Director::exists());
}

TEST_F(DirectorTest, NullScenesAreRefused)
{
    director->runWithScene(nullptr);
    director->pushScene(nullptr);
    director->replaceScene(nullptr);
    EXPECT_EQ(director->getSceneStackSize(), 0);
    EXPECT_EQ(director->getRunningScene(), nullptr);
}

TEST_F(DirectorTest, PauseSlowsTheAnimationAndResumeRestoresIt)
{
    director->runWithScene(Scene::create());
    double interval = director->getAnimationInterval();
    director->pause();
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 0.25);
    // This interval counts screen refreshes: 0.25 s at 60 a second makes 15.
    EXPECT_EQ(KTDirectorCaller::sharedDirectorCaller()->interval(), 15);
    director->resume();
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), interval);
    // Three seconds stand for a long stall. The first frame after resume swallows them, while the
    // second must pass them on whole.
    stepFrames(1, 3.0);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.0f) << "the first frame after resume has delta 0";
    stepFrames(1, 3.0);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 3.0f) << "no upper clamp on a long stall";
}

TEST_F(DirectorTest, AutoreleasedObjectsDieAtTheEndOfTheFrame)
{
    director->runWithScene(Scene::create());
    stepFrames(1);
    Node* kept = Node::create();
    // Without this reference the node would be gone after the frame, and reading its count would
    // touch a destroyed object. The frame drops the pool's reference, which leaves 1.
    kept->retain();
    stepFrames(1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
}

TEST_F(DirectorTest, MatrixStacksNeverLoseTheirLastMatrix)
{
    Mat4 scale;
    Mat4::createScale(2, 2, 2, &scale);
    director->loadMatrix(MatrixStackType::PROJECTION, scale);
    // The stack holds a single matrix, so this pop has to leave it in place, and the scale loaded
    // above can still be read.
    director->popMatrix(MatrixStackType::PROJECTION);
    EXPECT_EQ(director->getMatrix(MatrixStackType::PROJECTION), scale);
    director->pushMatrix(MatrixStackType::MODELVIEW);
    director->multiplyMatrix(MatrixStackType::MODELVIEW, scale);
    // The multiplication changed only the pushed copy, so this brings back the identity. The read
    // through the unknown type 7 therefore also shows that the scaling was undone.
    director->popMatrix(MatrixStackType::MODELVIEW);
    EXPECT_EQ(director->getMatrix(static_cast<MatrixStackType>(7)), Mat4::IDENTITY)
        << "an unknown stack type reads the model-view stack";
}

} // namespace

namespace {

TEST_F(DirectorTest, RestartLeavesAStoppedDirectorWithoutScenesAndTellsTheScriptEngine)
{
    auto* engine = kite::testing::ScriptEngineDouble::install();
    director->runWithScene(RecordingScene::create("A"));
    stepFrames(1);
    takeCalls();

    director->restart();
    stepFrames(1);
    // A restart takes the scene down without "A:onExitTransitionDidStart", which a replace or a
    // pop would send first.
    EXPECT_EQ(takeCalls(), (Calls{"A:onExit", "A:cleanup"}));
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(director->getSceneStackSize(), 0);
    EXPECT_FALSE(static_cast<DisplayLinkDirector*>(director)->isAnimating());
    // The Director itself outlives a restart, so its texture cache must be available again
    // afterwards.
    EXPECT_NE(director->getTextureCache(), nullptr);
    ASSERT_FALSE(engine->events.empty());
    EXPECT_EQ(engine->events.back().kind, ScriptEventKind::RESTART);

    unsigned int frames = director->getTotalFrames();
    // The loop is still called twice here; with the animation stopped, neither call may count as a
    // frame.
    stepFrames(2);
    EXPECT_EQ(director->getTotalFrames(), frames)
        << "no frames are drawn until the animation starts again";
}

} // namespace

namespace {

// Nodes keep the services they were made with: a second init would leave them with services the
// frame loop no longer runs.
TEST_F(DirectorTest, ASecondInitIsRefusedAndChangesNothing)
{
    // Kept from before the refused call, so that comparing pointers afterwards shows the very same
    // objects are still in use.
    Scheduler* scheduler = director->getScheduler();
    EventDispatcher* dispatcher = director->getEventDispatcher();
    kite::test::LogCapture log;
    EXPECT_FALSE(director->init());
    EXPECT_EQ(log.text(), "Director: init: the Director is already initialised; nothing changes\n");
    EXPECT_EQ(director->getScheduler(), scheduler);
    EXPECT_EQ(director->getEventDispatcher(), dispatcher);
}

} // namespace
