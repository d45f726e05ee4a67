// The transitions that move, scale and turn the scenes with ordinary actions.
#include "kite/actions/CallFunc.h"
#include "kite/actions/DelayTime.h"
#include "kite/actions/EaseOut.h"
#include "kite/actions/JumpBy.h"
#include "kite/actions/MoveBy.h"
#include "kite/actions/MoveTo.h"
#include "kite/actions/RotateBy.h"
#include "kite/actions/ScaleBy.h"
#include "kite/actions/ScaleTo.h"
#include "kite/actions/Sequence.h"
#include "kite/actions/Spawn.h"
#include "kite/actions/TransitionJumpZoom.h"
#include "kite/actions/TransitionMoveInB.h"
#include "kite/actions/TransitionMoveInR.h"
#include "kite/actions/TransitionMoveInT.h"
#include "kite/actions/TransitionRotoZoom.h"
#include "kite/actions/TransitionShrinkGrow.h"
#include "kite/actions/TransitionSlideInB.h"
#include "kite/actions/TransitionSlideInR.h"
#include "kite/actions/TransitionSlideInT.h"
#include "kite/platform/WindowMetrics.h"

namespace kite {

namespace {

const Vec2 kCentre(0.5f, 0.5f);
// How much the sliding scenes overlap, so that no seam shows between them.
constexpr float kSlideOverlap = 0.5f;

// The easing all moving transitions share: fast at first, slowing down as it arrives.
ActionInterval* easeOut(ActionInterval* action)
{
    return EaseOut::create(action, 2.0f);
}

} // namespace

// ---- zooms ---------------------------------------------------------------------------------

TransitionRotoZoom* TransitionRotoZoom::create(float duration, Scene* scene)
{
    return initialised(new TransitionRotoZoom(), duration, scene);
}

void TransitionRotoZoom::onEnter()
{
    TransitionScene::onEnter();
    _inScene->setScale(0.001f);
    _outScene->setScale(1.0f);
    _inScene->setAnchorPoint(kCentre);
    _outScene->setAnchorPoint(kCentre);

    const float half = _duration / 2;
    auto* zoom = Sequence::create(
        Spawn::create(ScaleBy::create(half, 0.001f), RotateBy::create(half, 720.0f)),
        DelayTime::create(half));
    runOnScene(_outScene, zoom);
    runOnScene(_inScene, Sequence::create(zoom->reverse(), CallFunc::create([this] { finish(); })));
}

TransitionJumpZoom* TransitionJumpZoom::create(float duration, Scene* scene)
{
    return initialised(new TransitionJumpZoom(), duration, scene);
}

void TransitionJumpZoom::onEnter()
{
    TransitionScene::onEnter();
    const Size& win = WindowMetrics::ofWindow().sizeInPoints;
    _inScene->setScale(0.5f);
    _inScene->setPosition(win.width, 0);
    _inScene->setAnchorPoint(kCentre);
    _outScene->setAnchorPoint(kCentre);

    const float quarter = _duration / 4;
    // One jump serves both scenes: each start reads its own target's position, and the out scene
    // is done with it before the in scene starts it.
    auto* jump = JumpBy::create(quarter, Vec2(-win.width, 0), win.width / 4, 2);
    auto* scaleIn = ScaleTo::create(quarter, 1.0f);
    auto* scaleOut = ScaleTo::create(quarter, 0.5f);
    runOnScene(_outScene, Sequence::create(scaleOut, jump));
    runOnScene(_inScene,
               Sequence::create(DelayTime::create(_duration / 2), Sequence::create(jump, scaleIn),
                                CallFunc::create([this] { finish(); })));
}

// ---- moving in over the out scene ----------------------------------------------------------

TransitionMoveInL* TransitionMoveInL::create(float duration, Scene* scene)
{
    return initialised(new TransitionMoveInL(), duration, scene);
}

void TransitionMoveInL::onEnter()
{
    TransitionScene::onEnter();
    placeIncomingScene();
    runOnScene(_inScene, Sequence::create(easeActionWithAction(action()),
                                          CallFunc::create([this] { finish(); })));
}

ActionInterval* TransitionMoveInL::action()
{
    return MoveTo::create(_duration, Vec2::ZERO);
}

ActionInterval* TransitionMoveInL::easeActionWithAction(ActionInterval* action)
{
    return easeOut(action);
}

void TransitionMoveInL::placeIncomingScene()
{
    _inScene->setPosition(-WindowMetrics::ofWindow().sizeInPoints.width, 0);
}

#define KITE_TRANSITION_CREATE(Class)                                                              \
    Class* Class::create(float duration, Scene* scene)                                             \
    {                                                                                              \
        return initialised(new Class(), duration, scene);                                          \
    }

KITE_TRANSITION_CREATE(TransitionMoveInR)
KITE_TRANSITION_CREATE(TransitionMoveInT)
KITE_TRANSITION_CREATE(TransitionMoveInB)

void TransitionMoveInR::placeIncomingScene()
{
    _inScene->setPosition(WindowMetrics::ofWindow().sizeInPoints.width, 0);
}

void TransitionMoveInT::placeIncomingScene()
{
    _inScene->setPosition(0, WindowMetrics::ofWindow().sizeInPoints.height);
}

void TransitionMoveInB::placeIncomingScene()
{
    _inScene->setPosition(0, -WindowMetrics::ofWindow().sizeInPoints.height);
}

// ---- sliding in, pushing the out scene away -------------------------------------------------

TransitionSlideInL* TransitionSlideInL::create(float duration, Scene* scene)
{
    return initialised(new TransitionSlideInL(), duration, scene);
}

void TransitionSlideInL::onEnter()
{
    TransitionScene::onEnter();
    placeIncomingScene();
    ActionInterval* inMotion = action();
    ActionInterval* outMotion = action();
    runOnScene(_inScene, easeActionWithAction(inMotion));
    runOnScene(_outScene, Sequence::create(easeActionWithAction(outMotion),
                                           CallFunc::create([this] { finish(); })));
}

void TransitionSlideInL::orderScenes()
{
    _isInSceneOnTop = false;
}

ActionInterval* TransitionSlideInL::easeActionWithAction(ActionInterval* action)
{
    return easeOut(action);
}

ActionInterval* TransitionSlideInL::action()
{
    return MoveBy::create(_duration,
                          Vec2(WindowMetrics::ofWindow().sizeInPoints.width - kSlideOverlap, 0));
}

void TransitionSlideInL::placeIncomingScene()
{
    _inScene->setPosition(-(WindowMetrics::ofWindow().sizeInPoints.width - kSlideOverlap), 0);
}

KITE_TRANSITION_CREATE(TransitionSlideInR)
KITE_TRANSITION_CREATE(TransitionSlideInT)
KITE_TRANSITION_CREATE(TransitionSlideInB)

void TransitionSlideInR::orderScenes()
{
    _isInSceneOnTop = true;
}

ActionInterval* TransitionSlideInR::action()
{
    return MoveBy::create(_duration,
                          Vec2(-(WindowMetrics::ofWindow().sizeInPoints.width - kSlideOverlap), 0));
}

void TransitionSlideInR::placeIncomingScene()
{
    _inScene->setPosition(WindowMetrics::ofWindow().sizeInPoints.width - kSlideOverlap, 0);
}

void TransitionSlideInT::orderScenes()
{
    _isInSceneOnTop = false;
}

ActionInterval* TransitionSlideInT::action()
{
    return MoveBy::create(
        _duration, Vec2(0, -(WindowMetrics::ofWindow().sizeInPoints.height - kSlideOverlap)));
}

void TransitionSlideInT::placeIncomingScene()
{
    _inScene->setPosition(0, WindowMetrics::ofWindow().sizeInPoints.height - kSlideOverlap);
}

void TransitionSlideInB::orderScenes()
{
    _isInSceneOnTop = true;
}

ActionInterval* TransitionSlideInB::action()
{
    return MoveBy::create(_duration,
                          Vec2(0, WindowMetrics::ofWindow().sizeInPoints.height - kSlideOverlap));
}

void TransitionSlideInB::placeIncomingScene()
{
    _inScene->setPosition(0, -(WindowMetrics::ofWindow().sizeInPoints.height - kSlideOverlap));
}

// ---- shrinking and growing -----------------------------------------------------------------

TransitionShrinkGrow* TransitionShrinkGrow::create(float duration, Scene* scene)
{
    return initialised(new TransitionShrinkGrow(), duration, scene);
}

void TransitionShrinkGrow::onEnter()
{
    TransitionScene::onEnter();
    _inScene->setScale(0.001f);
    _outScene->setScale(1.0f);
    _inScene->setAnchorPoint(Vec2(2 / 3.0f, 0.5f));
    _outScene->setAnchorPoint(Vec2(1 / 3.0f, 0.5f));
    runOnScene(_inScene, easeActionWithAction(ScaleTo::create(_duration, 1.0f)));
    runOnScene(_outScene, Sequence::create(easeActionWithAction(ScaleTo::create(_duration, 0.01f)),
                                           CallFunc::create([this] { finish(); })));
}

ActionInterval* TransitionShrinkGrow::easeActionWithAction(ActionInterval* action)
{
    return easeOut(action);
}

} // namespace kite
