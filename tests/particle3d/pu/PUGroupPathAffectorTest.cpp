// Affectors that look at the particle processed before, the flock's centre or a path.
#include "kite/particle3d/pu/PUAlignAffector.h"
#include "kite/particle3d/pu/PUCollisionAvoidanceAffector.h"
#include "kite/particle3d/pu/PUFlockCenteringAffector.h"
#include "kite/particle3d/pu/PUParticleFollower.h"
#include "kite/particle3d/pu/PUPathFollower.h"
#include "kite/particle3d/pu/PUVelocityMatchingAffector.h"
#include "tests/particle3d/pu/AffectorFixture.h"

namespace kite {
namespace {

// Runs affectors over small ordered groups of particles and checks how each one depends on the
// others or on a path. Order matters for aligning and following, where a particle is measured
// against the one processed before it, and flock centering carries a centre from one update to the
// next. The path follower instead depends on the remaining life, which the test sets by hand
// before each step.
class PUGroupPathAffectorTest : public test::AffectorTest
{};

TEST_F(PUGroupPathAffectorTest, AlignTurnsEachParticleTowardsTheOneBefore)
{
    auto* align = affectorFromScript<PUAlignAffector>("Align", "resize true");
    ASSERT_NE(align, nullptr);
    PUParticle3D first, second;
    second.position = Vec3(0, 2, 0);
    first.setDimensions(1, 7, 1);
    // The way from second to first is (0, -2, 0): its unit vector goes into the orientation and
    // its length, 2, becomes the height. The first particle has distance 0 to itself and keeps its
    // height of 7.
    run(align, {&first, &second}, 0.1f);
    EXPECT_EQ(Vec3(second.orientation.x, second.orientation.y, second.orientation.z),
              Vec3(0, -1, 0));
    EXPECT_EQ(second.height, 2.0f);
    EXPECT_EQ(first.height, 7.0f) << "the first particle is measured against itself";

    PUAlignAffector* fresh = PUAlignAffector::create();
    PUParticle3D alone;
    alone.position = Vec3(3, 3, 3);
    // The direct call leaves out the fixture's run, so no earlier particle has been noted. The
    // position is away from the origin so that a comparison with (0, 0, 0) would show up as a
    // non-zero orientation.
    fresh->updatePUAffector(&alone, 0.1f);
    EXPECT_EQ(Vec3(alone.orientation.x, alone.orientation.y, alone.orientation.z), Vec3())
        << "run before any first particle, a particle is compared with itself";
}

TEST_F(PUGroupPathAffectorTest, FlockCenteringPullsTowardsTheLastCentre)
{
    auto* flock = affectorFromScript<PUFlockCenteringAffector>("FlockCentering", "position 0 4 0");
    ASSERT_NE(flock, nullptr);
    PUParticle3D a, b;
    b.position = Vec3(2, 0, 0);
    // No centre exists yet, so the affector's position stands in: b gets ((0, 4, 0) - (2, 0, 0)) *
    // 0.5 = (-1, 2, 0).
    run(flock, {&a, &b}, 0.5f);
    expectNear(a.direction, Vec3(0, 2, 0), "first towards the affector");
    expectNear(b.direction, Vec3(-1, 2, 0));
    // Pushes add up, so the directions are cleared to show the second one alone. It uses the mean
    // of the positions 0 and 2.
    a.direction = b.direction = Vec3();
    run(flock, {&a, &b}, 0.5f);
    expectNear(a.direction, Vec3(0.5f, 0, 0), "then towards the centre (1, 0, 0)");
    expectNear(b.direction, Vec3(-0.5f, 0, 0));
}

TEST_F(PUGroupPathAffectorTest, FollowerKeepsItsDistance)
{
    auto* follower = affectorFromScript<PUParticleFollower>("ParticleFollower", "");
    ASSERT_NE(follower, nullptr);
    struct Case
    {
        Vec3 behind;
        Vec3 after;
    };
    // The default minimum distance is 10. A particle 15 away is set just inside it, at 9.999, in a
    // single step whatever the short time step; one at 5 is already close enough and stays.
    for (const Case& c :
         {Case{Vec3(0, 0, -15), Vec3(0, 0, -9.999f)}, Case{Vec3(0, 0, -5), Vec3(0, 0, -5)}})
    {
        PUParticle3D leader, behind;
        behind.position = c.behind;
        run(follower, {&leader, &behind}, 0.1f);
        EXPECT_EQ(leader.position, Vec3());
        expectNear(behind.position, c.after);
    }
    auto* limited =
        affectorFromScript<PUParticleFollower>("ParticleFollower", "follower_min_distance 1\n"
                                                                   "max_distance 10");
    PUParticle3D leader, far;
    far.position = Vec3(20, 0, 0);
    run(limited, {&leader, &far}, 0.1f);
    EXPECT_EQ(far.position, Vec3(20, 0, 0)) << "beyond the maximum a particle is let go";
}

TEST_F(PUGroupPathAffectorTest, PathFollowerMovesByThePathOverTheLife)
{
    auto* path = affectorFromScript<PUPathFollower>("PathFollower", "path_follower_point 0 0 0\n"
                                                                    "path_follower_point 0 10 0\n"
                                                                    "path_follower_point nowhere");
    ASSERT_NE(path, nullptr);
    // The unreadable third point is dropped and the two valid ones are kept.
    ASSERT_EQ(path->getNumPoints(), 2u);
    // The first list adds up to the life of 1, the second to 1.5. Its last step starts with no
    // life left and must not carry the particle past the end of the path.
    for (const std::vector<float>& steps : {std::vector<float>{0.25f, 0.25f, 0.25f, 0.25f},
                                            std::vector<float>{0.1f, 0.45f, 0.3f, 0.15f, 0.5f}})
    {
        PUParticle3D particle;
        particle.position = Vec3(3, 0, 0);
        particle.totalTimeToLive = 1.0f;
        float lived = 0.0f;
        for (float step : steps)
        {
            // Each run moves the particle by the path's change between the life already used and
            // that plus the step. A step of 0.25 adds 2.5 in y, and the particle's own offset of 3
            // in x is kept.
            particle.timeToLive = particle.totalTimeToLive - lived;
            run(path, {&particle}, step);
            lived += step;
        }
        expectNear(particle.position, Vec3(3, 10, 0));
    }
    auto* empty = affectorFromScript<PUPathFollower>("PathFollower", "");
    PUParticle3D still;
    run(empty, {&still}, 0.5f);
    EXPECT_EQ(still.position, Vec3());
}

TEST_F(PUGroupPathAffectorTest, AvoidanceAndMatchingOnlyHoldTheirRadius)
{
    auto* avoidance = affectorFromScript<PUCollisionAvoidanceAffector>("CollisionAvoidance",
                                                                       "avoidance_radius 5");
    ASSERT_NE(avoidance, nullptr);
    EXPECT_EQ(avoidance->getRadius(), 5.0f);
    auto* matching = affectorFromScript<PUVelocityMatchingAffector>("VelocityMatching",
                                                                    "velocity_matching_radius 7");
    ASSERT_NE(matching, nullptr);
    EXPECT_EQ(matching->getRadius(), 7.0f);
    // Non-zero values let the exact comparisons catch either affector clearing or changing the
    // position or direction.
    PUParticle3D particle;
    particle.position = Vec3(1, 2, 3);
    particle.direction = Vec3(4, 5, 6);
    run(avoidance, {&particle}, 0.1f);
    run(matching, {&particle}, 0.1f);
    EXPECT_EQ(particle.position, Vec3(1, 2, 3));
    EXPECT_EQ(particle.direction, Vec3(4, 5, 6));
}

} // namespace
} // namespace kite
