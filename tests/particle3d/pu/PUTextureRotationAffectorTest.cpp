// Texture frames stepped over a particle's life or on a shared clock, and texture and geometry
// rotation, read from scripts.
#include "kite/particle3d/pu/PUGeometryRotator.h"
#include "kite/particle3d/pu/PUTextureAnimator.h"
#include "kite/particle3d/pu/PUTextureRotator.h"
#include "tests/particle3d/pu/AffectorFixture.h"

#include <cmath>

namespace kite {
namespace {

class PUTextureRotationAffectorTest : public test::AffectorTest
{
protected:
    // The frame shown after each of `updates` steps of `delta`, for a particle emitted with `timeToLive`.
    std::vector<int> frames(PUTextureAnimator* animator, float timeToLive, int updates, float delta)
    {
        PUParticle3D particle;
        particle.timeToLive = timeToLive;
        animator->initParticleForEmission(&particle);
        std::vector<int> shown{particle.textureCoordIndex};
        for (int i = 0; i < updates; ++i)
        {
            run(animator, {&particle}, delta);
            shown.push_back(particle.textureCoordIndex);
        }
        return shown;
    }
};

TEST_F(PUTextureRotationAffectorTest, TextureAnimatorStepsThroughItsFrames)
{
    struct Case
    {
        const char* body;
        float timeToLive;
        float delta;
        std::vector<int> shown;
    };
    // Without time_step a frame lasts the time to live divided by the length of the sequence. Four
    // frames over 2.0 last 0.5 each, so with steps of 0.25 the frame first changes on the third
    // update, then on every second one, and wraps from 3 to 0. Up and down over 0 to 2 divides by
    // 5: 4.5 / 5 = 0.9, so a step of 1.0 moves one frame. With time_step 0.1 leftover time carries
    // over: steps of 0.07 reach 0.14, 0.21, 0.28 and 0.35, giving frames 1, 2, 2 and 3.
    const Case cases[] = {
        {"texture_coords_start 0\ntexture_coords_end 3\ntexture_start_random false",
         2.0f,
         0.25f,
         {0, 0, 0, 1, 1, 2, 2, 3, 3, 0}},
        {"end_texture_coords_range 2\ntexture_animation_type up_down\ntexture_start_random false",
         4.5f,
         1.0f,
         {0, 1, 2, 1, 0, 1, 2, 1}},
        {"texture_coords_end 3\ntime_step 0.1\ntexture_start_random false",
         100.0f,
         0.07f,
         {0, 0, 1, 2, 2, 3, 0, 0}},
        {"texture_coords_start 4\ntexture_coords_end 4\ntexture_animation_type random",
         1.0f,
         0.6f,
         {4, 4, 4, 4}},
    };
    for (const Case& c : cases)
    {
        auto* animator = affectorFromScript<PUTextureAnimator>("TextureAnimator", c.body);
        ASSERT_NE(animator, nullptr) << c.body;
        // One update fewer than the expected entries, as the first entry is the frame set at
        // emission.
        EXPECT_EQ(frames(animator, c.timeToLive, static_cast<int>(c.shown.size()) - 1, c.delta),
                  c.shown)
            << c.body;
    }

    // The script leaves out texture_start_random, so the start frame is random and is checked only
    // against the end of the range. The sequence 0 1 2 1 0 has five entries, which makes the
    // interval 5.0 / 5 = 1.
    auto* upDown =
        affectorFromScript<PUTextureAnimator>("TextureAnimator", "texture_coords_end 2\n"
                                                                 "texture_animation_type up_down");
    PUParticle3D particle;
    particle.timeToLive = 5.0f;
    upDown->initParticleForEmission(&particle);
    EXPECT_FLOAT_EQ(particle.textureAnimationInterval, 1.0f) << "its own step is time to live / 5";
    EXPECT_LE(particle.textureCoordIndex, 2) << "a random start stays in the range";
}

TEST_F(PUTextureRotationAffectorTest, SharedTimeStepMovesEveryParticleTogether)
{
    auto* animator = affectorFromScript<PUTextureAnimator>(
        "TextureAnimator", "texture_coords_end 9\n"
                           "time_step 0.1\ntexture_start_random false");
    ASSERT_NE(animator, nullptr);
    // Intervals taken from these lifetimes would be 0.1 and 5.0 for ten frames, and the two would
    // drift apart; time_step makes both follow one clock.
    PUParticle3D young, old;
    young.timeToLive = 1.0f;
    old.timeToLive = 50.0f;
    animator->initParticleForEmission(&young);
    animator->initParticleForEmission(&old);
    for (int i = 0; i < 7; ++i)
    {
        run(animator, {&young, &old}, 0.07f);
        EXPECT_EQ(young.textureCoordIndex, old.textureCoordIndex);
    }
    // Seven steps of 0.07 make 0.49, which holds four whole steps of 0.1.
    EXPECT_EQ(young.textureCoordIndex, 4);
}

TEST_F(PUTextureRotationAffectorTest, TextureRotatorWrapsOnce)
{
    struct Case
    {
        float delta;
        float rotation;
    };
    // The default speed is 10 radians per unit of time: 0.5 gives 5, below a full turn, and 0.7
    // gives 7, from which one full turn is taken, leaving about 0.717.
    for (const Case& c : {Case{0.5f, 5.0f}, Case{0.7f, 7.0f - 6.2831855f}})
    {
        auto* rotator = affectorFromScript<PUTextureRotator>("TextureRotator", "");
        ASSERT_NE(rotator, nullptr);
        PUParticle3D particle;
        rotator->initParticleForEmission(&particle);
        EXPECT_EQ(particle.zRotationSpeed, 10.0f);
        run(rotator, {&particle}, c.delta);
        EXPECT_NEAR(particle.zRotation, c.rotation, 1e-5f);
    }
    auto* own =
        affectorFromScript<PUTextureRotator>("TextureRotator", "tex_rot_use_own_rotation true\n"
                                                               "rotation 1\nrotation_speed 2");
    ASSERT_NE(own, nullptr);
    PUParticle3D particle;
    own->initParticleForEmission(&particle);
    // Changed after emission, so the result shows which speed is used: the particle's gives 1 - 4
    // * 0.5 = -1, while the script's 2 would give 2.
    particle.zRotationSpeed = -4.0f;
    run(own, {&particle}, 0.5f);
    EXPECT_NEAR(particle.zRotation, -1.0f, 1e-5f) << "its own speed, and negative angles stay";
}

TEST_F(PUTextureRotationAffectorTest, GeometryRotatorTurnsAboutASharedOrOwnAxis)
{
    auto* shared = affectorFromScript<PUGeometryRotator>("GeometryRotator",
                                                         "rotation_axis 0 1 0\nrotation_speed 1");
    ASSERT_NE(shared, nullptr);
    PUParticle3D particle;
    const Quaternion emitted(Vec3(1, 0, 0), 0.3f);
    particle.orientation = emitted;
    shared->initParticleForEmission(&particle);
    EXPECT_EQ(particle.orientation, emitted) << "a shared axis keeps the emitted orientation";
    run(shared, {&particle}, 0.5f);
    const Quaternion expected = Quaternion(Vec3(0, 1, 0), 0.5f) * emitted;
    EXPECT_NEAR(particle.orientation.x, expected.x, 1e-5f);
    EXPECT_NEAR(particle.orientation.y, expected.y, 1e-5f);
    EXPECT_NEAR(particle.orientation.w, expected.w, 1e-5f);

    auto* own =
        affectorFromScript<PUGeometryRotator>("GeometryRotator", "geom_rot_rotation_speed 2");
    ASSERT_NE(own, nullptr);
    PUParticle3D a, b;
    own->initParticleForEmission(&a);
    own->initParticleForEmission(&b);
    // With no rotation_axis in the script, an axis is drawn for each particle at emission, with
    // unit length and no negative component.
    EXPECT_NE(a.rotationAxis, b.rotationAxis);
    for (const PUParticle3D* p : {&a, &b})
    {
        EXPECT_NEAR(p->rotationAxis.length(), 1.0f, 1e-5f);
        EXPECT_GE(std::min({p->rotationAxis.x, p->rotationAxis.y, p->rotationAxis.z}), 0.0f);
        const Quaternion& q = p->orientation;
        EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f);
    }
    // Copied before the update, because run() changes the orientation in place and the expected
    // turn of 2 * 0.25 = 0.5 radians starts from it.
    const Quaternion before = a.orientation;
    run(own, {&a}, 0.25f);
    const Quaternion turned = Quaternion(a.rotationAxis, 0.5f) * before;
    EXPECT_NEAR(a.orientation.x, turned.x, 1e-5f);
    EXPECT_NEAR(a.orientation.z, turned.z, 1e-5f);
    EXPECT_NEAR(a.orientation.w, turned.w, 1e-5f);
}

} // namespace
} // namespace kite
