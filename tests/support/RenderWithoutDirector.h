#pragma once

#include "kite/events/AsyncTaskPool.h"
#include "kite/events/EventDispatcher.h"
#include "kite/events/Scheduler.h"
#include "kite/platform/FileUtils.h"
#include "kite/platform/WindowMetrics.h"
#include "kite/render/FrameState.h"
#include "kite/render/GLStateCache.h"
#include "kite/render/Renderer.h"
#include "kite/render/Texture2D.h"
#include "kite/render/TextureCache.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/Color4F.h"
#include "kite/runtime/FrameClock.h"
#include "kite/runtime/Mat4.h"
#include "kite/runtime/PoolManager.h"
#include "tests/support/HeadlessGL.h"

#include <memory>

namespace kite::test {

// A renderer, a scheduler, an event dispatcher and a texture cache on the shared headless view
// (64 x 48, one point a pixel, origin bottom left), with no Director: what a render test needs and
// nothing of the layers above. The window's pass draws under a pixel projection, blending
// premultiplied alpha over an opaque black clear, and pictures with alpha load as RGBA8888, as a
// game starts with. Frames are stepped by hand as the frame loop steps them, so a test counts
// frames, never time. Whatever window renderer and window metrics were installed before are put
// back after; the programs, the file search paths and the task pool the test used are dropped, as
// a Director's end drops them.
class RenderWithoutDirector : public HeadlessGLTest
{
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    void SetUp() override
    {
        HeadlessGLTest::SetUp();
        _savedWindowRenderer = Renderer::getWindowRenderer();
        _savedMetrics = WindowMetrics::ofWindow();
        _savedPixelFormat = Texture2D::getDefaultAlphaPixelFormat();
        Texture2D::setDefaultAlphaPixelFormat(Texture2D::PixelFormat::RGBA8888);

        scheduler = new Scheduler();
        eventDispatcher = new EventDispatcher();
        eventDispatcher->setEnabled(true);
        textureCache = new TextureCache(scheduler);
        // Work handed to the task pool comes back through this scheduler.
        AsyncTaskPool::installScheduler(scheduler);
        // The view hands its touches and keys to this dispatcher, one design point a pixel.
        view()->setEventDispatcher(eventDispatcher);
        view()->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::UNKNOWN);

        WindowMetrics metrics;
        metrics.sizeInPoints = Size(kWidth, kHeight);
        WindowMetrics::publish(metrics);

        renderer = std::make_unique<Renderer>();
        renderer->initGLView();
        renderer->setClearColor(Color4F(0, 0, 0, 1));
        renderer->setDepthTest(false);
        Renderer::setWindowRenderer(renderer.get());
        GLStateCache::blendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        loadPixelProjection();
    }

    void TearDown() override
    {
        // A Director made on the way (by code that asks the frame layer for something) would have
        // put its own renderer and services in place of these.
        EXPECT_EQ(Renderer::getWindowRenderer(), renderer.get())
            << "the test started the frame layer";
        // The shared view outlives the test: its live touches end, heard by no listener of the
        // test's, and it hands its input to no one.
        eventDispatcher->removeAllEventListeners();
        view()->cancelAllTouches();
        view()->setEventDispatcher(nullptr);
        PoolManager::getInstance()->getCurrentPool()->clear();
        renderer.reset();
        releaseSharedPrograms();
        Renderer::setWindowRenderer(_savedWindowRenderer);
        WindowMetrics::publish(_savedMetrics);
        Texture2D::setDefaultAlphaPixelFormat(_savedPixelFormat);
        // The pool's workers report to the scheduler: they end first.
        AsyncTaskPool::destoryInstance();
        AsyncTaskPool::installScheduler(nullptr);
        textureCache->release();
        eventDispatcher->release();
        scheduler->unscheduleAll();
        scheduler->release();
        FileUtils::destroyInstance();
        GLStateCache::invalidateStateCache();
        FrameClock::setManual(false);
    }

    // Steps `frames` frames of `delta` seconds on the frame clock, as the frame loop does: each
    // runs the scheduler, clears the window, draws what the frame queues and shows it, then lets
    // the frame's autoreleased objects go. The first frame after startFrames() updates by zero.
    void stepFrames(int frames, double delta = 1.0 / 60)
    {
        FrameClock::setManual(true);
        for (int i = 0; i < frames; ++i)
        {
            FrameClock::advance(delta);
            const float elapsed = _nextDeltaZero ? 0.0f : static_cast<float>(delta);
            _nextDeltaZero = false;
            scheduler->update(elapsed);
            renderer->clear();
            queueFrame(elapsed);
            renderer->render();
            ++_totalFrames;
            view()->swapBuffers();
            PoolManager::getInstance()->getCurrentPool()->clear();
        }
    }

    // The window's pass: one unit per pixel, origin at the bottom left. Invalidating the state
    // cache resets the matrix stacks, and this loads it again.
    void loadPixelProjection()
    {
        FrameState window;
        Mat4::createOrthographicOffCenter(0, kWidth, 0, kHeight, -1024, 1024,
                                          &window.viewProjection);
        window.winSize = Size(kWidth, kHeight);
        renderer->setFrameState(window);
    }

    unsigned int totalFrames() const { return _totalFrames; }
    Size winSize() const { return WindowMetrics::ofWindow().sizeInPoints; }

    // What the window reports as its content scale, for textures and fonts.
    void setContentScaleFactor(float scale)
    {
        WindowMetrics metrics = WindowMetrics::ofWindow();
        metrics.contentScale = scale;
        WindowMetrics::publish(metrics);
    }

    // Clears the framebuffer to opaque black.
    void clearToBlack()
    {
        gl::ClearColor(0, 0, 0, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // The next stepped frame updates by zero, as the first frame of a started loop does.
    void startFrames() { _nextDeltaZero = true; }

    // Queues what a stepped frame draws, between its clear and its render: nothing here.
    virtual void queueFrame(float /*elapsed*/) {}

    std::unique_ptr<Renderer> renderer;
    Scheduler* scheduler = nullptr;
    EventDispatcher* eventDispatcher = nullptr;
    TextureCache* textureCache = nullptr;

private:
    Renderer* _savedWindowRenderer = nullptr;
    WindowMetrics _savedMetrics;
    Texture2D::PixelFormat _savedPixelFormat = Texture2D::PixelFormat::AUTO;
    unsigned int _totalFrames = 0;
    bool _nextDeltaZero = false;
};

} // namespace kite::test
