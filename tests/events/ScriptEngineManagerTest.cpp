/*
 * Exercises the script engine manager through a test double: who owns the installed engine, which
 * senders pass node events to it, and what happens with no engine at all. The scheduler entry
 * tests follow a script handler id from creation until the entry dies and the engine is told to
 * remove it. The manager, the autorelease pool and the notification center are shared by the whole
 * process, so what a test leaves in them would reach the next one unless it is cleared.
 */
#include <gtest/gtest.h>

#include "kite/runtime/AutoreleasePool.h"
#include "kite/events/NotificationCenter.h"
#include "kite/runtime/PoolManager.h"
#include "kite/events/SchedulerScriptHandlerEntry.h"
#include "kite/events/TimerScriptHandler.h"
#include "tests/runtime/ScriptEngineDouble.h"

namespace kite {
namespace {

using testing::ScriptEngineDouble;

// Brings the shared state back to no engine and an emptied current pool after each test, which the
// tests that expect a null engine at their start rely on.
class ScriptEngineManagerTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The pool goes first, so that entries still waiting in it die while the engine they
        // report their handler to is installed.
        PoolManager::getInstance()->getCurrentPool()->clear();
        ScriptEngineManager::destroyInstance();
    }

    // A made-up address with no object behind it. The senders may hand it on and the tests compare
    // it, but reading through it would crash.
    Node* const node = reinterpret_cast<Node*>(0x1234);
};

TEST_F(ScriptEngineManagerTest, InstallingAnEngineDeletesOnlyAnotherOne)
{
    bool firstDestroyed = false;
    bool secondDestroyed = false;
    auto* first = new ScriptEngineDouble(ScriptType::LUA, &firstDestroyed);
    auto* second = new ScriptEngineDouble(ScriptType::LUA, &secondDestroyed);
    ScriptEngineManager* manager = ScriptEngineManager::getInstance();
    EXPECT_EQ(nullptr, manager->getScriptEngine());

    manager->setScriptEngine(first);
    // Installing the engine that is already there must change nothing: deleting the old one before
    // storing the new would leave the manager with a dangling pointer.
    manager->setScriptEngine(first);
    EXPECT_FALSE(firstDestroyed);
    manager->setScriptEngine(second);
    EXPECT_TRUE(firstDestroyed);
    EXPECT_EQ(second, ScriptEngineManager::getInstalledEngine());

    // The manager owns the engine it holds last, so destroying the manager deletes the second one
    // too.
    ScriptEngineManager::destroyInstance();
    EXPECT_TRUE(secondDestroyed);
    EXPECT_EQ(nullptr, ScriptEngineManager::getInstalledEngine());
}

TEST_F(ScriptEngineManagerTest, NodeEventSenders)
{
    ScriptEngineDouble* engine = ScriptEngineDouble::install();
    EXPECT_TRUE(ScriptEngineManager::sendNodeEventToLua(node, NodeEventData::ENTER));
    EXPECT_TRUE(ScriptEngineManager::sendNodeEventToLuaIfFree(node, NodeEventData::EXIT));
    EXPECT_EQ(1, ScriptEngineManager::sendEventToLua(node, NodeEventData::CLEANUP));
    ASSERT_EQ(3u, engine->events.size());
    EXPECT_EQ(ScriptEventKind::NODE, engine->events[0].kind);
    EXPECT_EQ(node, engine->events[0].node);
    // ENTER, EXIT and CLEANUP reach the engine as the numbers 0, 1 and 4, in the order they were
    // sent.
    EXPECT_EQ((std::vector<int>{0, 1, 4}),
              (std::vector<int>{engine->events[0].action, engine->events[1].action,
                                engine->events[2].action}));

    // The boolean senders report the engine's answer, not the delivery: with 0 the result is false
    // although the count of events rises from 3 to 4.
    engine->sendEventResult = 0;
    EXPECT_FALSE(ScriptEngineManager::sendNodeEventToLua(node, NodeEventData::ENTER));
    EXPECT_EQ(4u, engine->events.size()); // sent, but not handled
}

TEST_F(ScriptEngineManagerTest, SendersStayQuietWhileTheEngineIsInsideAScriptCall)
{
    ScriptEngineDouble* engine = ScriptEngineDouble::install();
    engine->calledFromScript = true;
    // This sender has to be tried first. The other one clears the flag as it declines, after which
    // there would be nothing left to hold this one back.
    EXPECT_FALSE(ScriptEngineManager::sendNodeEventToLuaIfFree(node, NodeEventData::ENTER));
    EXPECT_TRUE(engine->calledFromScript); // left alone
    EXPECT_FALSE(ScriptEngineManager::sendNodeEventToLua(node, NodeEventData::ENTER));
    EXPECT_FALSE(engine->calledFromScript); // cleared
    EXPECT_TRUE(engine->events.empty());
    EXPECT_EQ(1, ScriptEngineManager::sendEventToLua(node, NodeEventData::EXIT)); // unconditional
}

TEST_F(ScriptEngineManagerTest, SendersWithoutAnEngineReportNothingSent)
{
    EXPECT_FALSE(ScriptEngineManager::sendNodeEventToLua(node, NodeEventData::ENTER));
    EXPECT_FALSE(ScriptEngineManager::sendNodeEventToLuaIfFree(node, NodeEventData::ENTER));
    EXPECT_EQ(0, ScriptEngineManager::sendEventToLua(node, NodeEventData::ENTER));
}

TEST_F(ScriptEngineManagerTest, SchedulerEntriesTakeConsecutiveIdsAndFreeTheirHandler)
{
    ScriptEngineDouble* engine = ScriptEngineDouble::install();
    SchedulerScriptHandlerEntry* first = SchedulerScriptHandlerEntry::create(7, 0.5f, true);
    SchedulerScriptHandlerEntry* second = SchedulerScriptHandlerEntry::create(0, 0.5f, false);
    // The ids are compared with each other and not with fixed numbers, so entries made earlier in
    // the process do not matter.
    EXPECT_EQ(first->getEntryId() + 1, second->getEntryId());
    EXPECT_EQ(7, first->getHandler());
    EXPECT_TRUE(first->isPaused());
    EXPECT_FALSE(first->isMarkedForDeletion());
    EXPECT_EQ(0.5f, first->getTimer()->getInterval());
    EXPECT_EQ(7, first->getTimer()->getScriptHandler());

    PoolManager::getInstance()->getCurrentPool()->clear(); // both die; only one held a handler
    // Handler 0 stands for no handler, so the second entry's death adds nothing to the list.
    EXPECT_EQ((std::vector<int>{7}), engine->removedHandlers);
}

TEST_F(ScriptEngineManagerTest, EntryOutlivingTheEngineDiesQuietly)
{
    bool engineDestroyed = false;
    ScriptEngineManager::getInstance()->setScriptEngine(
        new ScriptEngineDouble(ScriptType::LUA, &engineDestroyed));
    SchedulerScriptHandlerEntry* entry = SchedulerScriptHandlerEntry::create(7, 0.0f, false);
    // The entry's timer, kept here, shows when the entry lets it go.
    TimerScriptHandler* timer = entry->getTimer();
    // The timer now has two references, the entry's and this one. The count of 1 further down
    // therefore proves that the entry released its own.
    timer->retain();
    // With the engine gone before the entry, the entry's end finds nobody to remove handler 7 from
    // and must cope with that.
    ScriptEngineManager::destroyInstance();
    EXPECT_TRUE(engineDestroyed);
    EXPECT_EQ(nullptr, ScriptEngineManager::getInstalledEngine());

    PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(1u, timer->getReferenceCount()) << "the entry is gone";
    timer->release();
}

TEST(NotificationCenterTest, FindsTheFirstObserverOfAName)
{
    NotificationCenter* center = NotificationCenter::getInstance();
    center->addScriptObserver("score", 11);
    center->addScriptObserver("score", 12);
    center->addScriptObserver("", 13);
    EXPECT_EQ(11, center->getObserverHandlerByName("score"));
    // An empty name finds nothing, although 13 was added under one, and "scores" shows that names
    // are compared whole.
    EXPECT_EQ(0, center->getObserverHandlerByName(""));
    EXPECT_EQ(0, center->getObserverHandlerByName("scores"));
    NotificationCenter::destroyInstance();
}

} // namespace
} // namespace kite
