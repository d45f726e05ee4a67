// Scripted particle systems: creation from a script beside its materials, the pools, emission,
// expiry, motion, keep-local, emitted emitters and techniques, copying and the faults mended there.
#include "kite/particle3d/pu/PUMaterialCache.h"
#include "tests/particle3d/pu/ParticleEffectFixture.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace kite {
namespace {

using test::CountingListener;
using test::fixedValue;

// Adds nothing of its own: writeFile, effect, technique, pointTechnique, step and root come from
// the base fixture. Tests call update by hand with a chosen step, so particle counts and positions
// can be worked out from rate, speed and time.
class PUParticleSystemTest : public test::ParticleEffectTest
{};

// Gives null for a pool with no live particle, so callers check before they read. The cast holds
// only for pools filled with PUParticle3D, as the pools of these systems are.
PUParticle3D* firstLive(const Particle3DPool& pool)
{
    return pool.getActiveList().empty() ? nullptr
                                        : static_cast<PUParticle3D*>(pool.getActiveList().front());
}

// Counts the slots a pool was built with, whether their particles live or wait. One live particle
// in a pool made for a quota of 4 still gives 4.
size_t poolSize(const Particle3DPool& pool)
{
    return pool.getActiveList().size() + pool.getInactiveList().size();
}

TEST_F(PUParticleSystemTest, ANewSystemHasItsDefaults)
{
    PUParticleSystem3D* system = PUParticleSystem3D::create();
    EXPECT_EQ(system->getParticleQuota(), 500u);
    EXPECT_EQ(system->getEmittedEmitterQuota(), 50u);
    EXPECT_EQ(system->getEmittedSystemQuota(), 10u);
    EXPECT_EQ(system->getDefaultWidth(), 50.0f);
    EXPECT_EQ(system->getDefaultHeight(), 50.0f);
    EXPECT_EQ(system->getDefaultDepth(), 50.0f);
    // The limit reads as a number even though none was set, so the number alone does not tell
    // whether a limit was asked for; the flag does.
    EXPECT_EQ(system->getMaxVelocity(), 9999.0f);
    EXPECT_FALSE(system->isMaxVelocitySet());
    EXPECT_EQ(system->getParticleSystemScaleVelocity(), 1.0f);
}

TEST_F(PUParticleSystemTest, MaterialsBesideTheScriptsFolderLoadOncePerFolder)
{
    const std::string material = "{\ntechnique\n{\npass\n{\nscene_blend one one\n}\n}\n}\n";
    // The material cache is one instance shared by the whole process. The fixture's address in the
    // names keeps them apart from materials that other tests put there.
    const std::string first = "fx_first_" + std::to_string(reinterpret_cast<uintptr_t>(this));
    const std::string second = "fx_second_" + std::to_string(reinterpret_cast<uintptr_t>(this));
    writeFile("materials/a.material", "material " + first + "\n" + material);
    PUParticleSystem3D* a =
        effect("system a\n{\ntechnique t\n{\nmaterial " + first + "\n}\n}\n", "a.pu");
    ASSERT_NE(a, nullptr);
    // GL_ONE for both factors comes from the material's "scene_blend one one", so this shows that
    // the material beside the scripts folder was found by name and applied to the technique.
    EXPECT_EQ(technique(a)->getBlendFunc().src, static_cast<uint32_t>(GL_ONE));
    EXPECT_EQ(technique(a)->getBlendFunc().dst, static_cast<uint32_t>(GL_ONE));

    // The folder was walked for a.pu: a material file added since is not read for b.pu.
    writeFile("materials/b.material", "material " + second + "\n" + material);
    // This script names no material and so loads either way. The cache lookup after it is what
    // shows that the second file was not read.
    ASSERT_NE(effect("system b\n{\ntechnique t\n{\n}\n}\n", "b.pu"), nullptr);
    EXPECT_EQ(PUMaterialCache::getInstance()->getMaterial(second), nullptr);

    EXPECT_EQ(effect("", "empty.pu"), nullptr);
    EXPECT_EQ(PUParticleSystem3D::create(root + "/fx/scripts/missing.pu"), nullptr);
}

// A script or material file that cannot be read, and a material a technique names that no file
// gave, are each told in one line by the name the game used.
TEST_F(PUParticleSystemTest, WhatCannotBeReadIsToldOnceByItsName)
{
    const std::string script =
        writeFile("scripts/plain.pu", "system plain\n{\ntechnique t\n{\n}\n}\n");
    const std::string named =
        writeFile("scripts/named.pu", "system named\n{\ntechnique t\n{\nmaterial nowhere\n}\n}\n");
    // Beside the materials folder, so that only the case naming it reads it.
    const std::string unreadable = writeFile("broken.material", "");
    // The load is kept as a function so that it runs inside the loop, while that case's log
    // capture listens. A script that cannot be read gives no system, while a missing material
    // still gives one.
    const struct
    {
        std::function<PUParticleSystem3D*()> load;
        bool made;
        std::string told;
    } cases[] = {
        {[] { return PUParticleSystem3D::create("missing/effect.pu"); }, false,
         "\"missing/effect.pu\""},
        {[this] { return PUParticleSystem3D::create(root + "/fx/scripts/absent.pu"); }, false,
         "\"" + root + "/fx/scripts/absent.pu\""},
        {[&script] { return PUParticleSystem3D::create(script, "missing/fx.material"); }, true,
         "\"missing/fx.material\""},
        {[&script, &unreadable] { return PUParticleSystem3D::create(script, unreadable); }, true,
         "\"" + unreadable + "\""},
        {[&named] { return PUParticleSystem3D::create(named); }, true, "\"nowhere\""},
    };
    for (const auto& c : cases)
    {
        // A new capture for each case keeps the line count from adding up over the table.
        test::LogCapture log;
        EXPECT_EQ(c.load() != nullptr, c.made) << c.told;
        const std::string text = log.text();
        // Counting line ends counts messages: one failure must give one line, even if several
        // steps of the load notice it.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << c.told << ": " << text;
        EXPECT_NE(text.find(c.told), std::string::npos) << text;
        // An empty pair of quotes in the text would mean that a message lost the name it should
        // tell.
        EXPECT_EQ(text.find("\"\""), std::string::npos) << text;
    }
}

TEST_F(PUParticleSystemTest, AStoppedSystemRunsUntilItsLastParticleExpires)
{
    PUPointEmitter* emitter = nullptr;
    PUParticleSystem3D* system = pointTechnique(10, &emitter);
    emitter->setDynTotalTimeToLive(fixedValue(0.35f));
    system->startParticleSystem();
    step(system, 5);
    ASSERT_GT(system->getAliveParticleCount(), 0);
    system->stopParticleSystem();
    int alive = system->getAliveParticleCount();
    // Ten steps of 0.1 s are 1 s, well past the life of 0.35 s. The bound makes a system that
    // never drains fail the checks below instead of hanging the test.
    for (int i = 0; i < 10 && system->isPrepared(); ++i)
    {
        system->update(0.1f);
        EXPECT_LE(system->getAliveParticleCount(), alive) << "nothing is emitted while stopped";
        alive = system->getAliveParticleCount();
    }
    EXPECT_EQ(alive, 0);
    // A stopped system stays prepared while particles live and gives that state up once the last
    // has expired. The loop above relies on this to end.
    EXPECT_FALSE(system->isPrepared());
}

TEST_F(PUParticleSystemTest, ParticlesLiveTheirWholeTimeAndListenersHearEachEventOnce)
{
    PUPointEmitter* emitter = nullptr;
    PUParticleSystem3D* system = pointTechnique(0, &emitter);
    emitter->setDynTotalTimeToLive(fixedValue(0.1f));
    CountingListener listener;
    system->addListener(&listener);
    // Registered twice on purpose: the single emitted and expired entries below show that a
    // repeated listener is still called once for each event.
    system->addListener(&listener);
    system->startParticleSystem();
    system->update(0.1f); // prepares the pools
    // The emitter's rate is 0, so this forced particle is the only one and the counts below are
    // exact.
    system->forceEmission(emitter, 1);
    ASSERT_EQ(system->getAliveParticleCount(), 1);
    PUParticle3D* particle = listener.emitted.at(0);
    EXPECT_TRUE(particle->hasEventFlags(PUParticle3D::EMITTED));
    const Vec3 start = particle->position;
    // The life of 0.1 s equals this step. The particle lives through it, keeps its start position
    // and loses its EMITTED flag; the next step expires it.
    system->update(0.1f);
    EXPECT_EQ(system->getAliveParticleCount(), 1) << "a life equal to the step lasts through it";
    EXPECT_EQ(particle->position, start) << "a particle is not moved in its first step";
    EXPECT_EQ(particle->eventFlags, 0u);
    system->update(0.1f);
    EXPECT_EQ(system->getAliveParticleCount(), 0);
    EXPECT_EQ(listener.emitted.size(), 1u);
    ASSERT_EQ(listener.expired.size(), 1u);
    EXPECT_EQ(listener.expired[0], particle);
    // The listener is a local, so its pointer has to leave the system before this scope ends.
    system->removeListener(&listener);
}

// A rate of 40 over a step of 0.1 s gives 4 particles, born 0.1 / 4 = 0.025 s apart. At speed 10
// they stand at y 0, 0.25, 0.5 and 0.75 instead of on one spot.
TEST_F(PUParticleSystemTest, ABatchIsSpreadOverItsStep)
{
    PUParticleSystem3D* system = pointTechnique(40);
    system->startParticleSystem();
    system->update(0.1f);
    // A reference to the pool's own list, so the check after the second update sees the list as it
    // is by then.
    const auto& live = system->getParticlePool().getActiveList();
    ASSERT_EQ(live.size(), 4u);
    float expected = 0.0f;
    for (Particle3D* particle : live)
    {
        EXPECT_NEAR(particle->position.y, expected, 1e-4f);
        expected += 0.25f; // speed 10 for 0.025 s
    }
    system->update(0.1f);
    // The front particle stood at 0 and moves 10 * 0.1 = 1.
    EXPECT_NEAR(live.front()->position.y, 1.0f, 1e-4f) << "moved from the next step on";
}

TEST_F(PUParticleSystemTest, ForcedEmissionNeedsAnEnabledRunningSystem)
{
    PUPointEmitter* emitter = nullptr;
    PUParticleSystem3D* system = pointTechnique(0, &emitter);
    system->startParticleSystem();
    system->update(0.1f);
    system->setEnabled(false);
    system->forceEmission(emitter, 3);
    EXPECT_EQ(system->getAliveParticleCount(), 0);
    // Enabled again before the stop, so that being stopped is the one reason left to refuse the
    // next request.
    system->setEnabled(true);
    system->stopParticleSystem();
    system->forceEmission(emitter, 3);
    EXPECT_EQ(system->getAliveParticleCount(), 0);
    system->forceEmission(nullptr, 3);
    // After a stop, the system needs a start and an update before it takes forced particles again.
    system->startParticleSystem();
    system->update(0.1f);
    system->forceEmission(emitter, 3);
    // Three and not nine: the two refused requests were dropped, not kept for later.
    EXPECT_EQ(system->getAliveParticleCount(), 3);
}

// t1 bursts 3 visual particles and 1 clone of t2, which bursts 5 of its own.
const char* const NESTED_EFFECT = R"(system nested
{
    technique t1
    {
        emitted_technique_quota 4
        emitter Point visuals
        {
            emission_rate 3
            force_emission true
            velocity 0
        }
        emitter Point carrier
        {
            emission_rate 1
            force_emission true
            emits technique_particle t2
            velocity 0
        }
        emitter Point ghost
        {
            emits emitter_particle spare
            emission_rate 0
        }
        emitter Point spare
        {
            emission_rate 0
        }
    }
    technique t2
    {
        emitter Point inner
        {
            position 0 50 0
            emission_rate 5
            force_emission true
            velocity 0
        }
    }
}
)";

TEST_F(PUParticleSystemTest, EmittedTechniquesCountRunAndEmitWhereTheOriginalDoes)
{
    PUParticleSystem3D* system = effect(NESTED_EFFECT);
    ASSERT_NE(system, nullptr);
    ASSERT_EQ(system->getChildrenCount(), 2);
    PUParticleSystem3D* t1 = technique(system, 0);
    system->startParticleSystem();
    // The first step builds the pools from the script's quotas, so the two setters below come too
    // late to resize them.
    t1->update(0.1f);
    t1->setEmittedSystemQuota(99);
    t1->setEmittedEmitterQuota(99);
    t1->update(0.1f);
    // A technique's count takes in the particles of the clones it emitted: 3 visuals, the 1
    // carrier and the clone's 5.
    EXPECT_EQ(t1->getAliveParticleCount(), 3 + 1 + 5);
    // The pools of emitted things are keyed by the name they emit. "t2" has the 4 slots the script
    // asks for, and "spare" the default of 50.
    EXPECT_EQ(poolSize(t1->getEmittedSystemParticlePool().at("t2")), 4u);
    EXPECT_EQ(poolSize(t1->getEmittedEmitterParticlePool().at("spare")), 50u)
        << "quotas set late change nothing";
    // t2 is named by an emitter of t1, and that marks it as a template for clones.
    EXPECT_TRUE(technique(system, 1)->isMarkedForEmission());

    // The clone's emitter keeps its place: its particles start 50 above the carrier.
    auto* carrier = firstLive(t1->getEmittedSystemParticlePool().at("t2"));
    ASSERT_NE(carrier, nullptr);
    // The carrier is a particle of t1 whose entity is the cloned technique. The clone has pools of
    // its own, and the 5 particles are found there.
    auto* clone = static_cast<PUParticleSystem3D*>(carrier->entity);
    PUParticle3D* inner = firstLive(clone->getParticlePool());
    ASSERT_NE(inner, nullptr);
    EXPECT_NEAR(inner->position.y, carrier->position.y + 50.0f, 1e-3f);

    // Disabled, the technique still moves its own particles but no longer runs the clone.
    t1->setEnabled(false);
    // The clone's own clock shows whether it was run: it must stand still while t1 is disabled.
    const float before = clone->getTimeElapsedSinceStart();
    t1->update(0.1f);
    EXPECT_EQ(clone->getTimeElapsedSinceStart(), before);
    EXPECT_EQ(t1->getParticlePool().getActiveList().size(), 3u);

    // Cloning the system leaves its techniques out, so the copy has no children.
    EXPECT_EQ(system->clone()->getChildrenCount(), 0);
}

// A game asks the system it made from a script how many particles live: they all sit in its
// techniques, so it answers with their sum, and each technique keeps answering for itself alone.
TEST_F(PUParticleSystemTest, AScriptedSystemCountsTheParticlesOfItsTechniques)
{
    PUParticleSystem3D* system = effect("system s\n{\ntechnique a\n{\nemitter "
                                        "Point\n{\nemission_rate 2\nforce_emission true\n}\n}\n"
                                        "technique b\n{\nemitter Point\n{\nemission_rate "
                                        "5\nforce_emission true\ntime_to_live 0.15\n}\n}\n}\n");
    ASSERT_NE(system, nullptr);
    ASSERT_EQ(system->getChildrenCount(), 2);
    EXPECT_EQ(system->getAliveParticleCount(), 0) << "nothing before a start";
    system->startParticleSystem();
    // The start is given to the system, but the steps go to each technique directly, since the
    // particles are made there.
    for (Node* child : system->getChildren())
        static_cast<PUParticleSystem3D*>(child)->update(0.1f);
    EXPECT_EQ(technique(system, 0)->getAliveParticleCount(), 2);
    EXPECT_EQ(technique(system, 1)->getAliveParticleCount(), 5);
    EXPECT_EQ(system->getAliveParticleCount(), 2 + 5);
    EXPECT_TRUE(system->getParticlePool().getActiveList().empty())
        << "the system itself holds none";

    // Stopped, the system keeps its state while its techniques drain: b's particles expire first.
    system->stopParticleSystem();
    for (Node* child : system->getChildren())
        static_cast<PUParticleSystem3D*>(child)->update(0.1f);
    system->update(0.1f);
    // The 2 left are a's. The stop has not set the sum to zero, and the system goes on answering
    // for a technique that still drains.
    EXPECT_EQ(system->getAliveParticleCount(), 2);
}

// One script has a technique that emits itself, the other two techniques that emit each other.
// Cloning without a limit would never end, so coming through the loop is the test.
TEST_F(PUParticleSystemTest, TechniquesEmittingThemselvesDoNotRecurse)
{
    for (const char* script :
         {"system s\n{\ntechnique t\n{\nemitter Point\n{\nemits technique_particle t\n}\n}\n}\n",
          "system s\n{\ntechnique a\n{\nemitter Point\n{\nemits technique_particle b\n}\n}\n"
          "technique b\n{\nemitter Point\n{\nemits technique_particle a\n}\n}\n}\n"})
    {
        SCOPED_TRACE(script);
        PUParticleSystem3D* system = effect(script);
        ASSERT_NE(system, nullptr);
        system->startParticleSystem();
        // Sixty steps of 1/60 s make one second of running for each script.
        for (int i = 0; i < 60; ++i)
        {
            for (Node* child : system->getChildren())
                static_cast<PUParticleSystem3D*>(child)->update(1.0f / 60);
        }
        // Frees this script's system before the next one loads.
        PoolManager::getInstance()->getCurrentPool()->clear();
    }
}

// The velocity is 0, so any change of x comes from the technique's own movement. The result is 1
// and not 2: a movement is carried over to the particles once.
TEST_F(PUParticleSystemTest, KeepLocalMovesLiveParticlesWithTheTechnique)
{
    PUPointEmitter* emitter = nullptr;
    PUParticleSystem3D* system = pointTechnique(0, &emitter);
    emitter->setDynVelocity(fixedValue(0));
    system->setKeepLocal(true);
    system->startParticleSystem();
    system->update(0.1f);
    system->forceEmission(emitter, 1);
    PUParticle3D* particle = firstLive(system->getParticlePool());
    system->update(0.1f);
    system->setPosition3D(Vec3(1, 0, 0));
    system->update(0.1f); // measures the movement
    system->update(0.1f); // applies it
    EXPECT_NEAR(particle->position.x, 1.0f, 1e-5f);
}

TEST_F(PUParticleSystemTest, CopyingOntoAUsedSystemRebuildsIt)
{
    PUParticleSystem3D* source = pointTechnique(100);
    source->setParticleQuota(20);
    source->setName("source");
    PUParticleSystem3D* target = effect(NESTED_EFFECT);
    PUParticleSystem3D* used = technique(target, 0);
    // The target is started and stepped first so that it has live particles and pools for emitted
    // techniques, which the copy must replace.
    target->startParticleSystem();
    used->update(0.1f);
    used->update(0.1f);
    source->copyAttributesTo(used);
    // A null target has to be accepted and change nothing.
    source->copyAttributesTo(nullptr);
    EXPECT_EQ(used->getName(), "source");
    EXPECT_TRUE(used->getEmittedSystemParticlePool().empty());
    // The source's single emitter stands in place of the four t1 had, not beside them.
    ASSERT_EQ(used->getEmitters().size(), 1u);
    used->startParticleSystem();
    used->update(0.1f);
    // A rate of 100 for 0.1 s gives 10, under the copied quota of 20, and the pool is built anew
    // at that quota.
    EXPECT_EQ(used->getAliveParticleCount(), 10);
    EXPECT_EQ(poolSize(used->getParticlePool()), 20u);
}

TEST_F(PUParticleSystemTest, ASlaveLeavesItsMasterWhenItsTechniqueGoes)
{
    PUParticleSystem3D* system = effect(R"(system s
{
    technique master
    {
        emitter Point m
        {
            emission_rate 50
        }
    }
    technique slave
    {
        emitter Slave
        {
            master_technique_name master
            master_emitter_name m
        }
    }
}
)");
    ASSERT_NE(system, nullptr);
    // Keeps the system alive when the autorelease pool is cleared further down; the release at the
    // end balances it.
    system->retain();
    PUParticleSystem3D* master = technique(system, 0);
    PUParticleSystem3D* slave = technique(system, 1);
    system->startParticleSystem();
    // The slave is stepped before the master so that it already follows when the master's first
    // batch comes. The equal counts depend on this order.
    slave->update(0.1f);
    master->update(0.1f);
    EXPECT_EQ(slave->getAliveParticleCount(), master->getAliveParticleCount());
    // With the pool's references gone, removing the child lets the slave go while the master
    // stays.
    PoolManager::getInstance()->getCurrentPool()->clear();
    system->removeChild(slave);
    // The master goes on emitting here. A slave still registered with it would be reached through
    // a dangling pointer.
    step(master, 5);
    EXPECT_GT(master->getAliveParticleCount(), 0);
    system->release();
}

} // namespace
} // namespace kite
