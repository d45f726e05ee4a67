// The transitions that turn the scenes about an axis with the orbit camera.
#include "kite/actions/CallFunc.h"
#include "kite/actions/DelayTime.h"
#include "kite/actions/Hide.h"
#include "kite/actions/OrbitCamera.h"
#include "kite/actions/ScaleTo.h"
#include "kite/actions/Sequence.h"
#include "kite/actions/Show.h"
#include "kite/actions/Spawn.h"
#include "kite/actions/TransitionFlipAngular.h"
#include "kite/actions/TransitionFlipX.h"
#include "kite/actions/TransitionFlipY.h"
#include "kite/actions/TransitionZoomFlipAngular.h"
#include "kite/actions/TransitionZoomFlipX.h"
#include "kite/actions/TransitionZoomFlipY.h"

namespace kite {

void TransitionSceneOriented::startFlip(const FlipTurn& turn, FlipStyle style)
{
    TransitionScene::onEnter();
    _inScene->setVisible(false);

    const bool forward = _orientation == turn.turnsForward;
    const float deltaAngleZ = forward ? 90.0f : -90.0f;
    const float inAngleZ = forward ? 270.0f : 90.0f;
    const float half = _duration / 2;
    auto* inOrbit = OrbitCamera::create(half, 1, 0, inAngleZ, deltaAngleZ, turn.inAngleX, 0);
    auto* outOrbit = OrbitCamera::create(half, 1, 0, 0, deltaAngleZ, turn.outAngleX, 0);
    auto* finishing = CallFunc::create([this] { finish(); });

    if (style == FlipStyle::PLAIN)
    {
        runOnScene(_inScene,
                   Sequence::create(DelayTime::create(half), Show::create(), inOrbit, finishing));
        runOnScene(_outScene, Sequence::create(outOrbit, Hide::create(), DelayTime::create(half)));
        return;
    }

    Vector<FiniteTimeAction*> inSteps;
    inSteps.pushBack(DelayTime::create(half));
    inSteps.pushBack(Spawn::create(inOrbit, ScaleTo::create(half, 1.0f), Show::create()));
    if (style == FlipStyle::ZOOM_SHOWN_AT_END)
        inSteps.pushBack(Show::create());
    inSteps.pushBack(finishing);
    auto* outSteps = Sequence::create(Spawn::create(outOrbit, ScaleTo::create(half, 0.5f)),
                                      Hide::create(), DelayTime::create(half));
    _inScene->setScale(0.5f);
    runOnScene(_inScene, Sequence::create(inSteps));
    runOnScene(_outScene, outSteps);
}

namespace {

using Orientation = TransitionSceneOriented::Orientation;

} // namespace

// Each flip: its creators, the default orientation of the shorter one, and its turn.
#define KITE_FLIP_TRANSITION(Class, defaultOrientation, turnsForward, inAngleX, outAngleX, style)  \
    Class* Class::create(float duration, Scene* scene, Orientation orientation)                    \
    {                                                                                              \
        return initialised(new Class(), duration, scene, orientation);                             \
    }                                                                                              \
    Class* Class::create(float duration, Scene* scene)                                             \
    {                                                                                              \
        return create(duration, scene, Orientation::defaultOrientation);                           \
    }                                                                                              \
    void Class::onEnter()                                                                          \
    {                                                                                              \
        startFlip({Orientation::turnsForward, inAngleX, outAngleX}, FlipStyle::style);             \
    }

KITE_FLIP_TRANSITION(TransitionFlipX, RIGHT_OVER, RIGHT_OVER, 0.0f, 0.0f, PLAIN)
KITE_FLIP_TRANSITION(TransitionFlipY, UP_OVER, UP_OVER, 90.0f, 90.0f, PLAIN)
KITE_FLIP_TRANSITION(TransitionFlipAngular, RIGHT_OVER, RIGHT_OVER, -45.0f, 45.0f, PLAIN)
KITE_FLIP_TRANSITION(TransitionZoomFlipX, RIGHT_OVER, RIGHT_OVER, 0.0f, 0.0f, ZOOM)
KITE_FLIP_TRANSITION(TransitionZoomFlipY, UP_OVER, UP_OVER, 90.0f, 90.0f, ZOOM)
KITE_FLIP_TRANSITION(TransitionZoomFlipAngular, RIGHT_OVER, RIGHT_OVER, -45.0f, 45.0f,
                     ZOOM_SHOWN_AT_END)

} // namespace kite
