// The emitter types: where each starts its particles and, with auto direction, which way they go.
#include "kite/particle3d/pu/KTPUBoxEmitter.h"
#include "kite/particle3d/pu/PUCircleEmitter.h"
#include "kite/particle3d/pu/PULineEmitter.h"
#include "kite/particle3d/pu/PUMeshSurfaceEmitter.h"
#include "kite/particle3d/pu/PUPositionEmitter.h"
#include "kite/particle3d/pu/PUSlaveBehaviour.h"
#include "kite/particle3d/pu/PUSphereSurfaceEmitter.h"
#include "tests/3d/ModelFixtures.h"
#include "tests/particle3d/pu/ParticleEffectFixture.h"

#include <cmath>
#include <set>

namespace kite {
namespace {

using test::fixedValue;

// Shares one started technique and a store of hand-made particles, so a test can look at what an
// emitter writes into a particle without going through the technique's pool.
class PUEmitterFamilyTest : public test::ParticleEffectTest
{
protected:
    // A started technique holding `emitter`, which emits straight up at speed 1 with no cone.
    template <class Emitter>
    Emitter* attach(Emitter* emitter)
    {
        system = PUParticleSystem3D::create();
        // A fixed angle of 0 and speed of 1 take chance out of the direction, leaving the place as
        // the thing under test. The emitter is added before the start so that the start covers it.
        emitter->setDynAngle(fixedValue(0));
        emitter->setDynVelocity(fixedValue(1));
        system->addEmitter(emitter);
        system->startParticleSystem();
        return emitter;
    }

    PUParticle3D* emitOne(PUEmitter* emitter)
    {
        // The fixture owns the particle, so the pointer returned stays valid for the whole test.
        // Growing the vector moves the unique_ptrs but not the particles they point to.
        particles.emplace_back(std::make_unique<PUParticle3D>());
        emitter->initParticleForEmission(particles.back().get());
        return particles.back().get();
    }

    PUParticleSystem3D* system = nullptr;
    std::vector<std::unique_ptr<PUParticle3D>> particles;
};

TEST_F(PUEmitterFamilyTest, BoxEmitsInsideItsVolume)
{
    KTPUBoxEmitter* box = attach(KTPUBoxEmitter::create());
    for (int i = 0; i < 200; ++i)
    {
        // The box keeps the size it was created with; its particles must lie within 50 of the
        // centre on each axis.
        const Vec3 p = emitOne(box)->position;
        ASSERT_LE(std::abs(p.x), 50.0f);
        ASSERT_LE(std::abs(p.y), 50.0f);
        ASSERT_LE(std::abs(p.z), 50.0f);
    }
    box->setWidth(0);
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(emitOne(box)->position.x, 0.0f) << "a flat box emits from a plane";
}

TEST_F(PUEmitterFamilyTest, CircleStepsAroundItsRimAndWraps)
{
    PUCircleEmitter* circle = attach(PUCircleEmitter::create());
    circle->setRandom(false);
    circle->setRadius(1);
    // Starting again resets the angle. The first particle then sits one step of 0.1 along the rim,
    // not at angle 0, which is why the loop adds before it compares.
    circle->notifyStart();
    float expected = 0.0f;
    for (int i = 0; i < 70; ++i)
    {
        expected += 0.1f;
        // Seventy steps make 7 radians, so the run passes a full turn once: at the 63rd step 6.3
        // becomes about 0.017.
        if (expected > 6.2831853f)
            expected -= 6.2831853f;
        const Vec3 p = emitOne(circle)->position;
        ASSERT_NEAR(p.x, std::cos(expected), 1e-3f) << i;
        ASSERT_NEAR(p.z, std::sin(expected), 1e-3f) << i;
        ASSERT_NEAR(p.y, 0.0f, 1e-5f);
    }
    circle->notifyStart();
    EXPECT_NEAR(emitOne(circle)->position.x, std::cos(0.1f), 1e-4f) << "a restart begins again";

    // Changing the normal does not reset the angle. The restart used 0.1, this particle uses 0.2
    // and the one after the next normal uses 0.3, the angle expected there.
    circle->setNormal(Vec3(0, 0, 1));
    EXPECT_NEAR(emitOne(circle)->position.z, 0.0f, 1e-5f) << "normal z: the x-y plane";
    circle->setNormal(Vec3(0, -1, 0));
    const Vec3 p = emitOne(circle)->position;
    EXPECT_NEAR(p.x, std::cos(0.3f), 1e-4f);
    EXPECT_NEAR(p.z, -std::sin(0.3f), 1e-4f) << "turned by pi about x";
}

TEST_F(PUEmitterFamilyTest, LineEmitsAlongItsSegment)
{
    PULineEmitter* line = attach(PULineEmitter::create());
    line->setEnd(Vec3(10, 0, 0));
    for (int i = 0; i < 100; ++i)
    {
        const Vec3 p = emitOne(line)->position;
        ASSERT_GE(p.x, 0.0f);
        ASSERT_LE(p.x, 10.0f);
        ASSERT_EQ(p.y, 0.0f);
    }

    // With increments set, particles are laid out one after another along the line instead of at
    // random places on it.
    line->setMinIncrement(1);
    line->setMaxIncrement(3);
    line->notifyStart();
    line->notifyRescaled(Vec3(1, 1, 1));
    float previous = emitOne(line)->position.x;
    EXPECT_EQ(previous, 0.0f) << "the first particle starts at the emitter";
    while (previous < 10.0f)
    {
        const float x = emitOne(line)->position.x;
        // The accepted gap brackets the increments 1 and 3 times the length of the scale vector
        // (1, 1, 1), about 1.732: 1.73 to 5.20. As a gap has a lower bound, the loop must end, and
        // its last particle may lie beyond x = 10.
        ASSERT_GE(x - previous, 1.7f);
        ASSERT_LE(x - previous, 5.2f);
        previous = x;
    }
    EXPECT_EQ(line->calculateRequestedParticles(1.0f), 0u)
        << "past the end, nothing until a restart";
    line->notifyStart();
    EXPECT_GT(line->calculateRequestedParticles(1.0f), 0u);
}

TEST_F(PUEmitterFamilyTest, PositionsAreUsedInOrderOrAtRandom)
{
    PUPositionEmitter* positions = attach(PUPositionEmitter::create());
    for (float x : {1.0f, 2.0f, 3.0f})
        positions->addPosition(Vec3(x, 0, 0));
    positions->setRandomized(false);
    positions->setDynEmissionRate(fixedValue(100));
    // attach() started the technique while the list was still empty, so it is started again with
    // the positions in place.
    system->startParticleSystem();
    system->update(0.1f);
    system->update(0.1f);
    const auto& live = system->getParticlePool().getActiveList();
    // A rate of 100 over 0.1 s asks for ten particles per update, yet three positions allow three
    // particles in total when they are used in order.
    ASSERT_EQ(live.size(), 3u);
    float expected = 1.0f;
    for (Particle3D* particle : live)
        EXPECT_EQ((particle->position.x - particle->position.y * 0.0f), expected++);
    system->forceEmission(positions, 1);
    EXPECT_EQ(live.back()->position, Vec3(0, 0, 0))
        << "forced past the list: the emitter's own place";

    positions->removeAllPositions();
    positions->addPosition(Vec3(1, 0, 0));
    positions->addPosition(Vec3(2, 0, 0));
    positions->setRandomized(true);
    std::set<float> used;
    // With an even choice between two places, 50 draws miss one of them with a chance of 2^-49.
    for (int i = 0; i < 50; ++i)
        used.insert(emitOne(positions)->position.x);
    EXPECT_EQ(used, (std::set<float>{1.0f, 2.0f}));
}

TEST_F(PUEmitterFamilyTest, SphereSurfaceEmitsAtItsRadius)
{
    PUSphereSurfaceEmitter* sphere = attach(PUSphereSurfaceEmitter::create());
    sphere->notifyRescaled(Vec3(2, 2, 2));
    // The scale of 2 acts on the radius: a distance of 20 corresponds to 10 unscaled.
    for (int i = 0; i < 100; ++i)
        ASSERT_NEAR(emitOne(sphere)->position.length(), 20.0f, 1e-3f);
}

TEST_F(PUEmitterFamilyTest, MeshSurfaceEmitsOnTheModel)
{
    PUMeshSurfaceEmitter* mesh = attach(PUMeshSurfaceEmitter::create());
    mesh->setMeshName(test::modelFixture("cube.obj"));
    ASSERT_NE(mesh->getMeshInfo(), nullptr);
    // Six square faces of two triangles each.
    ASSERT_EQ(mesh->getMeshInfo()->triangles.size(), 12u);
    mesh->setDistribution(PUMeshSurfaceEmitter::MSD_HETEROGENEOUS_2);
    mesh->setAutoDirection(true);
    // The mesh is named again after the distribution is chosen, so the particles below come from a
    // mesh set up with that choice in place.
    mesh->setMeshName(test::modelFixture("cube.obj"));
    for (int i = 0; i < 100; ++i)
    {
        PUParticle3D* particle = emitOne(mesh);
        const Vec3& p = particle->position;
        const float largest = std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)});
        ASSERT_NEAR(largest, 1.0f, 1e-4f) << "on the surface";
        const Vec3 d = particle->direction;
        // For a unit vector the absolute components sum to 1 only along an axis; a diagonal in a
        // plane would give about 1.414. The speed of 1 from attach() makes the direction a unit
        // vector.
        ASSERT_NEAR(std::abs(d.x) + std::abs(d.y) + std::abs(d.z), 1.0f, 1e-4f)
            << "along a face normal";
    }
    // A mesh that cannot be loaded still leaves a mesh info to read, with no triangles in it.
    mesh->setMeshName(root + "/missing.mesh");
    EXPECT_TRUE(mesh->getMeshInfo()->triangles.empty());
}

TEST_F(PUEmitterFamilyTest, SlavesFollowTheirMasterParticles)
{
    PUParticleSystem3D* effectSystem = effect(R"(system s
{
    technique master
    {
        emitter Point m
        {
            emission_rate 20
            time_to_live 0.3
            angle 0
        }
        emitter Point other
        {
            emission_rate 20
        }
    }
    technique slave
    {
        behaviour Slave { }
        behaviour Slave { }
        emitter Slave
        {
            master_technique_name master
            master_emitter_name m
            time_to_live 5
        }
    }
}
)");
    ASSERT_NE(effectSystem, nullptr);
    PUParticleSystem3D* master = technique(effectSystem, 0);
    PUParticleSystem3D* slave = technique(effectSystem, 1);
    effectSystem->startParticleSystem();
    // The slave is updated before the master emits. No slave update comes between the master's and
    // the count, so the followers are created during the master's update. The two particles match
    // 20 per second over 0.1 s from m; those of the second emitter are not followed.
    slave->update(0.1f);
    master->update(0.1f);
    ASSERT_EQ(slave->getAliveParticleCount(), 2) << "one slave per particle of the master emitter";
    auto* follower = static_cast<PUParticle3D*>(slave->getParticlePool().getActiveList().front());
    auto* leader = static_cast<PUParticle3D*>(master->getParticlePool().getActiveList().front());
    // Both Slave behaviours of the technique reach the particle, and each must be bound to the
    // same leader.
    ASSERT_EQ(follower->behaviours.size(), 2u);
    for (PUBehaviour* behaviour : follower->behaviours)
        EXPECT_EQ(static_cast<PUSlaveBehaviour*>(behaviour)->masterParticle, leader);
    EXPECT_EQ(follower->position, leader->position);

    for (int i = 0; i < 2; ++i)
    {
        // From here the master goes first, so that the slave copies the leader's new place. That
        // place is left in previousPosition, because the follower then adds its own movement for
        // the step.
        master->update(0.1f);
        slave->update(0.1f);
        EXPECT_EQ(follower->previousPosition, leader->position)
            << "following, then moving on its own";
    }
    for (int i = 0; i < 3; ++i)
    {
        master->update(0.1f);
        slave->update(0.1f);
    }
    // The leader lives 0.3 s and these three steps take it past that, while the follower, with 5
    // s, is still alive to be checked.
    ASSERT_TRUE(leader->hasEventFlags(PUParticle3D::EXPIRED));
    const Vec3 last = follower->position;
    slave->update(0.1f);
    EXPECT_NE(follower->position, leader->position)
        << "a slave whose master expired goes its own way";
    // On its own the follower covers its speed of 100 times 0.1 s, a distance of 10 in one update.
    EXPECT_NEAR((follower->position - last).length(), 100.0f * 0.1f, 1e-2f);
}

} // namespace
} // namespace kite
