// The transitions that draw a scene through a grid effect on a proxy NodeGrid.
#include "kite/actions/CallFunc.h"
#include "kite/actions/EaseInOut.h"
#include "kite/actions/FadeOutBLTiles.h"
#include "kite/actions/FadeOutDownTiles.h"
#include "kite/actions/FadeOutTRTiles.h"
#include "kite/actions/FadeOutUpTiles.h"
#include "kite/actions/PageTurn3D.h"
#include "kite/actions/ReverseTime.h"
#include "kite/actions/Sequence.h"
#include "kite/actions/Show.h"
#include "kite/actions/SplitCols.h"
#include "kite/actions/SplitRows.h"
#include "kite/actions/StopGrid.h"
#include "kite/actions/TransitionFadeBL.h"
#include "kite/actions/TransitionFadeDown.h"
#include "kite/actions/TransitionFadeUp.h"
#include "kite/actions/TransitionPageTurn.h"
#include "kite/actions/TransitionSplitRows.h"
#include "kite/actions/TransitionTurnOffTiles.h"
#include "kite/actions/TurnOffTiles.h"
#include "kite/platform/WindowMetrics.h"
#include "kite/scene/NodeGrid.h"

namespace kite {

namespace {

constexpr int kSplitStrips = 3;

// Twelve tiles high and as many across as keeps them about square in the window.
Size tileGridSize(const Size& win)
{
    constexpr float rows = 12;
    return Size(static_cast<float>(static_cast<int>(win.width / win.height * rows)), rows);
}

// The effect, then the end of the transition, then the grid switched off: until the swap on a
// later frame the proxy draws its scene undistorted.
Sequence* effectThenFinish(FiniteTimeAction* effect, TransitionScene* transition)
{
    return Sequence::create(effect, CallFunc::create([transition] { transition->finish(); }),
                            StopGrid::create());
}

// The scene drawn through the proxy, which runs the effect and then ends the transition.
void runThroughProxy(TransitionProxy& proxy, Scene* scene, FiniteTimeAction* effect,
                     TransitionScene* transition)
{
    proxy.setTarget(scene);
    proxy.enter();
    proxy.runAction(effectThenFinish(effect, transition));
}

} // namespace

// ---- turning tiles off ---------------------------------------------------------------------

TransitionTurnOffTiles* TransitionTurnOffTiles::create(float duration, Scene* scene)
{
    return initialised(new TransitionTurnOffTiles(), duration, scene);
}

void TransitionTurnOffTiles::orderScenes()
{
    _isInSceneOnTop = false;
}

ActionInterval* TransitionTurnOffTiles::easeActionWithAction(ActionInterval* action)
{
    return action;
}

void TransitionTurnOffTiles::onEnter()
{
    TransitionScene::onEnter();
    auto* effect =
        TurnOffTiles::create(_duration, tileGridSize(WindowMetrics::ofWindow().sizeInPoints));
    runThroughProxy(_outSceneProxy, _outScene, easeActionWithAction(effect), this);
}

void TransitionTurnOffTiles::onExit()
{
    _outSceneProxy.exit();
    TransitionScene::onExit();
}

void TransitionTurnOffTiles::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    Node::draw(renderer, transform, flags);
    visitInOrder(_inScene, _outSceneProxy.node(), renderer, transform, flags);
}

// ---- splitting into strips -----------------------------------------------------------------

TransitionSplitCols* TransitionSplitCols::create(float duration, Scene* scene)
{
    return initialised(new TransitionSplitCols(), duration, scene);
}

ActionInterval* TransitionSplitCols::action()
{
    return SplitCols::create(_duration / 2, kSplitStrips);
}

ActionInterval* TransitionSplitCols::easeActionWithAction(ActionInterval* action)
{
    return EaseInOut::create(action, 3.0f);
}

void TransitionSplitCols::onEnter()
{
    TransitionScene::onEnter();
    ActionInterval* split = action();
    // The same strips bring the in scene back along the path the out scene's left by.
    auto* retarget = CallFunc::create([this] { _gridProxy.setTarget(_inScene); });
    auto* both = Sequence::create(split, retarget, split ? split->reverse() : nullptr);
    runThroughProxy(_gridProxy, _outScene, easeActionWithAction(both), this);
}

void TransitionSplitCols::onExit()
{
    _gridProxy.exit();
    TransitionScene::onExit();
}

void TransitionSplitCols::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    Node::draw(renderer, transform, flags);
    _gridProxy.node()->visit(renderer, transform, flags);
}

TransitionSplitRows* TransitionSplitRows::create(float duration, Scene* scene)
{
    return initialised(new TransitionSplitRows(), duration, scene);
}

ActionInterval* TransitionSplitRows::action()
{
    return SplitRows::create(_duration / 2, kSplitStrips);
}

// ---- fading tiles away ---------------------------------------------------------------------

TransitionFadeTR* TransitionFadeTR::create(float duration, Scene* scene)
{
    return initialised(new TransitionFadeTR(), duration, scene);
}

void TransitionFadeTR::orderScenes()
{
    _isInSceneOnTop = false;
}

ActionInterval* TransitionFadeTR::actionWithSize(const Size& gridSize)
{
    return FadeOutTRTiles::create(_duration, gridSize);
}

ActionInterval* TransitionFadeTR::easeActionWithAction(ActionInterval* action)
{
    return action;
}

void TransitionFadeTR::onEnter()
{
    TransitionScene::onEnter();
    ActionInterval* effect = actionWithSize(tileGridSize(WindowMetrics::ofWindow().sizeInPoints));
    runThroughProxy(_outSceneProxy, _outScene, easeActionWithAction(effect), this);
}

void TransitionFadeTR::onExit()
{
    _outSceneProxy.exit();
    TransitionScene::onExit();
}

void TransitionFadeTR::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    Node::draw(renderer, transform, flags);
    visitInOrder(_inScene, _outSceneProxy.node(), renderer, transform, flags);
}

#define KITE_TILE_FADE_TRANSITION(Class, Effect)                                                   \
    Class* Class::create(float duration, Scene* scene)                                             \
    {                                                                                              \
        return initialised(new Class(), duration, scene);                                          \
    }                                                                                              \
    ActionInterval* Class::actionWithSize(const Size& gridSize)                                    \
    {                                                                                              \
        return Effect::create(_duration, gridSize);                                                \
    }

KITE_TILE_FADE_TRANSITION(TransitionFadeBL, FadeOutBLTiles)
KITE_TILE_FADE_TRANSITION(TransitionFadeUp, FadeOutUpTiles)
KITE_TILE_FADE_TRANSITION(TransitionFadeDown, FadeOutDownTiles)

// ---- turning a page ------------------------------------------------------------------------

TransitionPageTurn* TransitionPageTurn::create(float duration, Scene* scene, bool backwards)
{
    return initialised(new TransitionPageTurn(), duration, scene, backwards);
}

bool TransitionPageTurn::initWithDuration(float duration, Scene* scene, bool backwards)
{
    // Stored first: the draw order chosen during the initialisation reads it.
    _back = backwards;
    return TransitionScene::initWithDuration(duration, scene);
}

void TransitionPageTurn::orderScenes()
{
    _isInSceneOnTop = _back;
}

ActionInterval* TransitionPageTurn::actionWithSize(const Size& gridSize)
{
    ActionInterval* turn = PageTurn3D::create(_duration, gridSize);
    return _back && turn ? ReverseTime::create(turn) : turn;
}

void TransitionPageTurn::onEnter()
{
    TransitionScene::onEnter();
    _inSceneProxy.setTarget(_inScene);
    _outSceneProxy.setTarget(_outScene);
    _inSceneProxy.enter();
    _outSceneProxy.enter();

    const Size& win = WindowMetrics::ofWindow().sizeInPoints;
    ActionInterval* turn = actionWithSize(win.width > win.height ? Size(16, 12) : Size(12, 16));
    if (!_back)
    {
        _outSceneProxy.runAction(effectThenFinish(turn, this));
        return;
    }
    // Shown by the first step of its own sequence, so it is never drawn before its grid exists.
    _inSceneProxy.node()->setVisible(false);
    _inSceneProxy.runAction(Sequence::create(Show::create(), effectThenFinish(turn, this)));
}

void TransitionPageTurn::onExit()
{
    _outSceneProxy.exit();
    _inSceneProxy.exit();
    TransitionScene::onExit();
}

void TransitionPageTurn::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    Node::draw(renderer, transform, flags);
    visitInOrder(_inSceneProxy.node(), _outSceneProxy.node(), renderer, transform, flags);
}

} // namespace kite
