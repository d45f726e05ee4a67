// The ceilings on what particle scripts may make: particles per effect and per scene, and noise
// octaves. A ceiling that bites logs one line and the rest is not made.
#include "kite/particle3d/Particle3DBudget.h"
#include "kite/particle3d/pu/PUForceFieldAffector.h"
#include "kite/scene/Scene.h"
#include "tests/particle3d/pu/ParticleEffectFixture.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <string>

namespace kite {
namespace {

class PUParticleBudgetTest : public test::ParticleEffectTest
{
protected:
    void TearDown() override
    {
        Particle3DBudget::setMaxParticlesPerSystem(Particle3DBudget::DEFAULT_PARTICLES_PER_SYSTEM);
        Particle3DBudget::setMaxParticlesPerScene(Particle3DBudget::DEFAULT_PARTICLES_PER_SCENE);
        Particle3DBudget::setMaxNoiseOctaves(Particle3DBudget::DEFAULT_NOISE_OCTAVES);
        ParticleEffectTest::TearDown();
    }

    // Starts the effect and steps each technique once, which builds its pools.
    static void build(PUParticleSystem3D* effect)
    {
        effect->startParticleSystem();
        for (Node* child : effect->getChildren())
            static_cast<PUParticleSystem3D*>(child)->update(0.1f);
    }

    // Every particle the pools of a system hold, with those of the techniques it emits.
    static size_t made(PUParticleSystem3D* system)
    {
        size_t count = 0;
        system->forEachPool([&count](const Particle3DPool& pool) {
            for (const auto* list : {&pool.getActiveList(), &pool.getInactiveList()})
            {
                count += list->size();
                for (Particle3D* particle : *list)
                {
                    auto* carried = static_cast<PUParticle3D*>(particle);
                    if (carried->kind == PUParticle3D::PT_TECHNIQUE)
                        count += made(static_cast<PUParticleSystem3D*>(carried->entity));
                }
            }
        });
        return count;
    }

    static size_t madeByEffect(PUParticleSystem3D* effect)
    {
        size_t count = 0;
        for (Node* child : effect->getChildren())
            count += made(static_cast<PUParticleSystem3D*>(child));
        return count;
    }

    static size_t lines(const test::LogCapture& log, const std::string& part)
    {
        const std::string text = log.text();
        size_t count = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++count;
        return count;
    }
};

// A few hundred bytes that ask for 1,024 techniques of 1,024 particles each, and a quota of four
// thousand million beside them.
const char* const WORST_SCRIPT = R"(system worst
{
    technique outer
    {
        visual_particle_quota 1024
        emitted_technique_quota 1024
        emitter Point many
        {
            emits technique_particle inner
            emission_rate 1024
            force_emission true
        }
    }
    technique inner
    {
        visual_particle_quota 1024
        emitter Point dense
        {
            emission_rate 100000
        }
    }
    technique huge
    {
        visual_particle_quota 4000000000
        emitter Point dense
        {
            emission_rate 100000
        }
    }
}
)";

TEST_F(PUParticleBudgetTest, TheWorstScriptStaysUnderItsCeilingWithOneLogLine)
{
    test::LogCapture log;
    PUParticleSystem3D* worst = effect(WORST_SCRIPT);
    ASSERT_NE(worst, nullptr);
    build(worst);
    build(worst);
    const size_t count = madeByEffect(worst);
    EXPECT_LE(count, Particle3DBudget::DEFAULT_PARTICLES_PER_SYSTEM);
    EXPECT_GT(count, Particle3DBudget::DEFAULT_PARTICLES_PER_SYSTEM / 2) << "the ceiling is used";
    EXPECT_EQ(lines(log, "Particle effect \"worst\""), 1u) << log.text();
    EXPECT_TRUE(log.contains("more than 16384 particles")) << log.text();

    // Its particles go back with it: a new effect has the whole ceiling again.
    PoolManager::getInstance()->getCurrentPool()->clear();
    PUParticleSystem3D* again = effect(WORST_SCRIPT, "again.pu");
    ASSERT_NE(again, nullptr);
    build(again);
    EXPECT_GT(madeByEffect(again), Particle3DBudget::DEFAULT_PARTICLES_PER_SYSTEM / 2);
}

// Effects of one scene share its ceiling: the second gets what the first left, and says so once.
// An effect outside the scene has its own.
TEST_F(PUParticleBudgetTest, EffectsOfOneSceneShareItsCeiling)
{
    Particle3DBudget::setMaxParticlesPerSystem(300);
    Particle3DBudget::setMaxParticlesPerScene(500);
    const std::string script = "system s\n{\ntechnique t\n{\nvisual_particle_quota 400\n"
                               "emitter Point\n{\nemission_rate 1000\n}\n}\n}\n";
    Scene* scene = Scene::create();
    test::LogCapture log;
    PUParticleSystem3D* first = effect(script, "first.pu");
    PUParticleSystem3D* second = effect(script, "second.pu");
    PUParticleSystem3D* outside = effect(script, "outside.pu");
    scene->addChild(first);
    scene->addChild(second);
    build(first);
    build(second);
    build(outside);
    EXPECT_EQ(madeByEffect(first), 300u) << "the effect's own ceiling";
    EXPECT_EQ(madeByEffect(second), 200u) << "what the scene had left";
    EXPECT_EQ(madeByEffect(outside), 300u);
    EXPECT_EQ(lines(log, "its quotas ask for more than 300 particles"), 2u) << log.text();
    EXPECT_EQ(lines(log, "its scene's effects ask for more than 500 particles"), 1u) << log.text();

    // Removed from the scene and freed, the first gives its share back.
    scene->retain();
    scene->removeChild(first);
    PoolManager::getInstance()->getCurrentPool()->clear();
    PUParticleSystem3D* third = effect(script, "third.pu");
    scene->addChild(third);
    build(third);
    EXPECT_EQ(madeByEffect(third), 300u);
    scene->release();
}

TEST_F(PUParticleBudgetTest, NoiseOctavesStopAtTheirCeiling)
{
    PUForceFieldAffector* field = PUForceFieldAffector::create();
    test::LogCapture log;
    field->setOctaves(65535);
    EXPECT_EQ(field->getOctaves(), Particle3DBudget::DEFAULT_NOISE_OCTAVES);
    EXPECT_TRUE(log.contains("65535 noise octaves asked, 4 are used")) << log.text();
    Particle3DBudget::setMaxNoiseOctaves(20);
    field->setOctaves(20);
    EXPECT_EQ(field->getOctaves(), 20);
    EXPECT_EQ(lines(log, "octaves asked"), 1u);
}

} // namespace
} // namespace kite
