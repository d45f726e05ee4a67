// The vortex, the line affector's sideways jitter and the randomiser, read from scripts.
#include "kite/particle3d/pu/PULineAffector.h"
#include "kite/particle3d/pu/PURandomiser.h"
#include "kite/particle3d/pu/PUVortexAffector.h"
#include "tests/particle3d/pu/AffectorFixture.h"

#include <cmath>

namespace kite {
namespace {

class PUVortexLineRandomiserTest : public test::AffectorTest
{};

TEST_F(PUVortexLineRandomiserTest, VortexTurnsPositionDirectionAndOrientation)
{
    auto* vortex =
        affectorFromScript<PUVortexAffector>("Vortex", "rotation_axis 0 1 0\nvortex_aff_speed 1");
    ASSERT_NE(vortex, nullptr);
    PUParticle3D particle, frozen;
    particle.position = Vec3(1, 0, 0);
    particle.direction = Vec3(2, 0, 0);
    frozen.position = Vec3(1, 0, 0);
    frozen.frozen = true;
    // Speed 1 for π/2 is a quarter turn about +y, which takes +x to -z: (1, 0, 0) becomes (0, 0,
    // -1), and the direction keeps its length of 2. The frozen particle goes through the same call
    // and must stay put.
    run(vortex, {&particle, &frozen}, static_cast<float>(M_PI / 2));
    expectNear(particle.position, Vec3(0, 0, -1));
    expectNear(particle.direction, Vec3(0, 0, -2));
    const Quaternion quarter(Vec3(0, 1, 0), static_cast<float>(M_PI / 2));
    EXPECT_NEAR(particle.orientation.y, quarter.y, 1e-5f);
    EXPECT_NEAR(particle.orientation.w, quarter.w, 1e-5f);
    EXPECT_EQ(frozen.position, Vec3(1, 0, 0));
}

TEST_F(PUVortexLineRandomiserTest, LineAffectorJittersAllButTheFirstParticle)
{
    struct Case
    {
        const char* body;
        bool moves;
    };
    // The keywords are read both with and without the line_aff_ prefix. A drift of 0 leaves
    // nothing to offset by; a time_step of 0 lets the second case jitter without waiting.
    for (const Case& c : {Case{"end 0 1 0\ndrift 0\ntime_step 0.01", false},
                          Case{"line_aff_end 0 1 0\nline_aff_drift 1\nline_aff_time_step 0", true}})
    {
        auto* line = liveAffectorFromScript<PULineAffector>("Line", c.body);
        ASSERT_NE(line, nullptr) << c.body;
        PUParticle3D particles[20];
        int moved = 0;
        for (int update = 0; update < 5; ++update)
        {
            // Positions are put back before each update, so offsets do not add up and the distance
            // limit below holds for a single jitter.
            for (PUParticle3D& p : particles)
                p.position = p.startPosition = Vec3(0, 5, 0);
            line->preUpdateAffector(0.1f);
            for (int i = 0; i < 20; ++i)
                line->process(&particles[i], 0.1f, i == 0);
            line->postUpdateAffector(0.1f);
            EXPECT_EQ(particles[0].position, Vec3(0, 5, 0)) << "the first particle stays";
            for (const PUParticle3D& p : particles)
            {
                if (p.position == p.startPosition)
                    continue;
                ++moved;
                EXPECT_NEAR(p.position.y, 5.0f, 1e-5f) << "sideways off the line";
                // The limit is the length of (1, 1, 1), a drift of 1 on all three axes.
                EXPECT_LE(p.position.distance(p.startPosition), std::sqrt(3.0f) + 1e-5f);
            }
        }
        // Jitter is random, so a case that moves needs just one shift among its 5 * 19 chances.
        EXPECT_EQ(moved > 0, c.moves) << c.body;
    }

    auto* idle = affectorFromScript<PULineAffector>("Line", "time_step 0.5");
    ASSERT_NE(idle, nullptr);
    // The two updates add up to 0.6, more than the 0.5 step, yet the clock does not start while no
    // particle is alive.
    idle->preUpdateAffector(0.3f);
    idle->preUpdateAffector(0.3f);
    EXPECT_EQ(idle->getTimeSinceLastUpdate(), 0.0f) << "no live particle, no time";
}

TEST_F(PUVortexLineRandomiserTest, RandomiserOffsetsDirectionsOrScaledPositions)
{
    auto* directions =
        liveAffectorFromScript<PURandomiser>("Randomiser", "max_deviation_x 1\ntime_step 0");
    ASSERT_NE(directions, nullptr);
    directions->notifyRescaled(Vec3(10, 10, 10));
    PUParticle3D particle;
    bool changed = false;
    for (int update = 0; update < 20; ++update)
    {
        // The direction carries over from one update to the next, so the limit of 1 applies to the
        // change and not to the total.
        const Vec3 before = particle.direction;
        run(directions, {&particle}, 0.1f);
        EXPECT_LE(std::abs(particle.direction.x - before.x), 1.0f)
            << "direction offsets are not scaled";
        EXPECT_EQ(particle.direction.y, 0.0f);
        changed = changed || particle.direction.x != before.x;
    }
    EXPECT_TRUE(changed) << "every update with live particles is a pass";

    auto* positions =
        liveAffectorFromScript<PURandomiser>("Randomiser", "rand_aff_max_deviation_y 1\n"
                                                           "use_direction false\ntime_step 0");
    ASSERT_NE(positions, nullptr);
    positions->notifyRescaled(Vec3(10, 10, 10));
    float largest = 0.0f;
    PUParticle3D frozen;
    frozen.frozen = true;
    for (int update = 0; update < 40; ++update)
    {
        // A new particle starts at the origin in each pass, so its position is a single offset of
        // at most 1 * 10. The frozen one is kept through all 40 passes.
        PUParticle3D moving;
        run(positions, {&moving, &frozen}, 0.1f);
        EXPECT_LE(std::abs(moving.position.y), 10.0f);
        largest = std::max(largest, std::abs(moving.position.y));
    }
    // Without scaling no offset could pass 1, so one larger value is enough to show the scale at
    // work.
    EXPECT_GT(largest, 1.0f) << "position offsets are scaled by the affector scale";
    EXPECT_EQ(frozen.position, Vec3()) << "a frozen particle keeps its place";
}

} // namespace
} // namespace kite
