/*
 * Computes eased progress from a time, with one closed formula per curve. tweenTo picks the curve
 * by number and hands the elastic kinds their period; a caller can also use a curve directly.
 * Apart from the sine, the in-out curves stretch the time to twice its length and join two halves
 * at progress 0.5. Results are not clamped either, so the back and elastic curves leave 0..1 on
 * the way.
 */
#include "kite/actions/TweenFunction.h"

#include <cmath>

namespace kite::TweenFunction {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = kPi * 2.0f;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticInOutPeriod = 0.45f;

// Only an exact 0 asks for the fallback; a negative period is used as given.
float elasticPeriod(float period, float fallback)
{
    return period == 0.0f ? fallback : period;
}

} // namespace

float tweenTo(float time, int kind, const float* params)
{
    // Read whatever the kind is, so non-null params need at least one float, and eight for Custom.
    // Without params ElasticInOut runs with 0.3 too; its own 0.45 applies only when params[0] is
    // 0.
    const float period = params ? params[0] : kElasticPeriod;
    switch (kind)
    {
    case Custom:
        return customEase(time, params);
    case Linear:
        return time;
    case SineIn:
        return sineEaseIn(time);
    case SineOut:
        return sineEaseOut(time);
    case SineInOut:
        return sineEaseInOut(time);
    case QuadIn:
        return quadEaseIn(time);
    case QuadOut:
        return quadEaseOut(time);
    case QuadInOut:
        return quadEaseInOut(time);
    case CubicIn:
        return cubicEaseIn(time);
    case CubicOut:
        return cubicEaseOut(time);
    case CubicInOut:
        return cubicEaseInOut(time);
    case QuartIn:
        return quartEaseIn(time);
    case QuartOut:
        return quartEaseOut(time);
    case QuartInOut:
        return quartEaseInOut(time);
    case QuintIn:
        return quintEaseIn(time);
    case QuintOut:
        return quintEaseOut(time);
    case QuintInOut:
        return quintEaseInOut(time);
    case ExpoIn:
        return expoEaseIn(time);
    case ExpoOut:
        return expoEaseOut(time);
    case ExpoInOut:
        return expoEaseInOut(time);
    case CircIn:
        return circEaseIn(time);
    case CircOut:
        return circEaseOut(time);
    case CircInOut:
        return circEaseInOut(time);
    case ElasticIn:
        return elasticEaseIn(time, period);
    case ElasticOut:
        return elasticEaseOut(time, period);
    case ElasticInOut:
        return elasticEaseInOut(time, period);
    case BackIn:
        return backEaseIn(time);
    case BackOut:
        return backEaseOut(time);
    case BackInOut:
        return backEaseInOut(time);
    case BounceIn:
        return bounceEaseIn(time);
    case BounceOut:
        return bounceEaseOut(time);
    case BounceInOut:
        return bounceEaseInOut(time);
    default:
        return sineEaseInOut(time);
    }
}

float sineEaseIn(float time)
{
    return 1.0f - std::cos(time * kHalfPi);
}

float sineEaseOut(float time)
{
    return std::sin(time * kHalfPi);
}

float sineEaseInOut(float time)
{
    // The cosine falls from 1 to -1 while the result climbs from 0 to 1: at 0.25 it is -0.5 *
    // (0.7071 - 1), about 0.146.
    return -0.5f * (std::cos(kPi * time) - 1.0f);
}

float quadEaseIn(float time)
{
    return time * time;
}

float quadEaseOut(float time)
{
    return -time * (time - 2.0f);
}

float quadEaseInOut(float time)
{
    time *= 2.0f;
    if (time < 1.0f)
        return 0.5f * time * time;
    // The second half runs from 0 to 1 again: 0.75 doubles to 1.5, becomes 0.5 and gives -0.5 *
    // (0.5 * -1.5 - 1) = 0.875.
    time -= 1.0f;
    return -0.5f * (time * (time - 2.0f) - 1.0f);
}

float cubicEaseIn(float time)
{
    return time * time * time;
}

float cubicEaseOut(float time)
{
    // Shifted to -1..0, the cube rises from -1 to 0 and the added 1 lifts it: 0.5 gives -0.125 + 1
    // = 0.875.
    time -= 1.0f;
    return time * time * time + 1.0f;
}

float cubicEaseInOut(float time)
{
    time *= 2.0f;
    if (time < 1.0f)
        return 0.5f * time * time * time;
    // Less 2, not 1 as in the quadratic curve, because this half runs from -1 to 0: 0.75 gives 0.5
    // * (-0.125 + 2) = 0.9375.
    time -= 2.0f;
    return 0.5f * (time * time * time + 2.0f);
}

float quartEaseIn(float time)
{
    return time * time * time * time;
}

float quartEaseOut(float time)
{
    time -= 1.0f;
    // A fourth power is positive on both sides of 0, so the sign is turned here, which the odd
    // powers do not need: 0.5 gives -(0.0625 - 1) = 0.9375.
    return -(time * time * time * time - 1.0f);
}

float quartEaseInOut(float time)
{
    time *= 2.0f;
    if (time < 1.0f)
        return 0.5f * time * time * time * time;
    time -= 2.0f;
    return -0.5f * (time * time * time * time - 2.0f);
}

float quintEaseIn(float time)
{
    return time * time * time * time * time;
}

float quintEaseOut(float time)
{
    time -= 1.0f;
    return time * time * time * time * time + 1.0f;
}

float quintEaseInOut(float time)
{
    time *= 2.0f;
    if (time < 1.0f)
        return 0.5f * time * time * time * time * time;
    time -= 2.0f;
    return 0.5f * (time * time * time * time * time + 2.0f);
}

float expoEaseIn(float time)
{
    // At 0 the formula would give 2^-10 - 0.001, slightly below 0, so that end is returned
    // exactly.
    return time == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (time - 1.0f)) - 0.001f;
}

float expoEaseOut(float time)
{
    // Without the special case the curve would end at 1 - 2^-10, about 0.999.
    return time == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * time);
}

float expoEaseInOut(float time)
{
    time *= 2.0f;
    if (time < 1.0f)
        return 0.5f * std::pow(2.0f, 10.0f * (time - 1.0f));
    return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (time - 1.0f)));
}

// The circle curves take their square roots in double, which keeps small times from rounding away.
float circEaseIn(float time)
{
    // Negative for a time above 1 or below -1, which makes the result NaN.
    float underRoot = 1.0f - time * time;
    return static_cast<float>(-(std::sqrt(static_cast<double>(underRoot)) - 1.0));
}

float circEaseOut(float time)
{
    // Shifted to -1..0; a time outside 0..2 would put a negative number under the root.
    time -= 1.0f;
    return std::sqrt(1.0f - time * time);
}

float circEaseInOut(float time)
{
    time *= 2.0f;
    if (time < 1.0f)
    {
        float underRoot = 1.0f - time * time;
        return static_cast<float>(-0.5 * (std::sqrt(static_cast<double>(underRoot)) - 1.0));
    }
    // The middle is handled here: 0.5 doubles to 1, becomes -1, and the root of 0 leaves exactly
    // 0.5.
    time -= 2.0f;
    float underRoot = 1.0f - time * time;
    return static_cast<float>(0.5 * (std::sqrt(static_cast<double>(underRoot)) + 1.0));
}

float elasticEaseIn(float time, float period)
{
    // At 0 the fading wave would still leave about -0.0005 with the default period, so both ends
    // are returned as they are.
    if (time == 0.0f || time == 1.0f)
        return time;
    period = elasticPeriod(period, kElasticPeriod);
    // A quarter period of shift puts the sine at -1 when time reaches 1, so the swing arrives at
    // exactly 1.
    float shift = period / 4.0f;
    time -= 1.0f;
    return -(std::pow(2.0f, 10.0f * time) * std::sin((time - shift) * kTwoPi / period));
}

float elasticEaseOut(float time, float period)
{
    if (time == 0.0f || time == 1.0f)
        return time;
    period = elasticPeriod(period, kElasticPeriod);
    float shift = period / 4.0f;
    return std::pow(2.0f, -10.0f * time) * std::sin((time - shift) * kTwoPi / period) + 1.0f;
}

float elasticEaseInOut(float time, float period)
{
    if (time == 0.0f || time == 1.0f)
        return time;
    period = elasticPeriod(period, kElasticInOutPeriod);
    float shift = period / 4.0f;
    // Maps 0..1 to -1..1, so that the wave is strongest in the middle, where both branches give
    // 0.5.
    time = time * 2.0f - 1.0f;
    float wave = std::sin((time - shift) * kTwoPi / period);
    if (time < 0.0f)
        return -0.5f * std::pow(2.0f, 10.0f * time) * wave;
    return std::pow(2.0f, -10.0f * time) * wave * 0.5f + 1.0f;
}

float backEaseIn(float time)
{
    // Negative while time is below 1.70158 / 2.70158, about 0.63: 0.5 gives 0.25 * (1.35079 -
    // 1.70158), about -0.088.
    return time * time * ((kBackOvershoot + 1.0f) * time - kBackOvershoot);
}

float backEaseOut(float time)
{
    // The in curve turned about the middle, so it passes 1 where the other dips below 0: 0.5 gives
    // about 1.088.
    time -= 1.0f;
    return time * time * ((kBackOvershoot + 1.0f) * time + kBackOvershoot) + 1.0f;
}

float backEaseInOut(float time)
{
    time *= 2.0f;
    if (time < 1.0f)
        return 0.5f * time * time * ((kBackInOutOvershoot + 1.0f) * time - kBackInOutOvershoot);
    time -= 2.0f;
    return 0.5f * time * time * ((kBackInOutOvershoot + 1.0f) * time + kBackInOutOvershoot) + 1.0f;
}

// The piece is chosen in double; the offsets of the later bounces are float quotients.
float bounceTime(float time)
{
    // The four parabolas meet at 1, where the ball hits, and dip to 0.75, 0.9375 and 0.984375
    // between the hits.
    const double wide = time;
    if (wide < 1.0 / 2.75)
        return 7.5625f * time * time;
    if (wide < 2.0 / 2.75)
    {
        time -= 1.5f / 2.75f;
        return 7.5625f * time * time + 0.75f;
    }
    if (wide < 2.5 / 2.75)
    {
        time -= 2.25f / 2.75f;
        return 7.5625f * time * time + 0.9375f;
    }
    time -= 2.625f / 2.75f;
    return 7.5625f * time * time + 0.984375f;
}

float bounceEaseIn(float time)
{
    return 1.0f - bounceTime(1.0f - time);
}

float bounceEaseOut(float time)
{
    return bounceTime(time);
}

float bounceEaseInOut(float time)
{
    // Each half holds a whole bounce at half height: 0.25 gives 0.5 * (1 - 0.765625), about 0.117.
    if (time < 0.5f)
        return 0.5f * (1.0f - bounceTime(1.0f - time * 2.0f));
    return 0.5f * bounceTime(time * 2.0f - 1.0f) + 0.5f;
}

float easeIn(float time, float rate)
{
    return std::pow(time, rate);
}

float easeOut(float time, float rate)
{
    // The rate must not be 0, as it divides. A rate of 2 takes the square root: 0.25 becomes 0.5.
    return std::pow(time, 1.0f / rate);
}

float easeInOut(float time, float rate)
{
    time *= 2.0f;
    if (time < 1.0f)
        return 0.5f * std::pow(time, rate);
    return 1.0f - 0.5f * std::pow(2.0f - time, rate);
}

float customEase(float time, const float* params)
{
    if (!params)
        return time;
    // The curve starts at params[1] and ends at params[7], so it need not run from 0 to 1.
    return cubicBezier(params[1], params[3], params[5], params[7], time);
}

float cubicBezier(float p0, float p1, float p2, float p3, float time)
{
    // Time is used directly as the Bezier parameter. The four weights add up to 1: at 0.5 they are
    // 1/8, 3/8, 3/8 and 1/8, so the values 0, 0, 1, 1 give 0.5.
    float rest = 1.0f - time;
    return rest * rest * rest * p0 + 3.0f * time * rest * rest * p1 + 3.0f * time * time * rest * p2
           + time * time * time * p3;
}

} // namespace kite::TweenFunction
