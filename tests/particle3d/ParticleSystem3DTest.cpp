// The 3D particle system node: its states, the components it holds, and the pool walk that lets a
// component hand the current particle back.
#include "kite/particle3d/Particle3D.h"
#include "kite/particle3d/Particle3DAffector.h"
#include "kite/particle3d/Particle3DEmitter.h"
#include "kite/particle3d/Particle3DRender.h"
#include "kite/particle3d/ParticleSystem3D.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kite {
namespace {

// Drives a bare particle system node by hand with small test components, to check its state
// changes, its drawing rule and its hold on reference-counted parts. The fixture puts three
// particles of its own into the node's pool, and each test then attaches components and calls
// start, update or draw directly. The components record what reaches them, so the tests read
// counts and pointers instead of rendered output. The last fixture test has an affector change the
// pool during the walk that is calling it, and the final test works on a pool without any system.
class CountingRender : public Particle3DRender
{
public:
    // The arguments are ignored, which is why the tests can draw with a null renderer.
    void render(Renderer*, const Mat4&, ParticleSystem3D*) override { ++renders; }
    void notifyStart() override
    {
        ++starts;
        Particle3DRender::notifyStart();
    }
    int renders = 0;
    int starts = 0;
};

// Records the particles it sees and hands back the ones it is told to.
class ReturningAffector : public Particle3DAffector
{
public:
    // The particle is recorded before it is handed back, so `seen` also holds the returned one.
    // `returnCurrent` takes no particle: it acts on the one the pool's walk stands at, so it
    // belongs inside the system's update.
    void updateAffector(Particle3D* particle, float) override
    {
        seen.push_back(particle);
        if (particle == toReturn)
            _particleSystem->getParticlePool().returnCurrent();
    }
    std::vector<Particle3D*> seen;
    Particle3D* toReturn = nullptr;
};

// A node that counts as alive whenever told to.
class SystemWithAlive : public ParticleSystem3D
{
public:
    // Replaces the real count, so a test can switch drawing on without emitting anything.
    int getAliveParticleCount() const override { return alive; }
    int alive = 0;
};

class ParticleSystem3DNodeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        system = new SystemWithAlive();
        for (auto& particle : particles)
            system->getParticlePool().addParticle(&particle);
    }
    // The system goes first, while the particles its pool points to still exist as fixture
    // members. Clearing the current autorelease pool then keeps autoreleased objects from reaching
    // the next test.
    void TearDown() override
    {
        system->release();
        PoolManager::getInstance()->getCurrentPool()->clear();
    }

    SystemWithAlive* system = nullptr;
    Particle3D particles[3];
};

TEST_F(ParticleSystem3DNodeTest, StatesMoveOnlyAlongTheirTable)
{
    system->pauseParticleSystem();
    EXPECT_EQ(system->getState(), ParticleSystem3D::State::STOP) << "pausing a stopped system";
    system->startParticleSystem();
    system->resumeParticleSystem();
    EXPECT_EQ(system->getState(), ParticleSystem3D::State::RUNNING) << "resuming a running system";
    system->pauseParticleSystem();
    EXPECT_EQ(system->getState(), ParticleSystem3D::State::PAUSE);
    system->stopParticleSystem();
    EXPECT_EQ(system->getState(), ParticleSystem3D::State::STOP);
}

TEST_F(ParticleSystem3DNodeTest, StartingTwiceStartsTheRenderOnce)
{
    auto* render = new CountingRender();
    system->setRender(render);
    // The system took its own reference in `setRender`, so the render stays valid for the checks
    // below.
    render->release();
    system->startParticleSystem();
    system->startParticleSystem();
    EXPECT_EQ(render->starts, 1);
    EXPECT_EQ(render->getParticleSystem(), system);
}

TEST_F(ParticleSystem3DNodeTest, DrawsOnlyWhileParticlesLive)
{
    auto* render = new CountingRender();
    system->setRender(render);
    render->release();
    system->startParticleSystem();
    system->update(0.1f); // no emitter, no affectors: nothing happens
    system->draw(nullptr, Mat4(), 0);
    EXPECT_EQ(render->renders, 0);
    system->alive = 1;
    system->draw(nullptr, Mat4(), 0);
    EXPECT_EQ(render->renders, 1);
}

TEST_F(ParticleSystem3DNodeTest, ComponentsAreHeldOnce)
{
    auto* affector = new ReturningAffector();
    system->addAffector(affector);
    system->addAffector(affector);
    system->addAffector(nullptr);
    EXPECT_EQ(system->getAffectors().size(), 1u);
    // One reference is the test's and one the system's; the repeated add and the null one leave
    // both the list and the count as they were.
    EXPECT_EQ(affector->getReferenceCount(), 2u);

    auto* emitter = new Particle3DEmitter();
    system->setEmitter(emitter);
    system->setEmitter(emitter);
    EXPECT_EQ(emitter->getReferenceCount(), 2u) << "the same emitter again is not released";
    system->setEmitter(nullptr);
    EXPECT_EQ(emitter->getReferenceCount(), 1u);

    system->removeAffector(5);
    EXPECT_EQ(system->getAffectors().size(), 1u) << "an index outside the list removes nothing";
    system->removeAffector(0);
    EXPECT_EQ(affector->getReferenceCount(), 1u);
    // These drop the test's own references, the last ones left after the system let go of both.
    affector->release();
    emitter->release();
}

TEST_F(ParticleSystem3DNodeTest, HandingBackTheCurrentParticleSkipsNoOther)
{
    for (int returned : {0, 1, 2})
    {
        SCOPED_TRACE(returned);
        Particle3DPool& pool = system->getParticlePool();
        // Returns the two particles still active from the round before, so the loop below can take
        // all three again.
        pool.returnAll();
        while (pool.takeParticle())
        {
        }
        auto* affector = new ReturningAffector();
        affector->toReturn = pool.getActiveList().begin() == pool.getActiveList().end()
                                 ? nullptr
                                 : *std::next(pool.getActiveList().begin(), returned);
        system->addAffector(affector);
        affector->release();
        // From the second round on the system is already running and this call changes nothing.
        system->startParticleSystem();
        system->update(0.1f);
        EXPECT_EQ(affector->seen.size(), 3u);
        EXPECT_EQ(pool.getActiveList().size(), 2u);
        // Handing back appends to the inactive list, so the particle just returned is its last
        // entry.
        EXPECT_EQ(pool.getInactiveList().back(), affector->toReturn);
        // The system holds the only reference by now, so `affector` must not be used after this.
        system->removeAllAffector();
    }
}

TEST(ParticleSystem3DPoolTest, TakingFromAnEmptyPoolChangesNothing)
{
    Particle3DPool pool;
    Particle3D particle;
    EXPECT_EQ(pool.takeParticle(), nullptr);
    EXPECT_TRUE(pool.getInactiveList().empty());
    pool.addParticle(&particle);
    EXPECT_EQ(pool.takeParticle(), &particle);
    EXPECT_EQ(pool.takeParticle(), nullptr);
    EXPECT_EQ(pool.getActiveList().size(), 1u);
    EXPECT_EQ(pool.first(), &particle);
    // Walking past the end stays at null, however often `next` is called.
    EXPECT_EQ(pool.next(), nullptr);
    EXPECT_EQ(pool.next(), nullptr);
}

} // namespace
} // namespace kite
