// The colour affector's time line of keys and the scale affector's growth rates, read from scripts.
#include "kite/particle3d/pu/PUColorAffector.h"
#include "kite/particle3d/pu/PUScaleAffector.h"
#include "tests/particle3d/pu/AffectorFixture.h"

namespace kite {
namespace {

// Feeds script bodies to the colour and scale affectors and checks the result on single particles.
// Colour depends on the share of its life a particle has lived, so the step's time plays no part.
// Scale adds rate times step to the size a particle already has, so repeated runs build on each
// other.
class PUColourScaleAffectorTest : public test::AffectorTest
{};

TEST_F(PUColourScaleAffectorTest, ColourFollowsTheKeysOverTheLife)
{
    struct Case
    {
        const char* body;
        float lived;
        Vec4 colour;
    };
    const char* redToBlue = "time_colour 0 1 0 0 1\ntime_colour 1 0 0 1 1\n";
    // Halfway between red and blue gives (0.5, 0, 0.5, 1), and a single key holds at any age.
    // Ahead of the first key the line is extended without a clamp: from white at 0.5 to black at 1
    // it falls by 2 per life, so at 0 it reads 2. A key with no alpha gets 0. Multiply uses the
    // start colour, 0.2 * 0.5 = 0.1 for red; an unknown or absent operation leaves the key's
    // colour as it is.
    const Case cases[] = {
        {redToBlue, 0.0f, Vec4(1, 0, 0, 1)},
        {redToBlue, 0.5f, Vec4(0.5f, 0, 0.5f, 1)},
        {redToBlue, 1.0f, Vec4(0, 0, 1, 1)},
        {"colour_aff_time_colour 0.3 0.2 0.4 0.6 1", 0.9f, Vec4(0.2f, 0.4f, 0.6f, 1)},
        {"time_colour 0.3 0.2 0.4 0.6 1\ncolour_operation multiply", 0.9f,
         Vec4(0.1f, 0.4f, 0.6f, 0.5f)},
        {"time_colour 0.5 1 1 1 1\ntime_colour 1 0 0 0 1", 0.0f, Vec4(2, 2, 2, 1)},
        {"time_colour 0 1 1 1\ntime_colour 0.5 1 1 1 1", 0.0f, Vec4(1, 1, 1, 0)},
        {"time_colour half 1 1 1 1\ntime_colour 0 0 1 0 1", 0.5f, Vec4(0, 1, 0, 1)},
        {"time_colour 0 1 0 0 1\ncolour_operation blend\ncolour_operation", 0.5f, Vec4(1, 0, 0, 1)},
    };
    for (const Case& c : cases)
    {
        auto* colour = affectorFromScript<PUColorAffector>("Colour", c.body);
        ASSERT_NE(colour, nullptr) << c.body;
        PUParticle3D particle;
        particle.startColor = Vec4(0.5f, 1, 1, 0.5f);
        particle.totalTimeToLive = 2.0f;
        // Time to live counts down, so a lived share of 0.9 leaves 0.2 of the 2 seconds.
        particle.timeToLive = 2.0f * (1.0f - c.lived);
        run(colour, {&particle}, 0.1f);
        expectNear(particle.color, c.colour, c.body);
    }
    auto* empty = affectorFromScript<PUColorAffector>("Colour", "");
    PUParticle3D untouched;
    untouched.color = Vec4(0.3f, 0.3f, 0.3f, 0.3f);
    run(empty, {&untouched}, 0.1f);
    EXPECT_EQ(untouched.color, Vec4(0.3f, 0.3f, 0.3f, 0.3f)) << "no keys, no change";
}

TEST_F(PUColourScaleAffectorTest, ScaleGrowsEachDimensionAndNeverReachesZero)
{
    auto* shrink = affectorFromScript<PUScaleAffector>("Scale", "x_scale -10");
    ASSERT_NE(shrink, nullptr);
    PUParticle3D particle;
    particle.setDimensions(1, 3, 4);
    run(shrink, {&particle}, 0.05f);
    EXPECT_NEAR(particle.width, 0.5f, 1e-5f);
    // The first run took 10 * 0.05 = 0.5 off the width. Another would bring it to 0, so the change
    // is dropped rather than clamped.
    run(shrink, {&particle}, 0.05f);
    run(shrink, {&particle}, 0.05f);
    EXPECT_NEAR(particle.width, 0.5f, 1e-5f) << "the last positive width stays";
    EXPECT_EQ(particle.height, 3.0f);
    EXPECT_EQ(particle.depth, 4.0f);

    auto* grow = affectorFromScript<PUScaleAffector>("Scale", "xyz_scale 2\nx_scale -100");
    ASSERT_NE(grow, nullptr);
    // The rate 2 becomes 2, 4 and 6, and half a second adds 1, 2 and 3 to the sizes of 1. The x
    // rate of -100 is ignored once a common rate is given.
    grow->notifyRescaled(Vec3(1, 2, 3));
    PUParticle3D block;
    block.setDimensions(1, 1, 1);
    run(grow, {&block}, 0.5f);
    expectNear(Vec3(block.width, block.height, block.depth), Vec3(2, 3, 4),
               "all three, times the scale");

    auto* curve = affectorFromScript<PUScaleAffector>(
        "Scale", "y_scale dyn_curved_linear\n{\ncontrol_point 0 0\n"
                 "control_point 1 10\n}");
    ASSERT_NE(curve, nullptr);
    PUParticle3D late;
    // The curve runs from 0 to 10, so it reads 5 here; one second adds that to the default height
    // of 1.
    late.timeFraction = 0.5f;
    run(curve, {&late}, 1.0f);
    EXPECT_NEAR(late.height, 6.0f, 1e-5f) << "the rate read at the particle's time fraction";
}

} // namespace
} // namespace kite
