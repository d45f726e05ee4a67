#include "kite/frame/Director.h"

#include "kite/platform/WorkerThreads.h"

#include "kite/scene/ActionManager.h"
#include "kite/actions/TransitionScene.h"
#include "kite/physics/PhysicsWorld.h"
#include "kite/platform/GLView.h"
#include "kite/render/GLStateCache.h"
#include "kite/render/Renderer.h"
#include "kite/render/TextureCache.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/runtime/Color4F.h"
#include "kite/render/Configuration.h"
#include "kite/frame/Console.h"
#include "kite/runtime/StringUtils.h"
#include "kite/runtime/Log.h"
#include "kite/frame/DirectorServices.h"
#include "kite/frame/DisplayLinkDirector.h"
#include "kite/events/EventCustom.h"
#include "kite/events/EventDispatcher.h"
#include "kite/runtime/FrameClock.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/RefuseNull.h"
#include "kite/events/Scheduler.h"
#include "kite/runtime/ScriptEngineManager.h"
#include "kite/runtime/ScriptEngineProtocol.h"
#include "kite/scene/NodeServices.h"
#include "kite/platform/linux/AccelerometerDispatcher.h"
#include "kite/platform/linux/GCControllerConnectionEventHandler.h"
#include "kite/platform/linux/KTDirectorCaller.h"
#include "kite/events/AsyncTaskPool.h"
#include "kite/runtime/PointerLocation.h"
#include "kite/scene/Scene.h"
#include "kite/ui/ActivityIndicatorOverlay.h"
#include "kite/platform/WindowMetrics.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace kite {

namespace {

Director* s_sharedDirector = nullptr;

bool isTransition(Scene* scene)
{
    return scene && dynamic_cast<TransitionScene*>(scene) != nullptr;
}

bool refuseNullScene(Scene* scene, const char* operation)
{
    return refuseNull(scene, operation, "scene");
}

} // namespace

Director* Director::getInstance()
{
    if (!s_sharedDirector)
    {
        s_sharedDirector = new DisplayLinkDirector();
        s_sharedDirector->init();
    }
    return s_sharedDirector;
}

bool Director::exists()
{
    return s_sharedDirector != nullptr;
}

namespace {

// Code below the frame layer that is handed nothing (a node made before any Director) starts the
// frame layer through FrameLoop; installing the starter as the program loads keeps that first use
// making the Director, as a direct getInstance() did.
void startDirector()
{
    Director::getInstance();
}

// The Director's window size, statistics labels and GL defaults follow the design size. A view
// sized before any Director exists leaves that to setOpenGLView.
void followDesignResolution(GLView* view)
{
    if (Director::exists())
        Director::getInstance()->followDesignResolution(view->getDesignResolutionSize());
}

Vec2 convertToGL(const Vec2& viewPoint)
{
    return Director::getInstance()->convertToGL(viewPoint);
}

Scene* runningScene()
{
    return Director::exists() ? Director::getInstance()->getRunningScene() : nullptr;
}

bool installFrameLoop()
{
    FrameLoop::installStarter(&startDirector);
    PointerLocation::installConversion(&convertToGL);
    EventDispatcher::installRunningScene(&runningScene);
    GLView::installDesignResolutionListener(&followDesignResolution);
    return true;
}

const bool frameLoopInstalled = installFrameLoop();

// The native activity indicator's spinner, drawn over every frame while a game shows it; one, as
// the Director is.
ui::ActivityIndicatorOverlay& activityIndicator()
{
    static ui::ActivityIndicatorOverlay* overlay = new ui::ActivityIndicatorOverlay();
    return *overlay;
}

} // namespace

Director::Director() = default;

bool Director::init()
{
    // A second init would hand every node's scheduler, action manager and dispatcher a
    // replacement nobody uses, and lose the old ones.
    if (_scheduler)
    {
        log("Director: init: the Director is already initialised; nothing changes");
        return false;
    }
    setDefaultValues();
    _scenesStack.reserve(15);

    _console = new Console();
    _console->setDirector(this);
    registerLogSink(_console->getLogForwarder());
    publishConsoleReport();

    // First: the matrix stacks are the renderer's, and the Director's own forward to them.
    _renderer = new Renderer();
    Renderer::setWindowRenderer(_renderer);

    _scheduler = new Scheduler();
    _actionManager = new ActionManager();
    _scheduler->scheduleUpdate(_actionManager, INT_MIN, false);

    _eventDispatcher = new EventDispatcher();
    auto directorEvent = [this](const char* name) {
        auto* event = new EventCustom(name);
        event->setUserData(this);
        return event;
    };
    _eventAfterDraw = directorEvent(EVENT_AFTER_DRAW);
    _eventAfterVisit = directorEvent(EVENT_AFTER_VISIT);
    _eventAfterUpdate = directorEvent(EVENT_AFTER_UPDATE);
    _eventProjectionChanged = directorEvent(EVENT_PROJECTION_CHANGED);

    initTextureCache();
    initMatrixStack();
    publishFrameTime();
    publishWindowMetrics();
    return true;
}

void Director::setDefaultValues()
{
    Configuration* conf = Configuration::getInstance();

    double fps = conf->getValue("kite.fps", Value(60)).asDouble();
    _animationInterval = 1.0 / fps;
    _oldAnimationInterval = _animationInterval;

    _displayStats = conf->getValue("kite.display_fps", Value(false)).asBool();

    std::string projection = conf->getValue("kite.gl.projection", Value("3d")).asString();
    if (projection == "3d")
        _projection = ProjectionMode::THREE_D;
    else if (projection == "2d")
        _projection = ProjectionMode::TWO_D;
    else if (projection == "custom")
        _projection = ProjectionMode::CUSTOM;
    publishWindowMetrics();

    DirectorServices::applyTextureDefaults(*conf);
}

Director::~Director()
{
    // The select thread hands work to the scheduler: it ends before anything is released.
    if (_console)
    {
        _console->stop();
        unregisterLogSink(_console->getLogForwarder());
    }
    if (_openGLView)
        letViewGo();
    DirectorServices::releaseStatsLabels(this);
    if (_runningScene)
        _runningScene->release();
    if (_notificationNode)
        _notificationNode->release();
    // An ended thread holds the scheduler it handed its results back through until it is joined,
    // which its queued reaping would do at a next frame that never comes.
    WorkerThreads::joinEnded();
    if (_scheduler)
        _scheduler->release();
    if (_actionManager)
    {
        // A node still running an action holds the manager that holds the node: neither would go.
        _actionManager->removeAllActions();
        _actionManager->release();
    }

    delete _eventAfterUpdate;
    delete _eventAfterDraw;
    delete _eventAfterVisit;
    delete _eventProjectionChanged;
    delete _renderer;
    // Nothing below keeps services of a Director that is gone.
    NodeServices::clear();
    AsyncTaskPool::installScheduler(nullptr);
    AccelerometerDispatcher::shared().attach(nullptr, nullptr);
    GCControllerConnectionEventHandler::installScheduler(nullptr);
    KTDirectorCaller::setFrameLoop(nullptr);
    if (_console)
        _console->release();
    if (_eventDispatcher)
        _eventDispatcher->release();

    Configuration::destroyInstance();
    s_sharedDirector = nullptr;
}

// ---- frame ---------------------------------------------------------------------------------

void Director::calculateDeltaTime()
{
    double now = FrameClock::now();
    if (_nextDeltaTimeZero)
    {
        _deltaTime = 0;
        _nextDeltaTimeZero = false;
    }
    else
    {
        _deltaTime = static_cast<float>(now - _lastUpdate);
        if (_deltaTime < 0)
            _deltaTime = 0;
    }
    _lastUpdate = now;
}

void Director::drawScene()
{
    calculateDeltaTime();

    if (_openGLView)
        _openGLView->pollEvents();

    if (!_paused)
    {
        _scheduler->update(_deltaTime);
        _eventDispatcher->dispatchEvent(_eventAfterUpdate);
    }
    else
        _scheduler->runQueuedFunctions();

    _renderer->clear();

    if (_nextScene)
        setNextScene();

    pushMatrix(MatrixStackType::MODELVIEW);

    if (_runningScene)
    {
        PhysicsWorld* physicsWorld = _runningScene->getPhysicsWorld();
        if (physicsWorld && physicsWorld->isAutoStep())
            physicsWorld->update(_deltaTime, false);
        _renderer->clearDrawStats();
        _runningScene->render(_renderer);
        _eventDispatcher->dispatchEvent(_eventAfterVisit);
    }

    if (_notificationNode)
        _notificationNode->visit(_renderer, Mat4::IDENTITY, 0);
    activityIndicator().draw(_renderer, _winSizeInPoints, _deltaTime);

    if (_displayStats)
        DirectorServices::showStats(this);

    _renderer->render();
    _eventDispatcher->dispatchEvent(_eventAfterDraw);

    popMatrix(MatrixStackType::MODELVIEW);

    _totalFrames++;
    publishFrameTime();

    if (_openGLView)
        _openGLView->swapBuffers();

    if (_displayStats)
        DirectorServices::calculateMPF(this);

    if (_console->isListening())
        publishConsoleReport();
}

// The console's select thread answers its report commands from this copy, never from the
// Director's own fields, which only the main thread touches.
void Director::publishConsoleReport()
{
    Console::Report report;
    report.displayStats = _displayStats;
    report.projection = _projection == ProjectionMode::TWO_D     ? "2d"
                        : _projection == ProjectionMode::THREE_D ? "3d"
                        : _projection == ProjectionMode::CUSTOM  ? "custom"
                                                                 : "unknown";
    if (_openGLView)
    {
        const Size points = getWinSize();
        const Size pixels = getWinSizeInPixels();
        const Size design = _openGLView->getDesignResolutionSize();
        const Rect visible = _openGLView->getVisibleRect();
        report.resolution = StringUtils::format(
            "Window Size:\n\t%d x %d (points)\n\t%d x %d (pixels)\n\t%d x %d (design "
            "resolution)\nResolution Policy: %d\nVisible Rect:\n\torigin: %d x %d\n\tsize: %d x "
            "%d\n",
            static_cast<int>(points.width), static_cast<int>(points.height),
            static_cast<int>(pixels.width), static_cast<int>(pixels.height),
            static_cast<int>(design.width), static_cast<int>(design.height),
            static_cast<int>(_openGLView->getResolutionPolicy()),
            static_cast<int>(visible.origin.x), static_cast<int>(visible.origin.y),
            static_cast<int>(visible.size.width), static_cast<int>(visible.size.height));
    }
    _console->publishReport(report);
}

void Director::pause()
{
    if (_paused)
        return;
    _oldAnimationInterval = _animationInterval;
    // Four frames per second while paused.
    setAnimationInterval(1 / 4.0);
    _paused = true;
}

void Director::resume()
{
    if (!_paused)
        return;
    setAnimationInterval(_oldAnimationInterval);
    _paused = false;
    _deltaTime = 0;
    setNextDeltaTimeZero(true);
}

// ---- scenes --------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene)
{
    if (refuseNullScene(scene, "Director::runWithScene"))
        return;
    pushScene(scene);
    startAnimation();
}

void Director::pushScene(Scene* scene)
{
    if (refuseNullScene(scene, "Director::pushScene"))
        return;
    _sendCleanupToScene = false;
    _scenesStack.pushBack(scene);
    _nextScene = scene;
}

void Director::replaceScene(Scene* scene)
{
    if (refuseNullScene(scene, "Director::replaceScene"))
        return;
    if (!_runningScene)
    {
        // It works, yet a game that meant to start here reads better with runWithScene.
        log("Director::replaceScene: no scene is running yet, so this scene runs as the first "
            "(runWithScene starts a game)");
        runWithScene(scene);
        return;
    }
    if (scene == _nextScene)
        return;
    if (_nextScene)
    {
        if (_nextScene->isRunning())
            _nextScene->onExit();
        _nextScene->cleanup();
        _nextScene = nullptr;
    }
    _sendCleanupToScene = true;
    _scenesStack.replace(_scenesStack.size() - 1, scene);
    _nextScene = scene;
}

void Director::popScene()
{
    if (_scenesStack.empty())
        return;
    _scenesStack.popBack();
    if (_scenesStack.empty())
    {
        end();
    }
    else
    {
        _sendCleanupToScene = true;
        _nextScene = _scenesStack.back();
    }
}

void Director::popToRootScene()
{
    popToSceneStackLevel(1);
}

void Director::popToSceneStackLevel(int level)
{
    if (level == 0)
    {
        end();
        return;
    }
    ssize_t count = _scenesStack.size();
    if (level < 0 || level >= count)
        return;

    if (_scenesStack.back() == _runningScene)
    {
        _scenesStack.popBack();
        --count;
    }
    while (count > level)
    {
        Scene* current = _scenesStack.back();
        if (current->isRunning())
            current->onExit();
        current->cleanup();
        _scenesStack.popBack();
        --count;
    }
    _nextScene = _scenesStack.back();
    _sendCleanupToScene = true;
}

void Director::setNextScene()
{
    auto* leavingTransition = dynamic_cast<TransitionScene*>(_runningScene);
    bool newIsTransition = isTransition(_nextScene);
    // Only the transition's own in scene has had its enter calls from it; any other scene that
    // cuts a transition short is entered here like after a plain scene.
    bool enterIncoming = !leavingTransition || !leavingTransition->handsOverTo(_nextScene);
    if (leavingTransition)
        leavingTransition->setSceneTakingOver(_nextScene);

    // A transition scene makes the exit and enter calls of the scenes it joins itself.
    if (!newIsTransition && _runningScene)
    {
        _runningScene->onExitTransitionDidStart();
        _runningScene->onExit();
        if (_sendCleanupToScene)
            _runningScene->cleanup();
    }
    if (_runningScene)
        _runningScene->release();
    _runningScene = _nextScene;
    _nextScene->retain();
    _nextScene = nullptr;

    if (enterIncoming && _runningScene)
    {
        _runningScene->onEnter();
        _runningScene->onEnterTransitionDidFinish();
    }
}

namespace {

std::vector<Director::ResetHook>& resetHooks()
{
    static std::vector<Director::ResetHook> hooks;
    return hooks;
}

} // namespace

// ---- life cycle ----------------------------------------------------------------------------

void Director::reset()
{
    _scheduler->unscheduleAll();
    if (_eventDispatcher)
        _eventDispatcher->removeAllEventListeners();

    if (_runningScene)
    {
        _runningScene->onExit();
        _runningScene->cleanup();
        _runningScene->release();
    }
    _runningScene = nullptr;
    _nextScene = nullptr;
    _scenesStack.clear();

    stopAnimation();
    // What the old scenes queued never draws: the objects kept for it are given back now, not
    // at a frame that may never come.
    _renderer->clean();
    DirectorServices::releaseStatsLabels(this);
    activityIndicator().drop();
    DirectorServices::purgeSharedCaches();
    destroyTextureCache();
    for (ResetHook hook : resetHooks())
        hook();
}

void Director::addResetHook(ResetHook hook)
{
    std::vector<ResetHook>& hooks = resetHooks();
    if (hook != nullptr && std::find(hooks.begin(), hooks.end(), hook) == hooks.end())
        hooks.push_back(hook);
}

void Director::purgeDirector()
{
    // The select thread calls into this Director: it ends before any of it is torn down, and
    // before the destructors start rewriting the object's virtual table.
    if (_console)
        _console->stop();
    reset();
    if (_openGLView)
    {
        // Ending the view still hands its last touches to this Director's dispatcher.
        GLView* view = _openGLView;
        view->retain();
        view->end();
        _openGLView = nullptr;
        view->setEventDispatcher(nullptr);
        view->release();
    }
    release();
}

void Director::restartDirector()
{
    reset();
    initTextureCache();
    _scheduler->scheduleUpdate(_actionManager, INT_MIN, false);
    PoolManager::getInstance()->getCurrentPool()->clear();
    // Restarting needs no script code of its own; the engine is told so scripts may react.
    if (ScriptEngineProtocol* engine = ScriptEngineManager::getInstalledEngine())
    {
        ScriptEngineEvent event{ScriptEventKind::RESTART, nullptr};
        engine->sendEvent(&event);
    }
}

// ---- owned objects -------------------------------------------------------------------------

void Director::setScheduler(Scheduler* scheduler)
{
    if (refuseNull(scheduler, "Director::setScheduler", "scheduler"))
        return;
    assignRetained(_scheduler, scheduler);
    publishServices();
}

void Director::setActionManager(ActionManager* actionManager)
{
    if (refuseNull(actionManager, "Director::setActionManager", "action manager"))
        return;
    assignRetained(_actionManager, actionManager);
    publishServices();
}

void Director::setEventDispatcher(EventDispatcher* dispatcher)
{
    if (refuseNull(dispatcher, "Director::setEventDispatcher", "event dispatcher"))
        return;
    assignRetained(_eventDispatcher, dispatcher);
    publishServices();
    if (_openGLView)
        _openGLView->setEventDispatcher(_eventDispatcher);
}

void Director::letViewGo()
{
    _openGLView->setEventDispatcher(nullptr);
}

void Director::setNotificationNode(Node* node)
{
    assignRetained(_notificationNode, node);
}

void Director::initTextureCache()
{
    _textureCache = new TextureCache(_scheduler);
    publishServices();
}

void Director::destroyTextureCache()
{
    if (_textureCache)
    {
        _textureCache->waitForQuit();
        _textureCache->release();
        _textureCache = nullptr;
    }
    publishServices();
}

void Director::publishServices()
{
    NodeServices services;
    services.scheduler = _scheduler;
    services.actionManager = _actionManager;
    services.eventDispatcher = _eventDispatcher;
    services.textureCache = _textureCache;
    services.sceneSwitch = this;
    services.glViewHolder = this;
    services.projectionRestorer = this;
    NodeServices::install(services);
    AsyncTaskPool::installScheduler(_scheduler);
    AccelerometerDispatcher::shared().attach(_scheduler, _eventDispatcher);
    GCControllerConnectionEventHandler::installScheduler(_scheduler);
    KTDirectorCaller::setFrameLoop(this);
}

WindowMetrics Director::windowMetrics() const
{
    WindowMetrics metrics;
    metrics.sizeInPoints = _winSizeInPoints;
    metrics.contentScale = _contentScaleFactor;
    metrics.projection = _projection;
    return metrics;
}

void Director::publishWindowMetrics()
{
    WindowMetrics::publish(windowMetrics());
    if (_renderer)
    {
        _renderer->setWindowProjection(_projection == ProjectionMode::CUSTOM
                                           ? std::nullopt
                                           : std::optional<Mat4>(projectionFor(_projection)));
    }
}

void Director::publishFrameTime()
{
    if (_renderer)
        _renderer->setTime(
            static_cast<float>(static_cast<double>(_totalFrames) * _animationInterval));
}

} // namespace kite
