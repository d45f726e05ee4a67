/*
 * Drives a component container directly and checks which hooks its components hear, in what order,
 * and who holds the last reference. Journal components write enter, exit, update and their own
 * release into one shared list, which a test empties with take() before the step it wants to
 * observe. Created components also belong to the autorelease pool, so tests that watch for a
 * release clear that pool first and leave the container as the only holder.
 */
#include "kite/events/Component.h"
#include "kite/events/ComponentContainer.h"
#include "kite/events/Scheduler.h"
#include "kite/runtime/ScriptEngineManager.h"
#include "kite/scene/Node.h"
#include "tests/runtime/ScriptEngineDouble.h"
#include "tests/support/SceneWithoutDirector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kite;

namespace {

// Global, so that a component can still write to it from its destructor, whenever the last
// reference goes.
std::vector<std::string> g_journal;

// Writes its hooks and its release into the journal.
class JournalComponent : public Component
{
public:
    static JournalComponent* create(const std::string& name)
    {
        auto* component = new JournalComponent();
        component->setName(name);
        component->autorelease();
        return component;
    }
    // The name lives in the base class, which is destroyed after this body, so it can still be
    // read here.
    ~JournalComponent() override { g_journal.push_back(getName() + " released"); }
    void onEnter() override { g_journal.push_back(getName() + " enter"); }
    void onExit() override { g_journal.push_back(getName() + " exit"); }
    void update(float) override { g_journal.push_back(getName() + " update"); }
};

class ComponentContainerTest : public test::SceneWithoutDirector
{
protected:
    void SetUp() override
    {
        SceneWithoutDirector::SetUp();
        g_journal.clear();
        owner = Node::create();
        // Some tests clear the autorelease pool midway; without this reference the owner would go
        // with it.
        owner->retain();
    }
    void TearDown() override
    {
        owner->release();
        SceneWithoutDirector::TearDown();
    }
    // Returns the entries so far and leaves the journal empty, so the next call reports only what
    // happened in between.
    std::vector<std::string> take() { return std::exchange(g_journal, {}); }

    Node* owner = nullptr;
};

using Journal = std::vector<std::string>;

TEST_F(ComponentContainerTest, NamesAreUnique)
{
    ComponentContainer container(owner);
    auto* first = JournalComponent::create("");
    auto* second = JournalComponent::create("");
    EXPECT_TRUE(container.add(first));
    EXPECT_FALSE(container.add(second)) << "two empty names collide too";
    EXPECT_EQ(container.get(""), first);
    EXPECT_EQ(first->getOwner(), owner);
    EXPECT_EQ(second->getOwner(), nullptr);
    // The one reference left is the one create() handed to the pool.
    EXPECT_EQ(second->getReferenceCount(), 1u) << "a refused component is not retained";
    EXPECT_EQ(take(), (Journal{" enter"}));
}

TEST_F(ComponentContainerTest, RemovingTellsTheComponentBeforeItGoes)
{
    ComponentContainer container(owner);
    EXPECT_FALSE(container.remove(JournalComponent::create("never added")))
        << "no components at all yet";
    EXPECT_TRUE(container.isEmpty());

    container.add(JournalComponent::create("a"));
    // Leaves the container as the only holder of "a", so removing it also destroys it. The
    // component that was never added dies here too, and take() drops its entry.
    PoolManager::getInstance()->getCurrentPool()->clear();
    take();
    EXPECT_FALSE(container.remove("b"));
    // The result does not tell whether this component was found: a container that is not empty
    // answers true for one it does not hold, whereas an unknown name gives false.
    EXPECT_TRUE(container.remove(JournalComponent::create("stranger")))
        << "true once there are components";
    EXPECT_TRUE(container.remove("a"));
    EXPECT_EQ(take(), (Journal{"a exit", "a released"}));
    EXPECT_TRUE(container.isEmpty());
}

TEST_F(ComponentContainerTest, VisitUpdatesEveryComponentEnabledOrNot)
{
    ComponentContainer container(owner);
    auto* disabled = JournalComponent::create("disabled");
    disabled->setEnabled(false);
    container.add(disabled);
    // Drops the entry written by add(), so that only the visit is compared.
    take();
    container.visit(0.1f);
    EXPECT_EQ(take(), (Journal{"disabled update"}));
}

TEST_F(ComponentContainerTest, RemoveAllDetachesEveryComponentAndStopsTheOwnersUpdate)
{
    ComponentContainer container(owner);
    container.add(JournalComponent::create("only"));
    owner->scheduleUpdate();
    container.removeAll();
    EXPECT_TRUE(container.isEmpty());
    EXPECT_EQ(container.get("only"), nullptr);
    // There is no release entry, because the pool still holds a reference.
    EXPECT_EQ(take(), (Journal{"only enter", "only exit"}));

    // The owner's per-frame update is gone: a frame no longer reaches the owner.
    container.add(JournalComponent::create("again"));
    owner->onEnter();
    // Drops the enter entry of "again", so whatever the journal holds next can come only from the
    // scheduler's step.
    take();
    scheduler->update(0.1f);
    EXPECT_TRUE(take().empty());
}

TEST_F(ComponentContainerTest, ADestroyedContainerReleasesWithoutExitCalls)
{
    {
        // The inner braces end the container's life before the journal is read.
        ComponentContainer container(owner);
        container.add(JournalComponent::create("kept"));
        PoolManager::getInstance()->getCurrentPool()->clear();
    }
    EXPECT_EQ(take(), (Journal{"kept enter", "kept released"}));
}

TEST_F(ComponentContainerTest, ObjectBoundEnginesHearComponentHooksNotCalledFromScripts)
{
    auto* engine = kite::testing::ScriptEngineDouble::install(ScriptType::OBJECT_BOUND);
    Component* component = Component::create();
    ComponentContainer container(owner);
    container.add(component);
    container.visit(0);
    // Marks the coming removal as started by a script. The enter and update hooks above have
    // already given the two expected events, so the exit hook must add none.
    engine->calledFromScript = true;
    container.remove(component);
    ASSERT_EQ(engine->events.size(), 2u);
    EXPECT_EQ(engine->events[0].kind, ScriptEventKind::COMPONENT);
    EXPECT_FALSE(engine->calledFromScript) << "the echo is swallowed and the flag cleared";

    // A new double takes the place of the first, with an event list of its own. The engine pointer
    // from above is not used after this.
    kite::testing::ScriptEngineDouble::install(ScriptType::LUA);
    Component* luaComponent = Component::create();
    container.add(luaComponent);
    container.visit(0);
    EXPECT_EQ(ScriptEngineManager::getInstance()->getScriptEngine(),
              ScriptEngineManager::getInstalledEngine());
    EXPECT_TRUE(
        static_cast<kite::testing::ScriptEngineDouble*>(ScriptEngineManager::getInstalledEngine())
            ->events.empty())
        << "the Lua engine hears nothing from the base component";
    // Leaves no engine set for the tests that follow.
    ScriptEngineManager::getInstance()->setScriptEngine(nullptr);
}

} // namespace
