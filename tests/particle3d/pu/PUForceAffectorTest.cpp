// The force affectors read from scripts: linear and sine forces, gravity, jet and velocity scaling.
#include "kite/particle3d/pu/PUGravityAffector.h"
#include "kite/particle3d/pu/PUJetAffector.h"
#include "kite/particle3d/pu/PULinearForceAffector.h"
#include "kite/particle3d/pu/PUScaleVelocityAffector.h"
#include "kite/particle3d/pu/PUSineForceAffector.h"
#include "tests/particle3d/pu/AffectorFixture.h"

#include <cmath>

namespace kite {
namespace {

// Builds each force affector from a short script body, runs it over single particles with a chosen
// time step and checks the direction that results. Most tests walk a table whose expected vectors
// can be worked out by hand. Each row gets a fresh particle, so one row's push can't leak into the
// next, while repeated runs on one particle show how an effect builds up.
class PUForceAffectorTest : public test::AffectorTest
{};

TEST_F(PUForceAffectorTest, LinearForceAddsOrAverages)
{
    struct Case
    {
        const char* body;
        float timeFraction;
        float delta;
        Vec3 afterTwo;
    };
    // Adding applies force times step on each run: -10 * 0.1 twice is -2, and the ttl
    // specialisation scales that by the time fraction, -2 * 0.25 = -0.5. Averaging takes the
    // midpoint of direction and force, 0 to -5 to -7.5, so the step plays no part. The unknown
    // word sideways still adds.
    const Case cases[] = {
        {"force_vector 0 -10 0\nforce_application add", 0.0f, 0.1f, Vec3(0, -2, 0)},
        {"force_aff_vector 0 -10 0\naffect_specialisation special_ttl_increase", 0.25f, 0.1f,
         Vec3(0, -0.5f, 0)},
        {"force_vector 0 -10 0\nforce_application average", 0.0f, 0.1f, Vec3(0, -7.5f, 0)},
        {"force_vector 0 -10 0\nforce_aff_application average", 0.0f, 3.0f, Vec3(0, -7.5f, 0)},
        {"force_vector 0 -10 0\nforce_application sideways", 0.0f, 0.1f, Vec3(0, -2, 0)},
    };
    for (const Case& c : cases)
    {
        auto* force = affectorFromScript<PULinearForceAffector>("LinearForce", c.body);
        ASSERT_NE(force, nullptr) << c.body;
        PUParticle3D particle;
        particle.timeFraction = c.timeFraction;
        run(force, {&particle}, c.delta);
        run(force, {&particle}, c.delta);
        expectNear(particle.direction, c.afterTwo, c.body);
    }
}

TEST_F(PUForceAffectorTest, SineForceFollowsItsWaveAndRedrawsItsFrequency)
{
    auto* sine = affectorFromScript<PUSineForceAffector>("SineForce", "force_vector 0 10 0");
    ASSERT_NE(sine, nullptr);
    PUParticle3D particle;
    run(sine, {&particle}, 0.5f);
    // The angle starts at 361 and gains frequency times step, 1 * 0.5, so this push uses the sine
    // of 361.5 radians before the angle drops to 0.
    EXPECT_NEAR(particle.direction.y, 10 * 0.5f * std::sin(361.0 + 0.5), 1e-4);
    EXPECT_EQ(sine->getAngle(), 0.0f) << "the first update restarts the wave";
    for (int i = 0; i < 40; ++i)
        run(sine, {&particle}, 0.5f);
    EXPECT_EQ(sine->getFrequency(), 1.0f) << "an empty range keeps its frequency";

    sine = affectorFromScript<PUSineForceAffector>("SineForce",
                                                   "min_frequency 1\nsinef_aff_frequency_max 3");
    ASSERT_NE(sine, nullptr);
    std::vector<float> drawn;
    for (int i = 0; i < 200; ++i)
    {
        run(sine, {&particle}, 0.7f);
        // A restart leaves the angle at exactly 0, while a running wave has a positive one, so
        // exact comparison finds the updates that restarted.
        if (sine->getAngle() == 0.0f)
            drawn.push_back(sine->getFrequency());
    }
    ASSERT_GT(drawn.size(), 5u);
    for (float f : drawn)
    {
        EXPECT_GE(f, 1.0f);
        EXPECT_LT(f, 3.0f);
    }
    EXPECT_NE(drawn[1], drawn[2]);

    // Each setter also moves the current frequency to its own bound, so the last call wins even
    // when the maximum ends up below the minimum.
    PUSineForceAffector* bare = PUSineForceAffector::create();
    bare->setFrequencyMin(5);
    EXPECT_EQ(bare->getFrequency(), 5.0f);
    bare->setFrequencyMax(2);
    EXPECT_EQ(bare->getFrequency(), 2.0f);
}

TEST_F(PUForceAffectorTest, GravityPullsByTheInverseDistance)
{
    auto* gravity = affectorFromScript<PUGravityAffector>("Gravity", "gravity 1");
    ASSERT_NE(gravity, nullptr);
    struct Case
    {
        Vec3 position;
        float particleMass;
        Vec3 direction;
    };
    // The push is gravity times particle mass over distance: 1 * 1 / 2 = 0.5, then 1 * 2 / 2 = 1.
    // An inverse square would give 0.25 in the first row. At the centre the distance is zero, and
    // the particle must stay still.
    const Case cases[] = {
        {Vec3(2, 0, 0), 1, Vec3(-0.5f, 0, 0)},
        {Vec3(0, -2, 0), 2, Vec3(0, 1, 0)},
        {Vec3(0, 0, 0), 1, Vec3(0, 0, 0)},
    };
    for (const Case& c : cases)
    {
        PUParticle3D particle;
        particle.position = c.position;
        particle.mass = c.particleMass;
        run(gravity, {&particle}, 1.0f);
        expectNear(particle.direction, c.direction);
    }
}

TEST_F(PUForceAffectorTest, JetAcceleratesAlongTheParticlesWay)
{
    auto* jet = affectorFromScript<PUJetAffector>("Jet", "acceleration 2");
    ASSERT_NE(jet, nullptr);
    struct Case
    {
        Vec3 direction;
        Vec3 startDirection;
        Vec3 after;
    };
    // Acceleration times step is 2 * 0.5 = 1, so the direction gains itself once and 2 becomes 4.
    // A resting particle is pushed along its start direction instead, if it has one.
    const Case cases[] = {
        {Vec3(0, 0, 0), Vec3(0, 1, 0), Vec3(0, 1, 0)},
        {Vec3(0, 0, 0), Vec3(0, 0, 0), Vec3(0, 0, 0)},
        {Vec3(2, 0, 0), Vec3(0, 1, 0), Vec3(4, 0, 0)},
    };
    for (const Case& c : cases)
    {
        PUParticle3D particle;
        particle.direction = c.direction;
        particle.startDirection = c.startDirection;
        run(jet, {&particle}, 0.5f);
        expectNear(particle.direction, c.after);
    }
    jet = affectorFromScript<PUJetAffector>(
        "Jet", "jet_aff_accel dyn_curved_linear\n{\ncontrol_point 0 0\n"
               "control_point 1 4\n}");
    ASSERT_NE(jet, nullptr);
    PUParticle3D particle;
    particle.direction = Vec3(1, 0, 0);
    // Halfway along the curve from 0 to 4 the acceleration is 2, so the direction grows from 1 to
    // 1 + 1 * 2 = 3.
    particle.timeFraction = 0.5f;
    run(jet, {&particle}, 1.0f);
    expectNear(particle.direction, Vec3(3, 0, 0), "a curve read at the particle's time fraction");
}

TEST_F(PUForceAffectorTest, ScaleVelocityKeepsTheHeading)
{
    struct Case
    {
        const char* body;
        Vec3 direction;
        Vec3 after;
    };
    // The scale is added to the speed along the unit heading: (0, 3, 4) has length 5, so 2 makes
    // it 7. With -20 it would become -15 and reverse; stop_at_flip then keeps the old velocity,
    // not zero. A zero velocity has no heading to scale.
    const Case cases[] = {
        {"velocity_scale 2", Vec3(0, 3, 4), Vec3(0, 4.2f, 5.6f)},
        {"velocity_scale -20\nstop_at_flip true", Vec3(0, 3, 4), Vec3(0, 3, 4)},
        {"velocity_scale -20", Vec3(0, 3, 4), Vec3(0, -9, -12)},
        {"velocity_scale 2", Vec3(0, 0, 0), Vec3(0, 0, 0)},
    };
    for (const Case& c : cases)
    {
        auto* scaler = affectorFromScript<PUScaleVelocityAffector>("ScaleVelocity", c.body);
        ASSERT_NE(scaler, nullptr) << c.body;
        PUParticle3D particle;
        particle.direction = c.direction;
        run(scaler, {&particle}, 1.0f);
        expectNear(particle.direction, c.after, c.body);
    }
}

} // namespace
} // namespace kite
