// The system and technique blocks of a script and the settings they give the effect's nodes.
#include "kite/particle3d/pu/PUMaterialCache.h"
#include "tests/particle3d/pu/ParticleEffectFixture.h"
#include "tests/support/ParticleScriptSamples.h"

namespace kite {
namespace {

class PUTechniqueTranslatorTest : public test::ParticleEffectTest
{};

// A system block without a name still gives an object back, but nothing inside it is applied: the
// scale of 2 leaves getScaleX at 1 and the technique adds no child.
TEST_F(PUTechniqueTranslatorTest, AnUnnamedSystemStaysEmpty)
{
    PUParticleSystem3D* system = effect("system\n{\nscale 2 2 2\ntechnique t\n{\n}\n}\n");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getChildrenCount(), 0);
    EXPECT_EQ(system->getScaleX(), 1.0f);
}

TEST_F(PUTechniqueTranslatorTest, SettingsReachTheirNodes)
{
    PUParticleSystem3D* system = effect(R"(system fire
{
    scale 1 2 3
    scale_velocity 0.5
    keep_local true
    technique flames
    {
        enabled false
        position 1 2 3
        visual_particle_quota 7
        emitted_emitter_quota 4
        emitted_technique_quota 3
        emitted_system_quota 9
        material no_such_material_anywhere
        default_particle_width 5
        default_particle_height 6
        default_particle_depth 7
        lod_index 2
        use_alias anything at all
        unknown_keyword 1
    }
    technique flames
    {
        max_velocity 12
        visual_particle_quota lots
        emitted_emitter_quota many
    }
}
)");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getName(), "fire");
    EXPECT_EQ(system->getScaleX(), 1.0f);
    EXPECT_EQ(system->getScaleY(), 2.0f);
    EXPECT_EQ(system->getScaleZ(), 3.0f);
    EXPECT_EQ(system->getParticleSystemScaleVelocity(), 0.5f);
    EXPECT_TRUE(system->isKeepLocal());
    // Both technique blocks become children although they share a name, so they are told apart by
    // index. The assert stops the test here because technique() uses at(), which needs the index
    // to exist.
    ASSERT_EQ(system->getChildrenCount(), 2);

    PUParticleSystem3D* first = technique(system, 0);
    EXPECT_EQ(first->getName(), "flames");
    EXPECT_FALSE(first->isEnabled());
    EXPECT_EQ(first->getPosition3D(), Vec3(1, 2, 3));
    EXPECT_EQ(first->getParticleQuota(), 7u);
    EXPECT_EQ(first->getEmittedEmitterQuota(), 4u);
    // The 3 comes from emitted_technique_quota; the later emitted_system_quota 9 does not replace
    // it.
    EXPECT_EQ(first->getEmittedSystemQuota(), 3u);
    // The name is stored even though no such material exists, and the blend function then reads as
    // plain non-premultiplied alpha.
    EXPECT_EQ(first->getMaterialName(), "no_such_material_anywhere");
    EXPECT_EQ(first->getBlendFunc().src, BlendFunc::ALPHA_NON_PREMULTIPLIED.src);
    EXPECT_EQ(first->getBlendFunc().dst, BlendFunc::ALPHA_NON_PREMULTIPLIED.dst);
    EXPECT_EQ(first->getDefaultWidth(), 5.0f);
    EXPECT_EQ(first->getDefaultHeight(), 6.0f);
    EXPECT_EQ(first->getDefaultDepth(), 7.0f);
    EXPECT_FALSE(first->isMaxVelocitySet());

    PUParticleSystem3D* second = technique(system, 1);
    EXPECT_EQ(second->getName(), "flames");
    EXPECT_TRUE(second->isMaxVelocitySet());
    EXPECT_EQ(second->getMaxVelocity(), 12.0f);
    // `lots` and `many` are not numbers, so the quotas keep the values a technique starts with,
    // 500 and 50, while max_velocity in the same block still takes effect.
    EXPECT_EQ(second->getParticleQuota(), 500u) << "values that fail validation are skipped";
    EXPECT_EQ(second->getEmittedEmitterQuota(), 50u);
}

// The fuzz program's seed runs whole: every emitter type, emitted techniques and emitters, slaves.
TEST_F(PUTechniqueTranslatorTest, TheSampleEffectRuns)
{
    PUParticleSystem3D* system = effect(test::PARTICLE_EFFECT_SAMPLE);
    ASSERT_NE(system, nullptr);
    ASSERT_EQ(system->getChildrenCount(), 3);
    EXPECT_EQ(technique(system, 0)->getEmitters().size(), 6u);
    system->startParticleSystem();
    for (int i = 0; i < 30; ++i)
    {
        // The techniques are stepped directly, one after another, and not through the parent
        // system. Thirty steps of 0.1 give them about three seconds of simulated time, and the
        // counts below need particles alive at that point.
        for (Node* child : system->getChildren())
            static_cast<PUParticleSystem3D*>(child)->update(0.1f);
    }
    EXPECT_GT(technique(system, 0)->getAliveParticleCount(), 0);
    EXPECT_GT(technique(system, 2)->getAliveParticleCount(), 0);
}

} // namespace
} // namespace kite
