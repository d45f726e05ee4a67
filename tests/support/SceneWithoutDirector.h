#pragma once

#include "kite/platform/WindowMetrics.h"
#include "kite/render/FrameState.h"
#include "kite/render/Renderer.h"
#include "kite/render/TextureCache.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/events/EventDispatcher.h"
#include "kite/runtime/Mat4.h"
#include "kite/runtime/PoolManager.h"
#include "kite/events/Scheduler.h"
#include "kite/scene/ActionManager.h"
#include "kite/scene/NodeServices.h"
#include "tests/support/HeadlessGL.h"

#include <climits>
#include <memory>
#include <optional>

namespace kite::test {

// A renderer and the services nodes are made with, on the shared headless view (64 x 48, one point
// a pixel, origin bottom left), with no Director: what a render or scene test needs and nothing of
// the frame layer. The window's pass draws under a pixel projection. Whatever services, window
// renderer and window metrics were installed before are put back after, and the programs built
// on the shared context are dropped.
class SceneWithoutDirector : public HeadlessGLTest
{
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    void SetUp() override
    {
        HeadlessGLTest::SetUp();
        if (const NodeServices* installed = NodeServices::peek())
            _savedServices = *installed;
        _savedWindowRenderer = Renderer::getWindowRenderer();
        _savedMetrics = WindowMetrics::ofWindow();

        scheduler = new Scheduler();
        actionManager = new ActionManager();
        scheduler->scheduleUpdate(actionManager, INT_MIN, false);
        eventDispatcher = new EventDispatcher();
        eventDispatcher->setEnabled(true);
        textureCache = new TextureCache(scheduler);
        NodeServices services;
        services.scheduler = scheduler;
        services.actionManager = actionManager;
        services.eventDispatcher = eventDispatcher;
        services.textureCache = textureCache;
        NodeServices::install(services);

        WindowMetrics metrics;
        metrics.sizeInPoints = Size(kWidth, kHeight);
        WindowMetrics::publish(metrics);

        renderer = std::make_unique<Renderer>();
        renderer->initGLView();
        Renderer::setWindowRenderer(renderer.get());
        FrameState window;
        Mat4::createOrthographicOffCenter(0, kWidth, 0, kHeight, -1024, 1024,
                                          &window.viewProjection);
        window.winSize = Size(kWidth, kHeight);
        renderer->setFrameState(window);
    }

    void TearDown() override
    {
        PoolManager::getInstance()->getCurrentPool()->clear();
        renderer.reset();
        releaseSharedPrograms();
        Renderer::setWindowRenderer(_savedWindowRenderer);
        WindowMetrics::publish(_savedMetrics);
        if (_savedServices)
            NodeServices::install(*_savedServices);
        else
            NodeServices::clear();
        textureCache->release();
        eventDispatcher->release();
        scheduler->unscheduleAll();
        // A node left running an action and the manager hold each other.
        actionManager->removeAllActions();
        actionManager->release();
        scheduler->release();
    }

    // Clears the framebuffer to opaque black and renders what was added since.
    void clearToBlack()
    {
        gl::ClearColor(0, 0, 0, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    std::unique_ptr<Renderer> renderer;
    Scheduler* scheduler = nullptr;
    ActionManager* actionManager = nullptr;
    EventDispatcher* eventDispatcher = nullptr;
    TextureCache* textureCache = nullptr;

private:
    std::optional<NodeServices> _savedServices;
    Renderer* _savedWindowRenderer = nullptr;
    WindowMetrics _savedMetrics;
};

} // namespace kite::test
