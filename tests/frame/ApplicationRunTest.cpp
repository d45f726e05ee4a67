/*
 * Runs a complete game loop within one test: the launch callback schedules a counter on the
 * Director's scheduler, the loop drives it, and its third call ends the Director, which lets run
 * return 0.
 */
#include "kite/events/Scheduler.h"
#include "kite/frame/Director.h"
#include "kite/platform/linux/Application.h"
#include "kite/platform/linux/KTDirectorCaller.h"
#include "kite/scene/Scene.h"

#include <gtest/gtest.h>

using namespace kite;

namespace {

// Launches a scene and ends the game from a per-frame callback after three frames.
class ThreeFrameGame : public Application
{
public:
    bool applicationDidFinishLaunching() override
    {
        Director* director = Director::getInstance();
        director->setAnimationInterval(1.0 / 60);
        director->runWithScene(Scene::create());
        director->getScheduler()->schedule(
            [this, director](float) {
                // Tested for equality because the count must still read 3 afterwards: no callback
                // may follow the one that calls end.
                if (++frames == 3)
                    director->end();
            },
            this, 0, false, "count");
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    int frames = 0;
};

TEST(Application, RunDrivesFramesOnTheCallingThreadUntilTheDirectorIsPurged)
{
    ThreeFrameGame game;
    EXPECT_EQ(game.run(), 0);
    EXPECT_EQ(game.frames, 3);
    EXPECT_FALSE(Director::exists());
    // Destroyed separately, since the Director is already gone.
    KTDirectorCaller::destroy();
}

} // namespace
