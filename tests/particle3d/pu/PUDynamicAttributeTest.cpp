/*
 * Checks the value a dynamic attribute gives for an x, for fixed, random, curved and oscillating
 * attributes. Some are built by translating a small compiled script, others directly with setters,
 * so both the parsing and the arithmetic are covered. Attributes from the two helper functions
 * come back in an owning pointer, while those on the stack end with their test. The random check
 * seeds the engine shared through randomEngine(), so the draws that follow the seeding must come
 * in step with a local generator.
 */
#include "kite/particle3d/pu/PUDynamicAttributeCurved.h"
#include "kite/particle3d/pu/PUDynamicAttributeEvaluator.h"
#include "kite/particle3d/pu/PUDynamicAttributeFixed.h"
#include "kite/particle3d/pu/PUDynamicAttributeOscillate.h"
#include "kite/particle3d/pu/PUDynamicAttributeRandom.h"
#include "kite/particle3d/pu/PUDynamicAttributeTranslator.h"
#include "kite/runtime/RandomEngine.h"
#include "tests/particle3d/pu/CompiledScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace kite {
namespace {

using test::CompiledScript;

// Releases the attribute it holds, as the attribute's one owner does.
struct OwnedAttribute
{
    // A unique_ptr calls its deleter only for a non-null pointer, so release is not reached when
    // there is no attribute.
    void operator()(PUDynamicAttribute* attribute) const { attribute->release(); }
};
using AttributePtr = std::unique_ptr<PUDynamicAttribute, OwnedAttribute>;

// The attribute a block of a script gives: "setting <kind>" followed by the block's lines.
AttributePtr translatedAttribute(const std::string& kind, const std::string& lines)
{
    // Empty arguments give a block without a type word, which the first test expects to become a
    // FIXED attribute of value 0.
    CompiledScript script("setting " + kind + "\n{\n" + lines + "\n}\n");
    PUDynamicAttributeTranslator translator;
    // The attribute has to outlive the script: both the script and the translator are destroyed on
    // return, while the pointer goes on to the caller.
    translator.translate(&script.compiler, script.at(0));
    EXPECT_EQ(script.at(0)->context, translator.getDynamicAttribute());
    return AttributePtr(translator.getDynamicAttribute());
}

AttributePtr curve(const std::vector<Vec2>& points)
{
    auto* curved = new PUDynamicAttributeCurved;
    // Points go in as given and processControlPoints is not called, so the caller decides whether
    // the curve is sorted.
    for (const Vec2& point : points)
        curved->addControlPoint(point.x, point.y);
    return AttributePtr(curved);
}

TEST(PUDynamicAttribute, FixedAndRandomValues)
{
    AttributePtr fixed = translatedAttribute("", "");
    EXPECT_EQ(fixed->getType(), PUDynamicAttribute::FIXED);
    EXPECT_EQ(fixed->getValue(3), 0.0f);

    AttributePtr equalBounds = translatedAttribute("dyn_random", "min 2\nmax 2");
    EXPECT_EQ(equalBounds->getType(), PUDynamicAttribute::RANDOM);
    for (int draw = 0; draw < 5; ++draw)
        EXPECT_EQ(equalBounds->getValue(0), 2.0f);

    PUDynamicAttributeRandom unit;
    unit.setMax(1);
    // Both generators start from 97, so getValue must take exactly one draw per call or the
    // sequences drift apart. A draw times 2^-32 maps the 32-bit range onto 0 to 1.
    randomEngine().seed(97);
    std::mt19937 expected(97);
    for (int draw = 0; draw < 5; ++draw)
        EXPECT_EQ(unit.getValue(0), static_cast<float>(expected() * 0x1p-32));

    PUDynamicAttributeEvaluator evaluator;
    // The last argument is the fallback for a missing attribute; with an attribute present it is
    // ignored.
    EXPECT_EQ(evaluator.evaluate(nullptr, 1, 42), 42.0f);
    EXPECT_EQ(evaluator.evaluate(equalBounds.get(), 1, 42), 2.0f);
}

TEST(PUDynamicAttribute, LinearCurves)
{
    // Before the first point the first segment is extended, with slope 10 giving -50 at -5; past
    // the last point its value holds. In the step case x = 4 lies halfway from (3, 9) to (5, 0),
    // hence 4.5.
    const struct
    {
        std::vector<Vec2> points;
        float x;
        float value;
    } cases[] = {
        {{{0, 0}, {10, 100}}, 5, 50},
        {{{0, 0}, {10, 100}}, 10, 100},
        {{{0, 0}, {10, 100}}, 20, 100},
        {{{0, 0}, {10, 100}}, -5, -50},
        {{{3, 7}}, -100, 7},
        {{{3, 7}}, 3, 7},
        {{{3, 7}}, 100, 7},
        // Two points at one x: a step, never a division by zero.
        {{{3, 7}, {3, 9}, {5, 0}}, 1, 7},
        {{{3, 7}, {3, 9}, {5, 0}}, 4, 4.5f},
        {{}, 1, 0},
    };
    for (const auto& c : cases)
    {
        AttributePtr curved = curve(c.points);
        const float value = curved->getValue(c.x);
        EXPECT_TRUE(std::isfinite(value)) << c.x;
        EXPECT_FLOAT_EQ(value, c.value) << c.x;
    }

    // Points given out of order are sorted once the block is read.
    AttributePtr translated =
        translatedAttribute("dyn_curved_linear", "control_point 5 100\ncontrol_point 0 10");
    // Sorted, the points are (0, 10) and (5, 100), so halfway gives 10 + 45 = 55 and the range is
    // 5 - 0.
    EXPECT_FLOAT_EQ(translated->getValue(2.5f), 55);
    EXPECT_EQ(static_cast<PUDynamicAttributeCurved*>(translated.get())->getRange(), 5.0f);
}

TEST(PUDynamicAttribute, SplineCurves)
{
    PUSimpleSpline closed;
    for (const Vec3& point : {Vec3(0, 0, 0), Vec3(1, 1, 0), Vec3(2, 0, 0), Vec3(0, 0, 0)})
        closed.addPoint(point);
    // First and last points coincide, so the end tangents wrap around: half of the second point
    // minus the last but one, here (-0.5, 0.5, 0).
    EXPECT_EQ(closed.getTangent(0), (Vec3(1, 1, 0) - Vec3(2, 0, 0)) * 0.5f);
    EXPECT_EQ(closed.getTangent(3), closed.getTangent(0));
    EXPECT_EQ(closed.interpolate(0.0f), Vec3(0, 0, 0));
    EXPECT_EQ(closed.interpolate(1.0f), Vec3(0, 0, 0));
    // Outside [0, 1] the ends hold.
    EXPECT_EQ(closed.interpolate(-3.0f), Vec3(0, 0, 0));
    EXPECT_EQ(closed.interpolate(7.0f), Vec3(0, 0, 0));
    EXPECT_EQ(PUSimpleSpline().interpolate(0.5f), Vec3());

    // Through (0, 0), (1, 1), (2, 0): at 0.5 the first segment is half done, with tangents
    // 0.5 * ((1, 1) - (0, 0)) and 0.5 * ((2, 0) - (0, 0)).
    AttributePtr spline = translatedAttribute(
        "dyn_curved_spline", "control_point 2 0\ncontrol_point 0 0\ncontrol_point 1 1");
    // Cubic Hermite weights at t = 0.5: 0.5, 0.125 and -0.125. The segment starts at height 0, so
    // its own weight drops out, and the result is 0.5 + 0.0625 = 0.5625.
    const float h01 = -2 * 0.125f + 3 * 0.25f, h10 = 0.125f - 2 * 0.25f + 0.5f,
                h11 = 0.125f - 0.25f;
    EXPECT_FLOAT_EQ(spline->getValue(0.5f), h01 * 1 + h10 * 0.5f + h11 * 0);
    EXPECT_FLOAT_EQ(spline->getValue(2), 0);
    EXPECT_FLOAT_EQ(spline->getValue(50), 0);

    // A clone sorts its points and measures their range.
    AttributePtr unsorted = curve({{4, 1}, {-2, 3}, {1, 0}});
    AttributePtr copy(unsorted->clone());
    auto* curved = static_cast<PUDynamicAttributeCurved*>(copy.get());
    ASSERT_EQ(curved->getControlPoints().size(), 3u);
    EXPECT_EQ(curved->getControlPoints().front(), Vec2(-2, 3));
    EXPECT_EQ(curved->getControlPoints().back(), Vec2(4, 1));
    EXPECT_EQ(curved->getRange(), 6.0f);
}

TEST(PUDynamicAttribute, Oscillations)
{
    PUDynamicAttributeOscillate square;
    square.setOscillationType(PUDynamicAttributeOscillate::SQUARE);
    square.setAmplitude(2);
    // One cycle spans an x of 1 here: high at 0.1 and 0.25, low at 0.6 and 0.75, and low at 0
    // itself.
    const std::pair<float, float> squareCases[] = {
        {0, -2}, {0.1f, 2}, {0.25f, 2}, {0.6f, -2}, {0.75f, -2}};
    for (const auto& c : squareCases)
        EXPECT_EQ(square.getValue(c.first), c.second) << c.first;

    PUDynamicAttributeOscillate sine;
    sine.setBase(1);
    EXPECT_FLOAT_EQ(sine.getValue(0.25f), 2);

    AttributePtr cloned(square.clone());
    EXPECT_EQ(cloned->getValue(0.1f), 2);
}

// Keywords of another kind, values that fail validation and unknown words change nothing.
TEST(PUDynamicAttribute, TranslatorSkipsWhatDoesNotFit)
{
    AttributePtr oscillate =
        translatedAttribute("dyn_oscillate", "oscillate_type square\noscillate_amplitude 3\n"
                                             "oscillate_type triangle\nmin 5\n"
                                             "oscillate_base x\ncontrol_point 1 1\n"
                                             "unknown 1\nloose\nnested a {\n}");
    auto* wave = static_cast<PUDynamicAttributeOscillate*>(oscillate.get());
    EXPECT_EQ(wave->getOscillationType(), PUDynamicAttributeOscillate::SQUARE);
    EXPECT_EQ(wave->getValue(0.1f), 3);

    AttributePtr sine =
        translatedAttribute("dyn_oscillate", "oscillate_type sine\noscillate_frequency 2\n"
                                             "oscillate_phase 0\noscillate_base 1");
    // At frequency 2, x = 0.125 is a quarter of a cycle, the crest: base 1 plus 1.
    EXPECT_FLOAT_EQ(sine->getValue(0.125f), 2);

    AttributePtr random = translatedAttribute("dyn_random", "min 1 2\nmax 4\noscillate_base 9");
    // A min with two values is skipped whole, not read up to its first value, so the bound stays
    // 0.
    EXPECT_EQ(static_cast<PUDynamicAttributeRandom*>(random.get())->getMin(), 0.0f);
    EXPECT_EQ(static_cast<PUDynamicAttributeRandom*>(random.get())->getMax(), 4.0f);

    AttributePtr curved =
        translatedAttribute("dyn_curved_linear", "control_point 1\ncontrol_point 1 2 3\n"
                                                 "control_point 1 x\nmax 3\ncontrol_point 2 8");
    // Only "control_point 2 8" has exactly two numbers, and a single point gives its value at any
    // x.
    EXPECT_EQ(static_cast<PUDynamicAttributeCurved*>(curved.get())->getControlPoints().size(), 1u);
    EXPECT_EQ(curved->getValue(0), 8.0f);
}

} // namespace
} // namespace kite
