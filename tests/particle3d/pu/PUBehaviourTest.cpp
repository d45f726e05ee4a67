// Behaviour templates: clones per particle, copies without masters, and the behaviour block.
#include "kite/particle3d/pu/PUBehaviourManager.h"
#include "kite/particle3d/pu/PUSlaveBehaviour.h"
#include "tests/particle3d/pu/ParticleEffectFixture.h"

namespace kite {
namespace {

// Builds a particle system from script text and checks how behaviour templates spread: from the
// script to the technique, from there to the particles in its pool, and from a technique to its
// clone. The second test needs no system and checks a bare particle's defaults, dimensions and
// speed.
class PUBehaviourTest : public test::ParticleEffectTest
{};

TEST_F(PUBehaviourTest, EveryParticleGetsItsOwnClones)
{
    PUParticleSystem3D* system =
        effect("system s\n{\ntechnique t\n{\nvisual_particle_quota 4\n"
               "behaviour Slave\n{\nanything 1\n}\nbehaviour Slave\n{\n}\n"
               "behaviour Master\n{\n}\nbehaviour\n{\n}\nemitter Point\n{\n}\n}\n}\n");
    ASSERT_NE(system, nullptr);
    PUParticleSystem3D* t = technique(system);
    ASSERT_EQ(t->getBehaviourTemplates().size(), 2u) << "unregistered and empty types make none";
    system->startParticleSystem();
    t->update(0.1f);
    std::set<PUBehaviour*> clones;
    // The update may already have moved particles from the inactive to the active list, so both
    // are gathered to cover the whole quota of 4.
    std::vector<Particle3D*> all(t->getParticlePool().getInactiveList().begin(),
                                 t->getParticlePool().getInactiveList().end());
    all.insert(all.end(), t->getParticlePool().getActiveList().begin(),
               t->getParticlePool().getActiveList().end());
    for (Particle3D* particle : all)
    {
        const auto& behaviours = static_cast<PUParticle3D*>(particle)->behaviours;
        ASSERT_EQ(behaviours.size(), 2u);
        clones.insert(behaviours.begin(), behaviours.end());
        EXPECT_EQ(behaviours[0]->getBehaviourType(), "Slave");
        EXPECT_EQ(behaviours[0]->getParticleSystem(), t);
    }
    // Pointers in a set count once, so 4 particles times 2 templates gives 8 only if no two
    // particles share a clone.
    EXPECT_EQ(clones.size(), 8u);

    auto* slave = static_cast<PUSlaveBehaviour*>(t->getBehaviourTemplates()[0]);
    // The master lives on this test's stack, so a clone that kept the pointer would refer to a
    // particle it has no tie to.
    PUParticle3D master;
    slave->masterParticle = &master;
    PUParticleSystem3D* copy = t->clone();
    ASSERT_EQ(copy->getBehaviourTemplates().size(), 2u);
    auto* copied = dynamic_cast<PUSlaveBehaviour*>(copy->getBehaviourTemplates()[0]);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->masterParticle, nullptr);
    EXPECT_EQ(copied->getParticleSystem(), copy);
    // Type names are case-sensitive: the script's "Slave" was found above.
    EXPECT_EQ(PUBehaviourManager::Instance()->createBehaviour("slave"), nullptr);
}

TEST_F(PUBehaviourTest, ParticleBasics)
{
    PUParticle3D particle;
    EXPECT_EQ(particle.timeToLive, 10.0f);
    EXPECT_EQ(particle.mass, 1.0f);
    EXPECT_EQ(particle.radius, 0.87f);
    EXPECT_EQ(particle.rotationAxis, Vec3(0, 0, 1));
    particle.width = 2;
    particle.height = 6;
    particle.depth = 4;
    // Zeros leave the old sizes in place but still mark the dimensions as the particle's own. The
    // radius becomes 3, half of the largest size, 6.
    particle.setDimensions(0, 0, 0);
    EXPECT_TRUE(particle.hasOwnDimensions);
    EXPECT_EQ(particle.width, 2.0f);
    EXPECT_EQ(particle.radius, 3.0f);
    particle.startSpeed = 5;
    particle.direction = Vec3(0, 3, 4);
    // The direction (0, 3, 4) has length 5, times the start speed 5 gives 25; once the start
    // length is 50, the result is 25 / 50 = 0.5.
    EXPECT_EQ(particle.currentSpeed(), 25.0f);
    particle.startScaledDirectionLength = 50;
    EXPECT_EQ(particle.currentSpeed(), 0.5f);
}

} // namespace
} // namespace kite
