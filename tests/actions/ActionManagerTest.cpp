/*
 * Pins down what ActionManager does when actions remove, add or stop others while its update is
 * walking them, and how it treats tags, pausing and ownership. Tests hang hooks on ScriptedAction,
 * drive the manager by hand and compare the journal with an exact expected order. take() drains
 * the autorelease pool before it hands the journal over. An action that only the pool still holds
 * therefore logs its release at that moment, while one that nothing holds logs it between the
 * steps. Reading where a "released" line stands is the key to most expectations here.
 */
#include "kite/scene/ActionManager.h"
#include "kite/actions/FiniteTimeAction.h"
#include "kite/scene/Node.h"
#include "tests/scene/NodeTestSupport.h"
#include "tests/support/SceneWithoutDirector.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace kite;

namespace {

using Journal = std::vector<std::string>;

// An action whose step and stop run what the test asks, and which writes every step, stop and its
// own release into a journal, so a step after release or a second stop shows up in the order.
class ScriptedAction : public FiniteTimeAction
{
public:
    using Hook = std::function<void(ScriptedAction*)>;

    // The returned action belongs to the autorelease pool, so it lives on only if a manager has
    // taken it before the pool is drained. The default of 1000 steps keeps an action unfinished
    // for the whole of a test.
    static ScriptedAction* create(const std::string& name, Journal* journal,
                                  int stepsToFinish = 1000)
    {
        auto* action = new ScriptedAction();
        action->_name = name;
        action->_journal = journal;
        action->_stepsToFinish = stepsToFinish;
        action->autorelease();
        return action;
    }
    // Writes through a pointer the action does not own, so the journal has to outlive every action
    // made with it.
    ~ScriptedAction() override { _journal->push_back(_name + " released"); }

    // A copy starts with a step count of zero and without hooks; just the name, journal and step
    // limit carry over.
    ScriptedAction* clone() const override { return create(_name, _journal, _stepsToFinish); }
    ScriptedAction* reverse() const override { return clone(); }
    // Progress is counted in steps and the time delta is ignored, which is why the tests can call
    // update(0) and still finish an action.
    bool isDone() const override { return _steps >= _stepsToFinish; }
    void step(float) override
    {
        // Counted before the hook runs, so a hook already sees isDone() with this step included.
        ++_steps;
        _journal->push_back(_name + " step");
        if (onStep)
            onStep(this);
    }
    void stop() override
    {
        _journal->push_back(_name + " stop");
        if (onStop)
            onStop(this);
        // The base class clears the target, so it runs after the hook; an onStop hook can still
        // read getTarget().
        FiniteTimeAction::stop();
    }

    Hook onStep;
    Hook onStop;

private:
    std::string _name;
    Journal* _journal = nullptr;
    int _steps = 0;
    int _stepsToFinish = 0;
};

// A manager of its own per test, stepped by hand; the nodes use it for their action wrappers.
class ActionManagerTest : public test::SceneWithoutDirector
{
protected:
    void SetUp() override
    {
        SceneWithoutDirector::SetUp();
        // The fixture owns this first reference and gives it back in TearDown.
        manager = new ActionManager();
        node = Node::create();
        other = Node::create();
        for (Node* target : {node, other})
        {
            // Node::create leaves the node to the pool, and take() drains that pool in the middle
            // of a test. Without this reference a node with no actions would be gone after the
            // first take().
            target->retain();
            // Lets calls on the node, such as stopAllActions, act on the same manager that the
            // test steps.
            target->setActionManager(manager);
        }
    }
    void TearDown() override
    {
        // The nodes hold the manager and the manager holds the nodes with actions: end that first.
        manager->removeAllActions();
        node->release();
        other->release();
        manager->release();
        // Actions still waiting in the pool write their release into the journal, so they have to
        // go while the fixture still exists.
        PoolManager::getInstance()->getCurrentPool()->clear();
        SceneWithoutDirector::TearDown();
    }

    ScriptedAction* add(const std::string& name, Node* target, int stepsToFinish = 1000)
    {
        ScriptedAction* action = ScriptedAction::create(name, &journal, stepsToFinish);
        manager->addAction(action, target, false);
        // The caller gets a borrowed pointer, valid while the manager or the pool still holds the
        // action.
        return action;
    }

    // The journal since the last call, after draining the pool so that releases are seen.
    Journal take()
    {
        PoolManager::getInstance()->getCurrentPool()->clear();
        // Leaves an empty journal behind, so each expectation covers just what happened since the
        // one before.
        return std::exchange(journal, {});
    }

    ActionManager* manager = nullptr;
    Node* node = nullptr;
    Node* other = nullptr;
    Journal journal;
};

TEST_F(ActionManagerTest, TargetsAreUpdatedInTheOrderTheyGotActions)
{
    add("b1", other);
    add("a1", node);
    add("b2", other);
    // b2 was added after a1 but steps before it: the walk goes target by target, and other was the
    // first to get an action.
    manager->update(0);
    EXPECT_EQ(take(), (Journal{"b1 step", "b2 step", "a1 step"}));

    // A target that lost every action and then got a new one moves to the end.
    manager->removeAllActionsFromTarget(other);
    add("b3", other);
    manager->update(0);
    // The first take() drained the pool, so the manager held the last references to b1 and b2.
    // Removing them frees them at once, last added first, before the update runs.
    EXPECT_EQ(take(), (Journal{"b2 released", "b1 released", "a1 step", "b3 step"}));
}

TEST_F(ActionManagerTest, AnActionRemovingItselfInItsStepLivesUntilTheStepReturns)
{
    ScriptedAction* self = add("self", node);
    add("next", node);
    self->onStep = [this](ScriptedAction* action) {
        manager->removeAction(action);
        // Drops the pool's reference while the hook is still running. Only a hold by the manager
        // now keeps the action, and the hook stored in it, alive until step returns.
        PoolManager::getInstance()->getCurrentPool()->clear();
        journal.push_back("after removal");
    };
    manager->update(0);
    EXPECT_EQ(take(), (Journal{"self step", "after removal", "self released", "next step"}));
    manager->update(0);
    EXPECT_EQ(take(), (Journal{"next step"})) << "removed, never stopped, not stepped again";
}

TEST_F(ActionManagerTest, RemovingAnEarlierSiblingDoesNotSkipTheNextAction)
{
    ScriptedAction* first = add("first", node);
    ScriptedAction* second = add("second", node);
    add("third", node);
    // Removing first moves second and third one place down. If the walk's position did not move
    // with them, third would be passed over.
    second->onStep = [this, first](ScriptedAction*) { manager->removeAction(first); };
    manager->update(0);
    // first is released last because the pool still holds it until take().
    EXPECT_EQ(take(), (Journal{"first step", "second step", "third step", "first released"}));
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 2);
}

TEST_F(ActionManagerTest, AnActionRemovedByAnEarlierSiblingIsNotStepped)
{
    ScriptedAction* first = add("first", node);
    add("second", node);
    ScriptedAction* third = add("third", node);
    // third leaves the list before the walk reaches it, so it logs a release and no step.
    first->onStep = [this, third](ScriptedAction*) { manager->removeAction(third); };
    manager->update(0);
    EXPECT_EQ(take(), (Journal{"first step", "second step", "third released"}));
}

TEST_F(ActionManagerTest, AnInstantThatStopsAllActionsOfItsNodeEmptiesItAtTheEndOfItsTurn)
{
    // Taken before the manager holds the node, so the count has to come back to exactly this
    // number.
    uint32_t nodeReferences = node->getReferenceCount();
    ScriptedAction* instant = add("instant", node, 1);
    add("later", node);
    add("other", other);
    // The action is done after this one step, yet the journal has no "instant stop": by the time
    // the step returns it has already been removed.
    instant->onStep = [this](ScriptedAction*) { node->stopAllActions(); };
    manager->update(0);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 0);
    EXPECT_EQ(node->getReferenceCount(), nodeReferences) << "the emptied element let the node go";
    EXPECT_EQ(take(),
              (Journal{"instant step", "other step", "instant released", "later released"}));
}

TEST_F(ActionManagerTest, AnActionAddedToTheTargetBeingUpdatedIsSteppedInThatPass)
{
    ScriptedAction* first = add("first", node);
    first->onStep = [this](ScriptedAction*) {
        // Adds just once; with two actions on the node the condition fails.
        if (node->getNumberOfRunningActions() == 1)
            add("added", node);
    };
    manager->update(0);
    EXPECT_EQ(take(), (Journal{"first step", "added step"}));

    // After the target was emptied in the same turn, the slot being walked is already past it.
    first->onStep = [this](ScriptedAction*) {
        node->stopAllActions();
        add("refill", node);
    };
    manager->update(0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    // The earlier take() left both actions to the manager alone. added goes as soon as the target
    // is emptied, while first is kept until its own step returns and so is released second.
    EXPECT_EQ(take(), (Journal{"first step", "added released", "first released"}));
    manager->update(0);
    EXPECT_EQ(take(), (Journal{"refill step"}));
}

TEST_F(ActionManagerTest, AFinishedActionWhoseStopClearsItsTargetIsReleasedOnce)
{
    ScriptedAction* finishing = add("finishing", node, 1);
    add("sibling", node);
    // The target is emptied from inside the manager's own handling of a finished action. Were that
    // action then removed a second time, its reference would be dropped twice.
    finishing->onStop = [this](ScriptedAction*) { manager->removeAllActionsFromTarget(node); };
    // Unlike the test with the instant, this count is taken after the adds and includes the
    // manager's reference, hence the minus one below.
    uint32_t nodeReferences = node->getReferenceCount();
    manager->update(0);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 0);
    EXPECT_EQ(node->getReferenceCount(), nodeReferences - 1)
        << "the emptied element let the node go";
    EXPECT_EQ(take(), (Journal{"finishing step", "finishing stop", "finishing released",
                               "sibling released"}));
}

TEST_F(ActionManagerTest, AFinishedActionIsStoppedWhileStillInTheManager)
{
    ScriptedAction* finishing = add("finishing", node, 2);
    add("sibling", node);
    finishing->onStop = [this](ScriptedAction* action) {
        journal.push_back(action->getTarget() == node
                                  && manager->getNumberOfRunningActionsInTarget(node) == 2
                              ? "stopped while held"
                              : "stopped after removal");
    };
    manager->update(0);
    // The second pass brings finishing to its limit of 2 steps. It is stopped with its target set
    // and both actions still counted, and the sibling is stepped afterwards in the same pass.
    manager->update(0);
    EXPECT_EQ(take(), (Journal{"finishing step", "sibling step", "finishing step", "finishing stop",
                               "stopped while held", "sibling step", "finishing released"}));
}

TEST_F(ActionManagerTest, AnActionAddedForANewTargetDuringThePassIsReachedInThatPass)
{
    ScriptedAction* spawner = add("spawner", node);
    spawner->onStep = [this](ScriptedAction*) {
        // Keeps later steps from spawning again. The new target goes to the end of the order, and
        // the running pass gets as far as that.
        if (manager->getNumberOfRunningActionsInTarget(other) == 0)
            add("spawned", other);
    };
    manager->update(0);
    EXPECT_EQ(take(), (Journal{"spawner step", "spawned step"}));
}

TEST_F(ActionManagerTest, TagsFindAndRemoveActionsOfTheirOriginalTarget)
{
    ScriptedAction* first = add("first", node);
    ScriptedAction* second = add("second", node);
    ScriptedAction* foreign = add("foreign", node);
    for (ScriptedAction* action : {first, second, foreign})
        action->setTag(3);
    foreign->setOriginalTarget(other);
    // The lookup goes by original target, which is now other. Nothing is found there, so node
    // keeps all three actions.
    manager->removeAction(foreign);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 3)
        << "looked up by its original target";
    EXPECT_EQ(manager->getActionByTag(3, node), first);

    // Takes out one match, the earliest added, and leaves second with the same tag in place.
    manager->removeActionByTag(3, node);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 2);
    EXPECT_EQ(manager->getActionByTag(3, node), second);

    // Removes second but passes over foreign, whose original target is not node. getActionByTag
    // makes no such check and still finds it.
    manager->removeAllActionsByTag(3, node);
    ASSERT_EQ(manager->getNumberOfRunningActionsInTarget(node), 1);
    EXPECT_EQ(manager->getActionByTag(3, node), foreign)
        << "found by tag whatever its original target";
    EXPECT_EQ(manager->getActionByTag(4, node), nullptr);
    EXPECT_EQ(manager->getActionByTag(3, other), nullptr);

    foreign->setOriginalTarget(node);
    manager->removeAllActionsByTag(3, node);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 0);
    EXPECT_EQ(take(), (Journal{"first released", "second released", "foreign released"}));
}

TEST_F(ActionManagerTest, PausingBelongsToTheTarget)
{
    add("running", node);
    // The paused flag is ignored here, since node already has an entry that is running.
    manager->addAction(ScriptedAction::create("late", &journal), node, true);
    ScriptedAction* paused = ScriptedAction::create("paused", &journal);
    manager->addAction(paused, other, true);
    manager->update(0);
    EXPECT_EQ(take(), (Journal{"running step", "late step"}))
        << "paused only applies to a new target";

    // Returns just the targets this call paused. other was paused already and is left out, so
    // resuming the returned list cannot wake it by accident.
    Vector<Node*> pausedNow = manager->pauseAllRunningActions();
    EXPECT_EQ(pausedNow.size(), 1);
    EXPECT_EQ(pausedNow.at(0), node);
    manager->update(0);
    EXPECT_TRUE(take().empty());

    manager->resumeTargets(pausedNow);
    manager->update(0);
    EXPECT_EQ(take(), (Journal{"running step", "late step"}))
        << "the target paused before stays paused";
    manager->resumeTarget(other);
    manager->update(0);
    EXPECT_EQ(take(), (Journal{"running step", "late step", "paused step"}));
}

TEST_F(ActionManagerTest, TheManagerHoldsItsActionsAndTargetsUntilItGoes)
{
    // A separate manager, so that its end can be watched inside the test; the fixture's own lives
    // until TearDown.
    auto* own = new ActionManager();
    uint32_t nodeReferences = node->getReferenceCount();
    ScriptedAction* action = ScriptedAction::create("held", &journal);
    own->addAction(action, node, false);
    EXPECT_EQ(node->getReferenceCount(), nodeReferences + 1);
    // One reference is the pool's and one the manager's.
    EXPECT_EQ(action->getReferenceCount(), 2u);
    EXPECT_EQ(action->getTarget(), node) << "started when added";

    test::LogCapture log;
    own->addAction(nullptr, node, false);
    own->addAction(action, nullptr, false);
    EXPECT_TRUE(log.contains("needs an action and a target"));
    EXPECT_EQ(own->getNumberOfRunningActionsInTarget(node), 1);

    // This drops the last reference, and the manager lets go of the node and the action. The pool
    // keeps the action until take().
    own->release();
    EXPECT_EQ(node->getReferenceCount(), nodeReferences);
    EXPECT_EQ(take(), (Journal{"held released"}));
}

} // namespace
