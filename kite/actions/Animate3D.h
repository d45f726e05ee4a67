#pragma once

#include "kite/3d/Animation3D.h"
#include "kite/actions/ActionInterval.h"

#include <unordered_map>

namespace kite {

class Bone3D;
class Sprite3D;

// Plays an animation, or a time window of it, on the skeleton of a model node: every update hands
// each animated bone its values as a weighted blend state. An action started on a node that already
// plays one cross-fades with it over the class-wide transition time. Speed may be negative (plays
// the window backwards); the weight scales the action's share of the blend.
class Animate3D : public ActionInterval
{
public:
    // Null, with a log line, for a null animation.
    static Animate3D* create(Animation3D* animation);
    // A window: `fromTime` seconds in, lasting `duration` seconds, cut at the animation's end.
    static Animate3D* create(Animation3D* animation, float fromTime, float duration);
    static Animate3D* createWithFrames(Animation3D* animation, int startFrame, int endFrame,
                                       float frameRate = 30.0f);

    ~Animate3D() override;

    void setSpeed(float speed);
    float getSpeed() const { return _playReverse ? -_absSpeed : _absSpeed; }
    // The absolute value is kept.
    void setWeight(float weight) { _weight = weight < 0 ? -weight : weight; }
    float getWeight() const { return _weight; }
    void setOriginInterval(float interval) { _originInterval = interval; }
    float getOriginInterval() const { return _originInterval; }
    float getStart() const { return _start; }
    float getLast() const { return _last; }
    Animation3D* getAnimation() const { return _animation; }

    // Seconds a cross-fade lasts, for every action; negative values are ignored.
    static void setTransitionTime(float transTime);
    static float getTransitionTime() { return s_transTime; }

    Animate3D* clone() const override;
    Animate3D* reverse() const override;
    // A target that is not a model node with a skeleton runs its time and animates nothing.
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    enum class Animate3DState
    {
        FadeIn,
        FadeOut,
        Running,
    };

    Animate3D() = default;
    bool init(Animation3D* animation, float fromTime, float duration);
    // No node's entry may name an action once it has stopped or gone.
    void removeFromMaps();
    void writeBones(float t);

    Animate3DState _state = Animate3DState::Running;
    Animation3D* _animation = nullptr;
    float _absSpeed = 1.0f;
    float _weight = 1.0f;
    float _start = 0.0f;
    float _last = 1.0f;
    bool _playReverse = false;
    float _accTransTime = 0.0f;
    float _lastTime = 0.0f;
    float _originInterval = 0.0f;
    std::unordered_map<Bone3D*, Animation3D::Curve*> _boneCurves;
    // The model node of the running start; null when the target has no skeleton.
    Sprite3D* _sprite = nullptr;
    bool _warnedNoSkeleton = false;

    static float s_transTime;
    static std::unordered_map<Sprite3D*, Animate3D*> s_fadeInAnimates;
    static std::unordered_map<Sprite3D*, Animate3D*> s_fadeOutAnimates;
    static std::unordered_map<Sprite3D*, Animate3D*> s_runningAnimates;
};

} // namespace kite
