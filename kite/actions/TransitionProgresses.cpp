// The transitions that wipe a still picture of one scene away with a progress timer.
#include "kite/actions/CallFunc.h"
#include "kite/actions/ProgressFromTo.h"
#include "kite/actions/Sequence.h"
#include "kite/actions/TransitionPicture.h"
#include "kite/actions/TransitionProgressHorizontal.h"
#include "kite/actions/TransitionProgressInOut.h"
#include "kite/actions/TransitionProgressOutIn.h"
#include "kite/actions/TransitionProgressRadialCCW.h"
#include "kite/actions/TransitionProgressRadialCW.h"
#include "kite/actions/TransitionProgressVertical.h"
#include "kite/platform/WindowMetrics.h"
#include "kite/scene/RenderTexture.h"
#include "kite/scene/Sprite.h"

namespace kite {

namespace {

// The timer, drawn over both scenes.
constexpr int kTimerTag = 0xC001;
constexpr int kTimerZ = 2;

} // namespace

TransitionProgress* TransitionProgress::create(float duration, Scene* scene)
{
    return initialised(new TransitionProgress(), duration, scene);
}

void TransitionProgress::orderScenes()
{
    _isInSceneOnTop = false;
}

void TransitionProgress::setUpProgress()
{
    _sceneToBeModified = _outScene;
    _from = 100;
    _to = 0;
}

ProgressTimer* TransitionProgress::createProgressTimer(RenderTexture*)
{
    return nullptr;
}

void TransitionProgress::onEnter()
{
    TransitionScene::onEnter();
    setUpProgress();
    RenderTexture* picture =
        TransitionPicture::take(_sceneToBeModified, TransitionPicture::Background::OPAQUE_BLACK);
    ProgressTimer* timer = picture ? createProgressTimer(picture) : nullptr;
    if (!timer)
    {
        // Nothing to wipe with (no picture, or this base's missing timer): the in scene takes
        // over at once, on a later frame.
        finish();
        return;
    }
    if (_sceneToBeModified == _outScene)
        hideOutShowIn();
    timer->runAction(Sequence::create(ProgressFromTo::create(_duration, _from, _to),
                                      CallFunc::create([this] { finish(); })));
    addChild(timer, kTimerZ, kTimerTag);
}

void TransitionProgress::onExit()
{
    removeChildByTag(kTimerTag, true);
    TransitionScene::onExit();
}

ProgressTimer* TransitionProgress::makeTimer(RenderTexture* texture, const TimerShape& shape) const
{
    ProgressTimer* timer = ProgressTimer::create(texture->getSprite());
    if (!timer)
        return nullptr;
    // The render texture has flipped its sprite already, so the picture shows upright.
    timer->getSprite()->setFlippedY(true);
    timer->setType(shape.type);
    timer->setReverseDirection(shape.reverseDirection);
    timer->setMidpoint(shape.midpoint);
    timer->setBarChangeRate(shape.barChangeRate);
    timer->setPercentage(shape.percentage);
    const Size& win = WindowMetrics::ofWindow().sizeInPoints;
    timer->setPosition(win.width / 2, win.height / 2);
    timer->setAnchorPoint(Vec2(0.5f, 0.5f));
    return timer;
}

namespace {

using Type = ProgressTimer::Type;
const Vec2 kProgressCentre(0.5f, 0.5f);
// The default bar change rate: a radial timer never reads it.
const Vec2 kBothAxes(1, 1);

} // namespace

#define KITE_PROGRESS_TRANSITION(Class, type, reverse, midpoint, barChangeRate, percentage)        \
    Class* Class::create(float duration, Scene* scene)                                             \
    {                                                                                              \
        return initialised(new Class(), duration, scene);                                          \
    }                                                                                              \
    ProgressTimer* Class::createProgressTimer(RenderTexture* texture)                              \
    {                                                                                              \
        return makeTimer(texture, {type, reverse, midpoint, barChangeRate, percentage});           \
    }

KITE_PROGRESS_TRANSITION(TransitionProgressRadialCCW, Type::RADIAL, false, kProgressCentre,
                         kBothAxes, 100)
KITE_PROGRESS_TRANSITION(TransitionProgressRadialCW, Type::RADIAL, true, kProgressCentre, kBothAxes,
                         100)
KITE_PROGRESS_TRANSITION(TransitionProgressHorizontal, Type::BAR, false, Vec2(1, 0), Vec2(1, 0),
                         100)
KITE_PROGRESS_TRANSITION(TransitionProgressVertical, Type::BAR, false, Vec2(0, 0), Vec2(0, 1), 100)
KITE_PROGRESS_TRANSITION(TransitionProgressInOut, Type::BAR, false, kProgressCentre, kBothAxes, 0)
KITE_PROGRESS_TRANSITION(TransitionProgressOutIn, Type::BAR, false, kProgressCentre, kBothAxes, 100)

void TransitionProgressInOut::orderScenes()
{
    _isInSceneOnTop = false;
}

// The picture is of the in scene, growing; the live out scene stays visible around it.
void TransitionProgressInOut::setUpProgress()
{
    _sceneToBeModified = _inScene;
    _from = 0;
    _to = 100;
}

} // namespace kite
