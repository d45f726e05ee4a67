#pragma once

namespace kite::TweenFunction {

// Easing curves: each maps a time, normally 0..1 though none clamps it, to an eased progress. They
// are pure functions without state, safe to call from any thread.

// The easing kinds `tweenTo` chooses a curve by, as keyframe files number them.
enum TweenKind : int
{
    Custom = -1,
    Linear = 0,
    SineIn,
    SineOut,
    SineInOut,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    QuartIn,
    QuartOut,
    QuartInOut,
    QuintIn,
    QuintOut,
    QuintInOut,
    ExpoIn,
    ExpoOut,
    ExpoInOut,
    CircIn,
    CircOut,
    CircInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    BackIn,
    BackOut,
    BackInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
};

// The curve of `kind` at `time`; an unknown kind eases sine in-out. `params` (may be null) holds the
// period of the elastic kinds at [0] (0.3 without params) and, for Custom, the four control values at
// [1], [3], [5] and [7].
float tweenTo(float time, int kind, const float* params);

float sineEaseIn(float time);
float sineEaseOut(float time);
float sineEaseInOut(float time);

float quadEaseIn(float time);
float quadEaseOut(float time);
float quadEaseInOut(float time);

float cubicEaseIn(float time);
float cubicEaseOut(float time);
float cubicEaseInOut(float time);

float quartEaseIn(float time);
float quartEaseOut(float time);
float quartEaseInOut(float time);

float quintEaseIn(float time);
float quintEaseOut(float time);
float quintEaseInOut(float time);

// The in-curve never quite reaches 1 (0.999 at 1); the in-out curve is 2^-11 off at both ends.
float expoEaseIn(float time);
float expoEaseOut(float time);
float expoEaseInOut(float time);

float circEaseIn(float time);
float circEaseOut(float time);
float circEaseInOut(float time);

// A period of 0 means the default: 0.3 for in and out, 0.45 for in-out.
float elasticEaseIn(float time, float period);
float elasticEaseOut(float time, float period);
float elasticEaseInOut(float time, float period);

// Overshooting curves: below 0 early (in) or above 1 late (out).
float backEaseIn(float time);
float backEaseOut(float time);
float backEaseInOut(float time);

// The piecewise parabola of a ball bouncing to rest at 1.
float bounceTime(float time);
float bounceEaseIn(float time);
float bounceEaseOut(float time);
float bounceEaseInOut(float time);

// time^rate, its inverse, and the two joined at the middle.
float easeIn(float time, float rate);
float easeOut(float time, float rate);
float easeInOut(float time, float rate);

// The cubic Bezier of the control values at params[1], [3], [5] and [7]; the time without params.
float customEase(float time, const float* params);
// The cubic Bezier of four scalar control values.
float cubicBezier(float p0, float p1, float p2, float p3, float time);

} // namespace kite::TweenFunction
