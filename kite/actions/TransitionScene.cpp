#include "kite/actions/TransitionScene.h"

#include "kite/scene/Action.h"
#include "kite/events/EventDispatcher.h"
#include "kite/scene/SceneSwitch.h"
#include "kite/runtime/Log.h"

namespace kite {

namespace {

// Marks the actions a transition runs on its scenes.
constexpr int kTransitionActionTag = 0x7A4E5171;

} // namespace

TransitionScene* TransitionScene::create(float duration, Scene* scene)
{
    return initialised(new TransitionScene(), duration, scene);
}

TransitionScene::~TransitionScene()
{
    assignRetained<Scene>(_inScene, nullptr);
    assignRetained<Scene>(_outScene, nullptr);
}

bool TransitionScene::initWithDuration(float duration, Scene* scene)
{
    Scene* running = _sceneSwitch->getRunningScene();
    if (!scene)
    {
        log("TransitionScene: a transition needs the scene it leads to; null is refused");
        return false;
    }
    if (scene == running)
    {
        log("TransitionScene: the running scene cannot be the scene a transition leads to");
        return false;
    }
    if (dynamic_cast<TransitionScene*>(running))
    {
        log("TransitionScene: a transition cannot start while another one runs");
        return false;
    }
    if (!Scene::init())
        return false;

    _duration = duration;
    assignRetained(_inScene, scene);
    assignRetained(_outScene, running ? running : Scene::create());
    orderScenes();
    return true;
}

void TransitionScene::orderScenes()
{
    _isInSceneOnTop = true;
}

void TransitionScene::onEnter()
{
    Scene::onEnter();
    _isSendCleanupToScene = _sceneSwitch->isSendCleanupToScene();
    _eventDispatcher->setEnabled(false);
    _outScene->onExitTransitionDidStart();
    _inScene->onEnter();
}

void TransitionScene::onExit()
{
    Scene::onExit();
    _eventDispatcher->setEnabled(true);
    // Whichever scene goes on is not left where the animation took it, also when the transition
    // is cut short before its finish.
    stopSceneActions();
    putToRest(_inScene, true);
    putToRest(_outScene, true);
    if (_outScene->isRunning())
        _outScene->onExit();
    if (handsOverNormally())
    {
        _inScene->onEnterTransitionDidFinish();
        return;
    }
    // Cut short: the in scene leaves with the transition instead of carrying on.
    if (_inScene->isRunning())
    {
        _inScene->onExitTransitionDidStart();
        _inScene->onExit();
    }
}

void TransitionScene::cleanup()
{
    Scene::cleanup();
    // A pushed-over out scene still waits on the stack, and the scene taking over goes on.
    if (_isSendCleanupToScene && _outScene != _sceneTakingOver)
        _outScene->cleanup();
    // Cut short (this runs only when the switch cleans up), the in scene goes with the transition.
    if (!handsOverNormally() && _inScene != _sceneTakingOver)
        _inScene->cleanup();
}

void TransitionScene::runOnScene(Scene* scene, Action* action)
{
    if (!action)
        return;
    action->setTag(kTransitionActionTag);
    scene->runAction(action);
}

void TransitionScene::stopSceneActions()
{
    _inScene->stopAllActionsByTag(kTransitionActionTag);
    _outScene->stopAllActionsByTag(kTransitionActionTag);
}

void TransitionScene::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    Scene::draw(renderer, transform, flags);
    visitInOrder(_inScene, _outScene, renderer, transform, flags);
}

void TransitionScene::visitInOrder(Node* inPart, Node* outPart, Renderer* renderer,
                                   const Mat4& transform, uint32_t flags)
{
    Node* first = _isInSceneOnTop ? outPart : inPart;
    Node* second = _isInSceneOnTop ? inPart : outPart;
    first->visit(renderer, transform, flags);
    second->visit(renderer, transform, flags);
}

void TransitionScene::putToRest(Node* scene, bool visible)
{
    scene->setVisible(visible);
    scene->setPosition(Vec2::ZERO);
    scene->setScale(1.0f);
    scene->setRotation(0.0f);
    scene->setAdditionalTransform(nullptr);
}

void TransitionScene::finish()
{
    putToRest(_inScene, true);
    putToRest(_outScene, false);
    schedule(static_cast<SchedulerSelector>(&TransitionScene::swapScenes), 0.0f);
}

void TransitionScene::swapScenes(float)
{
    unschedule(static_cast<SchedulerSelector>(&TransitionScene::swapScenes));
    _isSendCleanupToScene = _sceneSwitch->isSendCleanupToScene();
    _sceneSwitch->replaceScene(_inScene);
    _outScene->setVisible(true);
}

void TransitionScene::hideOutShowIn()
{
    _inScene->setVisible(true);
    _outScene->setVisible(false);
}

} // namespace kite
