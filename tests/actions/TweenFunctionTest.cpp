#include "kite/actions/TweenFunction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace kite;
namespace tf = kite::TweenFunction;

namespace {

// The curves against their formulas, evaluated here in double at a few times inside and outside
// 0..1 (no curve clamps).
TEST(TweenFunctionTest, CurvesFollowTheirFormulas)
{
    const double pi = 3.14159265358979;
    auto pow = [](double base, double exponent) { return std::pow(base, exponent); };
    struct Curve
    {
        const char* name;
        std::function<float(float)> curve;
        std::function<double(double)> formula;
    };
    const std::vector<Curve> curves = {
        {"sineEaseIn", tf::sineEaseIn, [&](double t) { return 1 - std::cos(t * pi / 2); }},
        {"sineEaseOut", tf::sineEaseOut, [&](double t) { return std::sin(t * pi / 2); }},
        {"sineEaseInOut", tf::sineEaseInOut,
         [&](double t) { return -0.5 * (std::cos(pi * t) - 1); }},
        {"quadEaseIn", tf::quadEaseIn, [](double t) { return t * t; }},
        {"quadEaseOut", tf::quadEaseOut, [](double t) { return -t * (t - 2); }},
        {"quadEaseInOut", tf::quadEaseInOut,
         [](double t) { return t < 0.5 ? 2 * t * t : -0.5 * ((2 * t - 1) * (2 * t - 3) - 1); }},
        {"cubicEaseIn", tf::cubicEaseIn, [&](double t) { return pow(t, 3); }},
        {"cubicEaseOut", tf::cubicEaseOut, [&](double t) { return pow(t - 1, 3) + 1; }},
        {"cubicEaseInOut", tf::cubicEaseInOut,
         [&](double t) { return t < 0.5 ? 0.5 * pow(2 * t, 3) : 0.5 * (pow(2 * t - 2, 3) + 2); }},
        {"quartEaseIn", tf::quartEaseIn, [&](double t) { return pow(t, 4); }},
        {"quartEaseOut", tf::quartEaseOut, [&](double t) { return -(pow(t - 1, 4) - 1); }},
        {"quartEaseInOut", tf::quartEaseInOut,
         [&](double t) { return t < 0.5 ? 0.5 * pow(2 * t, 4) : -0.5 * (pow(2 * t - 2, 4) - 2); }},
        {"quintEaseIn", tf::quintEaseIn, [&](double t) { return pow(t, 5); }},
        {"quintEaseOut", tf::quintEaseOut, [&](double t) { return pow(t - 1, 5) + 1; }},
        {"quintEaseInOut", tf::quintEaseInOut,
         [&](double t) { return t < 0.5 ? 0.5 * pow(2 * t, 5) : 0.5 * (pow(2 * t - 2, 5) + 2); }},
        {"expoEaseIn", tf::expoEaseIn, [&](double t) { return pow(2, 10 * (t - 1)) - 0.001; }},
        {"expoEaseOut", tf::expoEaseOut, [&](double t) { return 1 - pow(2, -10 * t); }},
        {"circEaseIn", tf::circEaseIn, [](double t) { return 1 - std::sqrt(1 - t * t); }},
        {"circEaseOut", tf::circEaseOut, [](double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }},
        {"backEaseIn", tf::backEaseIn, [](double t) { return t * t * (2.70158 * t - 1.70158); }},
        {"backEaseOut", tf::backEaseOut,
         [](double t) { return (t - 1) * (t - 1) * (2.70158 * (t - 1) + 1.70158) + 1; }},
        {"elasticEaseIn 0.3", [](float t) { return tf::elasticEaseIn(t, 0.3f); },
         [&](double t) {
             return -(pow(2, 10 * (t - 1)) * std::sin((t - 1 - 0.075) * 2 * pi / 0.3));
         }},
        {"elasticEaseOut 0.4", [](float t) { return tf::elasticEaseOut(t, 0.4f); },
         [&](double t) { return pow(2, -10 * t) * std::sin((t - 0.1) * 2 * pi / 0.4) + 1; }},
        {"easeIn 3", [](float t) { return tf::easeIn(t, 3); }, [&](double t) { return pow(t, 3); }},
        {"easeInOut 3", [](float t) { return tf::easeInOut(t, 3); },
         [&](double t) { return t < 0.5 ? 0.5 * pow(2 * t, 3) : 1 - 0.5 * pow(2 - 2 * t, 3); }},
        {"cubicBezier", [](float t) { return tf::cubicBezier(0, 0.2f, 0.9f, 1, t); },
         [&](double t) {
             return 3 * t * pow(1 - t, 2) * 0.2 + 3 * t * t * (1 - t) * 0.9 + t * t * t;
         }},
    };
    for (const Curve& tested : curves)
    {
        for (float time : {0.1f, 0.25f, 0.5f, 0.8f})
            EXPECT_NEAR(tested.curve(time), tested.formula(time), 2e-6)
                << tested.name << " at " << time;
    }
    EXPECT_NEAR(tf::quadEaseIn(2), 4, 0) << "times outside 0..1 are not clamped";
    EXPECT_NEAR(tf::cubicEaseOut(-1), -7, 1e-6);
}

// The points the curves are known by, each with its tolerance (0 for exact values).
TEST(TweenFunctionTest, CurvesHaveTheirKnownValues)
{
    struct Row
    {
        std::string what;
        float value;
        float expected;
        float tolerance;
    };
    const float params[8] = {0.5f, 0.1f, 0, 0.2f, 0, 0.7f, 0, 0.9f};
    const float zeroPeriod[1] = {0};
    const std::vector<Row> rows = {
        {"unknown kind -2", tf::tweenTo(0.3f, -2, nullptr), tf::sineEaseInOut(0.3f), 0},
        {"unknown kind 31", tf::tweenTo(0.3f, 31, nullptr), tf::sineEaseInOut(0.3f), 0},
        {"unknown kind 10000", tf::tweenTo(0.3f, 10000, nullptr), tf::sineEaseInOut(0.3f), 0},
        {"Custom without params", tf::tweenTo(0.3f, tf::Custom, nullptr), 0.3f, 0},
        {"Custom reads 1, 3, 5, 7", tf::tweenTo(0.3f, tf::Custom, params),
         tf::cubicBezier(0.1f, 0.2f, 0.7f, 0.9f, 0.3f), 0},
        {"ElasticOut without params", tf::tweenTo(0.3f, tf::ElasticOut, nullptr),
         tf::elasticEaseOut(0.3f, 0.3f), 0},
        {"ElasticOut reads element 0", tf::tweenTo(0.3f, tf::ElasticOut, params),
         tf::elasticEaseOut(0.3f, 0.5f), 0},
        {"ElasticIn period 0 means 0.3", tf::tweenTo(0.3f, tf::ElasticIn, zeroPeriod),
         tf::elasticEaseIn(0.3f, 0.3f), 0},
        {"expoEaseIn at 0", tf::expoEaseIn(0), 0, 0},
        {"expoEaseIn at 1", tf::expoEaseIn(1), 0.999f, 1e-7f},
        {"expoEaseOut at 1", tf::expoEaseOut(1), 1, 0},
        {"expoEaseInOut at 0", tf::expoEaseInOut(0), std::ldexp(1.0f, -11), 0},
        {"expoEaseInOut at 1", tf::expoEaseInOut(1), 1 - std::ldexp(1.0f, -11), 0},
        {"elasticEaseInOut period 0 means 0.45", tf::elasticEaseInOut(0.75f, 0),
         tf::elasticEaseInOut(0.75f, 0.45f), 0},
        {"bounceEaseOut at 0.5, second piece", tf::bounceEaseOut(0.5f), 0.765625f, 1e-6f},
        {"bounceEaseOut at 1", tf::bounceEaseOut(1), 1, 1e-6f},
        {"bounceEaseIn at 0", tf::bounceEaseIn(0), 0, 1e-6f},
        {"bounceEaseInOut at 0.5", tf::bounceEaseInOut(0.5f), 0.5f, 1e-6f},
        {"backEaseIn near its minimum", tf::backEaseIn(0.42f), -0.1f, 1e-3f},
        {"easeOut rate 2 is the square root", tf::easeOut(0.3f, 2), std::sqrt(0.3f), 1e-7f},
        {"easeInOut at the middle, rate 0.5", tf::easeInOut(0.5f, 0.5f), 0.5f, 0},
        {"easeInOut at the middle, rate 2", tf::easeInOut(0.5f, 2), 0.5f, 0},
        {"easeInOut at the middle, rate 5", tf::easeInOut(0.5f, 5), 0.5f, 0},
        {"quadEaseIn is not clamped", tf::quadEaseIn(2), 4, 0},
        // t squared and 1 - t squared in float, the root in double; all-float gives 5.36442e-7.
        {"circEaseIn of a small time", tf::circEaseIn(0.001f), 5.06640e-7f, 1e-10f},
    };
    for (const Row& row : rows)
        EXPECT_NEAR(row.value, row.expected, row.tolerance) << row.what;

    EXPECT_LT(tf::backEaseIn(0.42f), tf::backEaseIn(0.38f));
    EXPECT_LT(tf::backEaseIn(0.42f), tf::backEaseIn(0.46f));
    EXPECT_GT(tf::backEaseOut(0.6f), 1.0f);

    const float time = 0.123456789f;
    const float linear = tf::tweenTo(time, tf::Linear, nullptr);
    EXPECT_EQ(std::memcmp(&linear, &time, sizeof time), 0) << "linear returns the time bit for bit";

    for (float period : {0.3f, 0.0f})
    {
        for (auto elastic : {tf::elasticEaseIn, tf::elasticEaseOut, tf::elasticEaseInOut})
        {
            EXPECT_EQ(elastic(0, period), 0.0f) << period;
            EXPECT_EQ(elastic(1, period), 1.0f) << period;
        }
    }
}

// Every kind reaches its own curve.
TEST(TweenFunctionTest, KindsChooseTheirCurves)
{
    using Curve = float (*)(float);
    const Curve byKind[] = {
        tf::sineEaseIn,   tf::sineEaseOut,   tf::sineEaseInOut,
        tf::quadEaseIn,   tf::quadEaseOut,   tf::quadEaseInOut,
        tf::cubicEaseIn,  tf::cubicEaseOut,  tf::cubicEaseInOut,
        tf::quartEaseIn,  tf::quartEaseOut,  tf::quartEaseInOut,
        tf::quintEaseIn,  tf::quintEaseOut,  tf::quintEaseInOut,
        tf::expoEaseIn,   tf::expoEaseOut,   tf::expoEaseInOut,
        tf::circEaseIn,   tf::circEaseOut,   tf::circEaseInOut,
        nullptr,          nullptr,           nullptr,
        tf::backEaseIn,   tf::backEaseOut,   tf::backEaseInOut,
        tf::bounceEaseIn, tf::bounceEaseOut, tf::bounceEaseInOut,
    };
    for (int kind = tf::SineIn; kind <= tf::BounceInOut; ++kind)
    {
        Curve curve = byKind[kind - 1];
        if (curve)
            EXPECT_EQ(tf::tweenTo(0.3f, kind, nullptr), curve(0.3f)) << "kind " << kind;
    }
    EXPECT_EQ(tf::tweenTo(0.3f, tf::ElasticIn, nullptr), tf::elasticEaseIn(0.3f, 0.3f));
    EXPECT_EQ(tf::tweenTo(0.3f, tf::ElasticInOut, nullptr), tf::elasticEaseInOut(0.3f, 0.3f));
}

} // namespace
