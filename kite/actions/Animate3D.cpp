/*
 * Turns an action's progress into bone values and decides how two actions on one model share its
 * skeleton. startWithTarget matches the animation's curves to bones and looks in s_runningAnimates
 * for an action already on the node; if another one is there and the transition is long enough,
 * both get a fade state. Later updates move their weights, and writeBones samples the curves. The
 * maps are shared by all actions and hold plain pointers, so stop and the destructor both take the
 * action out of them.
 */
#include "kite/actions/Animate3D.h"

#include "kite/3d/Bone3D.h"
#include "kite/3d/Skeleton3D.h"
#include "kite/3d/Sprite3D.h"
#include "kite/runtime/Log.h"

#include <algorithm>

namespace kite {

float Animate3D::s_transTime = 0.1f;
std::unordered_map<Sprite3D*, Animate3D*> Animate3D::s_fadeInAnimates;
std::unordered_map<Sprite3D*, Animate3D*> Animate3D::s_fadeOutAnimates;
// During a cross-fade the entry still names the outgoing action; the incoming one replaces it on
// reaching full weight.
std::unordered_map<Sprite3D*, Animate3D*> Animate3D::s_runningAnimates;

namespace {

// A cross-fade shorter than this is no fade at all.
constexpr float kShortestTransition = 0.001f;

// Another action may have taken over the node's entry since, and that newer entry has to stay.
void eraseIfNames(std::unordered_map<Sprite3D*, Animate3D*>& map, Sprite3D* sprite,
                  const Animate3D* action)
{
    auto found = map.find(sprite);
    if (found != map.end() && found->second == action)
        map.erase(found);
}

} // namespace

Animate3D* Animate3D::create(Animation3D* animation)
{
    return create(animation, 0.0f, animation ? animation->getDuration() : 0.0f);
}

Animate3D* Animate3D::create(Animation3D* animation, float fromTime, float duration)
{
    if (!animation)
    {
        log("Animate3D::create: no animation to play");
        return nullptr;
    }
    auto* action = new Animate3D();
    action->init(animation, fromTime, duration);
    action->autorelease();
    return action;
}

Animate3D* Animate3D::createWithFrames(Animation3D* animation, int startFrame, int endFrame,
                                       float frameRate)
{
    // Frames 30 to 90 at 30 frames per second give a start of 1 s and a window of 2 s.
    const float frameTime = 1.0f / frameRate;
    return create(animation, startFrame * frameTime, (endFrame - startFrame) * frameTime);
}

bool Animate3D::init(Animation3D* animation, float fromTime, float duration)
{
    _animation = animation;
    _animation->retain();
    const float length = animation->getDuration();
    const float window = std::min(duration, length - fromTime);
    // An animation without length plays its keys at their start, however long the action runs.
    _start = length > 0 ? fromTime / length : 0.0f;
    // _start and _last are fractions of the animation, not seconds. For a 4 s animation, from 1 s
    // for 5 s: the window is cut to 3 s, _start is 0.25 and _last is 0.75.
    _last = length > 0 ? window / length : 0.0f;
    _originInterval = window;
    return initWithDuration(window);
}

Animate3D::~Animate3D()
{
    removeFromMaps();
    if (_animation)
        _animation->release();
}

void Animate3D::setSpeed(float speed)
{
    _absSpeed = speed < 0 ? -speed : speed;
    _playReverse = speed < 0;
    // Dividing the unscaled window keeps repeated calls from compounding: a 3 s window lasts 1.5 s
    // at speed 2, and 0.75 s after a following call with -4.
    _duration = _originInterval / _absSpeed;
}

void Animate3D::setTransitionTime(float transTime)
{
    if (transTime >= 0)
        s_transTime = transTime;
}

Animate3D* Animate3D::clone() const
{
    auto* copy = new Animate3D();
    copy->_animation = _animation;
    _animation->retain();
    copy->_absSpeed = _absSpeed;
    copy->_weight = _weight;
    copy->_elapsed = _elapsed;
    copy->_start = _start;
    copy->_last = _last;
    copy->_playReverse = _playReverse;
    copy->setDuration(_duration);
    // _duration is already divided by the speed, so the copy also needs the unscaled window for a
    // later setSpeed.
    copy->_originInterval = _originInterval;
    copy->autorelease();
    return copy;
}

Animate3D* Animate3D::reverse() const
{
    Animate3D* copy = clone();
    copy->_playReverse = !_playReverse;
    return copy;
}

void Animate3D::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // A new start may be on another node, whose bones are not the ones kept here.
    _boneCurves.clear();
    _sprite = dynamic_cast<Sprite3D*>(target);
    Skeleton3D* skeleton = _sprite ? _sprite->getSkeleton() : nullptr;
    if (!skeleton || skeleton->getBoneCount() == 0)
    {
        if (!_warnedNoSkeleton)
            log("Animate3D: the target is not a model with a skeleton; no bone is animated");
        _warnedNoSkeleton = true;
        _sprite = nullptr;
        return;
    }
    for (ssize_t i = 0; i < skeleton->getBoneCount(); ++i)
    {
        Bone3D* bone = skeleton->getBoneByIndex(static_cast<unsigned int>(i));
        if (Animation3D::Curve* curve = _animation->getBoneCurveByName(bone->getName()))
            _boneCurves[bone] = curve;
    }

    auto running = s_runningAnimates.find(_sprite);
    if (running == s_runningAnimates.end())
    {
        s_runningAnimates[_sprite] = this;
        _state = Animate3DState::Running;
        _weight = 1.0f;
        return;
    }
    Animate3D* playing = running->second;
    if (playing == this)
        return;
    if (s_transTime >= kShortestTransition)
    {
        playing->_state = Animate3DState::FadeOut;
        playing->_accTransTime = 0.0f;
        // Zero means there is no progress to measure from yet, so the next update only records its
        // time and leaves the weight alone.
        playing->_lastTime = 0.0f;
        playing->_weight = 1.0f;
        s_fadeOutAnimates[_sprite] = playing;
        _state = Animate3DState::FadeIn;
        _accTransTime = 0.0f;
        _lastTime = 0.0f;
        _weight = 0.0f;
        s_fadeInAnimates[_sprite] = this;
        return;
    }
    // No fade: this one takes over at once, and the old one keeps playing until it ends.
    s_runningAnimates[_sprite] = this;
    _state = Animate3DState::Running;
    _weight = 1.0f;
}

void Animate3D::removeFromMaps()
{
    for (auto* map : {&s_fadeInAnimates, &s_fadeOutAnimates, &s_runningAnimates})
    {
        for (auto it = map->begin(); it != map->end();)
            it = it->second == this ? map->erase(it) : std::next(it);
    }
}

void Animate3D::stop()
{
    removeFromMaps();
    _sprite = nullptr;
    ActionInterval::stop();
}

void Animate3D::update(float t)
{
    if (!_target)
        return;
    if (_sprite && _state == Animate3DState::FadeIn && _lastTime > 0.0f)
    {
        _accTransTime += (t - _lastTime) * getDuration();
        // With a transition of 0.1 s and a duration of 2 s, progress from 0.50 to 0.52 adds 0.04
        // s, so a fade that has just begun reaches weight 0.4.
        _weight = _accTransTime / s_transTime;
        if (_weight >= 1.0f)
        {
            _accTransTime = s_transTime;
            _weight = 1.0f;
            _state = Animate3DState::Running;
            eraseIfNames(s_fadeInAnimates, _sprite, this);
            s_runningAnimates[_sprite] = this;
        }
    }
    else if (_sprite && _state == Animate3DState::FadeOut && _lastTime > 0.0f)
    {
        _accTransTime += (t - _lastTime) * getDuration();
        _weight = 1.0f - _accTransTime / s_transTime;
        if (_weight <= 0.0f)
        {
            _accTransTime = s_transTime;
            _weight = 0.0f;
            eraseIfNames(s_fadeOutAnimates, _sprite, this);
        }
    }
    _lastTime = t;
    // A faded-out action may still be updated until it ends, but it hands the bones nothing.
    if (_weight > 0.0f)
        writeBones(t);
}

void Animate3D::writeBones(float t)
{
    // Backwards, with _start 0.25 and _last 0.5, t = 0.2 samples at 0.25 + 0.8 * 0.5 = 0.65.
    const float time = _start + (_playReverse ? 1.0f - t : t) * _last;
    for (const auto& [bone, curve] : _boneCurves)
    {
        float translation[3];
        float rotation[4];
        float scale[3];
        if (curve->translateCurve)
            curve->translateCurve->evaluate(time, translation, EvaluateType::INT_LINEAR);
        if (curve->rotCurve)
            curve->rotCurve->evaluate(time, rotation, EvaluateType::INT_QUAT_SLERP);
        if (curve->scaleCurve)
            curve->scaleCurve->evaluate(time, scale, EvaluateType::INT_LINEAR);
        // A channel without a curve leaves its array unset, so null is passed in its place.
        bone->setAnimationValue(curve->translateCurve ? translation : nullptr,
                                curve->rotCurve ? rotation : nullptr,
                                curve->scaleCurve ? scale : nullptr, this, _weight);
    }
}

} // namespace kite
