#pragma once

#include "kite/events/EventDispatcher.h"
#include "kite/physics/PhysicsWorld.h"
#include "kite/platform/WindowMetrics.h"
#include "kite/platform/GLViewHolder.h"
#include "kite/runtime/FrameLoop.h"
#include "kite/runtime/PointerLocation.h"
#include "kite/scene/ActionManager.h"
#include "kite/scene/AnimationCache.h"
#include "kite/scene/DrawPrimitives.h"
#include "kite/scene/NodeServices.h"
#include "kite/scene/ProjectionRestorer.h"
#include "kite/scene/SceneSwitch.h"
#include "kite/scene/Scene.h"
#include "kite/scene/SpriteFrameCache.h"
#include "kite/scene/vector/NVGNode.h"
#include "tests/support/RenderWithoutDirector.h"

#include <climits>
#include <optional>

namespace kite::test {

// The services nodes are made with (scheduler, action manager, event dispatcher, texture cache) and
// a renderer on the shared headless view, with no Director: what a scene test needs and nothing of
// the frame layer. runWithScene() and stepFrames() run a scene as the frame loop runs it: the scene
// enters in the first frame after, which updates by zero, and each frame draws it through its
// cameras. Nodes that call up to the frame loop (for the GL view, the window, a scene switch) reach
// this window's loop, which answers for the 2D window only. Touches convert from the view to the
// window's points (y up) and listeners in the scene graph are ordered in the running scene, as the
// frame layer would have it. Whatever services and
// hooks were installed before are put back after, and the scene layer's caches (frames, animations,
// the shared drawing programs) are emptied, as a Director's end empties them.
class SceneWithoutDirector : public RenderWithoutDirector
{
protected:
    void SetUp() override
    {
        RenderWithoutDirector::SetUp();
        if (const NodeServices* installed = NodeServices::peek())
            _savedServices = *installed;
        actionManager = new ActionManager();
        scheduler->scheduleUpdate(actionManager, INT_MIN, false);
        NodeServices services;
        services.scheduler = scheduler;
        services.actionManager = actionManager;
        services.eventDispatcher = eventDispatcher;
        services.textureCache = textureCache;
        services.sceneSwitch = &_loop;
        services.glViewHolder = &_loop;
        services.projectionRestorer = &_loop;
        NodeServices::install(services);
        _savedConversion = PointerLocation::installedConversion();
        _savedRunningScene = EventDispatcher::installedRunningScene();
        PointerLocation::installConversion(&viewToWindow);
        EventDispatcher::installRunningScene(&stagedScene);
        staged() = this;
    }

    void TearDown() override
    {
        if (_runningScene)
        {
            _runningScene->onExit();
            _runningScene->cleanup();
            _runningScene->release();
            _runningScene = nullptr;
        }
        if (_nextScene)
        {
            _nextScene->release();
            _nextScene = nullptr;
        }
        AnimationCache::destroyInstance();
        SpriteFrameCache::destroyInstance();
        DrawPrimitives::free();
        extension::NVGNode::purgeSharedContext();
        staged() = nullptr;
        PointerLocation::installConversion(_savedConversion);
        EventDispatcher::installRunningScene(_savedRunningScene);
        // A node left running an action and the manager hold each other.
        actionManager->removeAllActions();
        RenderWithoutDirector::TearDown();
        if (_savedServices)
            NodeServices::install(*_savedServices);
        else
            NodeServices::clear();
        actionManager->release();
    }

    // The scene the next stepped frame enters and draws from then on, in place of the one running.
    void runWithScene(Scene* scene)
    {
        replaceScene(scene);
        startFrames();
    }

    // The scene the next stepped frame enters, in place of the one running, as runWithScene() but
    // without the zero update a start gives.
    void replaceScene(Scene* scene)
    {
        scene->retain();
        if (_nextScene)
            _nextScene->release();
        _nextScene = scene;
    }

    Scene* runningScene() const { return _runningScene; }

    void queueFrame(float elapsed) override
    {
        if (_nextScene)
            enterNextScene();
        if (!_runningScene)
            return;
        PhysicsWorld* physicsWorld = _runningScene->getPhysicsWorld();
        if (physicsWorld && physicsWorld->isAutoStep())
            physicsWorld->update(elapsed, false);
        renderer->clearDrawStats();
        _runningScene->render(renderer.get());
    }

    ActionManager* actionManager = nullptr;

private:
    // The ways up nodes take to the frame loop: this fixture's view, running scene and 2D window
    // projection.
    class WindowLoop : public SceneSwitch, public GLViewHolder, public ProjectionRestorer
    {
    public:
        explicit WindowLoop(SceneWithoutDirector& fixture)
            : _fixture(fixture)
        {
        }

        GLView* getOpenGLView() const override { return _fixture.view(); }
        Scene* getRunningScene() const override { return _fixture._runningScene; }
        void replaceScene(Scene* scene) override { _fixture.replaceScene(scene); }
        bool isSendCleanupToScene() const override { return true; }
        void restoreWindowProjection() override
        {
            const Size& size = WindowMetrics::ofWindow().sizeInPoints;
            _fixture.view()->setViewPortInPoints(0, 0, size.width, size.height);
            _fixture.loadPixelProjection();
            _fixture.eventDispatcher->dispatchCustomEvent(FrameLoop::EVENT_PROJECTION_CHANGED);
        }

    private:
        SceneWithoutDirector& _fixture;
    };

private:
    static SceneWithoutDirector*& staged()
    {
        static SceneWithoutDirector* fixture = nullptr;
        return fixture;
    }

    static Scene* stagedScene() { return staged() ? staged()->_runningScene : nullptr; }

    // The window's 2D projection maps view points (y down) one to one onto its points (y up).
    static Vec2 viewToWindow(const Vec2& viewPoint)
    {
        return Vec2(viewPoint.x, WindowMetrics::ofWindow().sizeInPoints.height - viewPoint.y);
    }

    void enterNextScene()
    {
        if (_runningScene)
        {
            _runningScene->onExitTransitionDidStart();
            _runningScene->onExit();
            _runningScene->cleanup();
            _runningScene->release();
        }
        _runningScene = _nextScene;
        _nextScene = nullptr;
        _runningScene->onEnter();
        _runningScene->onEnterTransitionDidFinish();
    }

    WindowLoop _loop{*this};
    std::optional<NodeServices> _savedServices;
    PointerLocation::Conversion _savedConversion = nullptr;
    EventDispatcher::RunningScene _savedRunningScene = nullptr;
    Scene* _runningScene = nullptr;
    Scene* _nextScene = nullptr;
};

} // namespace kite::test
