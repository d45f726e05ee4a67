/*
 * Checks how reference counts, autorelease pools and the script engine together decide when and
 * how an object dies. Probes report their destruction through a callback, and endFrame clears the
 * current pool, which carries out the releases that autorelease postponed. The pool manager and
 * the engine holder are shared by the whole process, so the fixture drains the pool and drops the
 * engine after each test.
 */
#include <gtest/gtest.h>

#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/runtime/Ref.h"
#include "tests/runtime/ScriptEngineDouble.h"

namespace kite {
namespace {

using testing::Probe;
using testing::ScriptEngineDouble;

// Stands in for the end of a drawn frame, where the main loop drains the current pool.
void endFrame()
{
    PoolManager::getInstance()->getCurrentPool()->clear();
}

class RefTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Callbacks in these tests capture locals by reference, so such a probe must die before
        // its test body returns; by now those locals are gone.
        endFrame();
        ScriptEngineManager::destroyInstance();
    }
};

TEST_F(RefTest, FreshObjectsCountOneAndTakeConsecutiveIds)
{
    Probe first;
    Probe second;
    EXPECT_EQ(1u, first.getReferenceCount());
    EXPECT_EQ(0, first.getLuaId());
    EXPECT_EQ(nullptr, first.getScriptObject());
    // Holds only while no other object is created between the two probes.
    EXPECT_EQ(first.getObjectId() + 1, second.getObjectId());
}

TEST_F(RefTest, AutoreleasedObjectDiesAtTheEndOfTheFrameUnlessRetained)
{
    bool dropped = false;
    bool kept = false;
    Probe::create([&] { dropped = true; });
    Probe* retained = Probe::create([&] { kept = true; });
    // The count goes from 1 to 2 here, back to 1 at the clear, and to 0 at the explicit release.
    retained->retain();

    EXPECT_FALSE(dropped);
    endFrame();
    EXPECT_TRUE(dropped);
    EXPECT_FALSE(kept);
    EXPECT_EQ(1u, retained->getReferenceCount());
    retained->release();
    EXPECT_TRUE(kept);
}

TEST_F(RefTest, AutoreleasingTwiceReleasesTwiceAtTheClear)
{
    bool destroyed = false;
    Probe* probe = Probe::create([&] { destroyed = true; });
    probe->retain();
    // autorelease leaves the count at 2 but enters the probe a second time, so the clear releases
    // it twice.
    probe->autorelease();
    EXPECT_EQ(2u, probe->getReferenceCount());
    endFrame();
    EXPECT_TRUE(destroyed);
}

TEST_F(RefTest, ObjectAutoreleasedDuringAClearDiesAtTheNextClear)
{
    bool lateDestroyed = false;
    // Made with new, so it is in no pool until the other probe's destructor puts it there.
    Probe* late = new Probe([&] { lateDestroyed = true; });
    // The first object's destructor hands the second to the pool while the pool is being cleared.
    Probe::create([late] { late->autorelease(); });

    endFrame();
    EXPECT_FALSE(lateDestroyed);
    EXPECT_TRUE(PoolManager::getInstance()->getCurrentPool()->contains(late));
    endFrame();
    EXPECT_TRUE(lateDestroyed);
}

TEST_F(RefTest, PoolManagerStartsWithOneNamedPoolAndDrainsItOnDestruction)
{
    // Dropping the existing manager makes getInstance build a fresh one, whatever earlier tests
    // left behind.
    PoolManager::destroyInstance();
    PoolManager* manager = PoolManager::getInstance();
    EXPECT_EQ(1u, manager->getPoolCount());
    EXPECT_EQ("kite autorelease pool", manager->getCurrentPool()->getName());

    bool destroyed = false;
    Probe::create([&] { destroyed = true; });
    PoolManager::destroyInstance();
    EXPECT_TRUE(destroyed);
}

TEST_F(RefTest, NestedPoolBecomesCurrentUntilDestroyed)
{
    AutoreleasePool* outer = PoolManager::getInstance()->getCurrentPool();
    bool destroyed = false;
    {
        // Construction alone makes this pool current; leaving the block drains it and brings the
        // outer one back.
        AutoreleasePool inner("inner");
        EXPECT_EQ(&inner, PoolManager::getInstance()->getCurrentPool());
        Probe::create([&] { destroyed = true; });
    }
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(outer, PoolManager::getInstance()->getCurrentPool());
}

TEST_F(RefTest, DestructorTellsTheScriptEngineOnlyAboutObjectsItKnows)
{
    struct Case
    {
        ScriptType engineType;
        int32_t luaId;
        bool notified;
    };
    // With a Lua engine, id 0 means scripts never saw the object. An OBJECT_BOUND engine is told
    // whatever the id.
    const Case cases[] = {
        {ScriptType::LUA, 0, false},
        {ScriptType::LUA, 5, true},
        {ScriptType::OBJECT_BOUND, 0, true},
    };
    for (const Case& c : cases)
    {
        ScriptEngineDouble* engine = ScriptEngineDouble::install(c.engineType);
        auto* probe = new Probe();
        probe->setLuaId(c.luaId);
        probe->release();
        EXPECT_EQ(c.notified ? 1u : 0u, engine->removedObjects.size()) << "lua id " << c.luaId;
        if (c.notified)
        {
            // The probe is already deleted; only its address is compared.
            EXPECT_EQ(probe, engine->removedObjects[0]);
        }
    }
}

TEST_F(RefTest, ObjectsOutlivingTheScriptEngineDieQuietly)
{
    ScriptEngineDouble::install();
    Probe* probe = Probe::create();
    probe->setLuaId(3);
    // Shutdown order: the engine goes first, the pools drain afterwards.
    ScriptEngineManager::destroyInstance();
    // Id 3 would be reported to a Lua engine, but the destructor now finds none and must not bring
    // one into being.
    endFrame();
    EXPECT_EQ(nullptr, ScriptEngineManager::getInstalledEngine());
}

} // namespace
} // namespace kite
