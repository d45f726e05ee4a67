#pragma once

#include "kite/platform/linux/Application.h"
#include "kite/platform/linux/GLViewImpl.h"
#include "kite/platform/linux/KTDirectorCaller.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/Color4F.h"
#include "kite/runtime/PoolManager.h"
#include "kite/frame/Director.h"
#include "kite/runtime/FrameClock.h"

#include <gtest/gtest.h>

#include <memory>

namespace kite::test {

// The application every game has; its hooks do nothing so tests drive frames themselves.
class TestApplication : public Application
{
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Gives the Director a 64 x 48 headless view of its own, so that stepping frames draws the running
// scene into a framebuffer the test reads back over opaque black; one point is one pixel, the origin
// at the bottom left.
inline void attachHeadlessView(Director* director)
{
    GLViewImpl* view = GLViewImpl::createWithRect("tests", Rect(0, 0, 64, 48));
    ASSERT_TRUE(view->isOpenGLReady());
    ASSERT_TRUE(view->getEAGLView()->makeCurrent());
    director->setOpenGLView(view);
    // Opaque black behind the scene, whatever an earlier test chose.
    director->setClearColor(Color4F(0, 0, 0, 1));
}

// A fresh Director per test, driven frame by frame with a fixed delta, and purged afterwards so
// no state leaks into the next test.
class DirectorFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        application = std::make_unique<TestApplication>();
        director = Director::getInstance();
    }

    void TearDown() override
    {
        if (Director::exists())
        {
            Director::getInstance()->end();
            Director::getInstance()->mainLoop();
        }
        KTDirectorCaller::destroy();
        PoolManager::getInstance()->getCurrentPool()->clear();
        FrameClock::setManual(false);
        application.reset();
    }

    void runWithScene(Scene* scene) { director->runWithScene(scene); }

    void stepFrames(int frames, double delta = 1.0 / 60)
    {
        KTDirectorCaller::sharedDirectorCaller()->stepFrames(frames, delta);
    }

    std::unique_ptr<TestApplication> application;
    Director* director = nullptr;
};

// A fresh Director with a 64 x 48 headless view of its own (the Director's purge ends its view, so
// it must not be the shared test context): for code that measures the window or needs GL programs.
class DirectorViewFixture : public DirectorFixture
{
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        attachHeadlessView(director);
    }
};

} // namespace kite::test
