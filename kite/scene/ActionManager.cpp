/*
 * Keeps one element per target, in a map for lookup and in a linked list for walking order, with
 * that target's actions in an array. addAction appends an action and starts it; update walks the
 * list, steps the actions of unpaused targets and removes those that are done. A removal can
 * arrive in the middle of a step, so update records the element and action it is on. The removal
 * methods compare against that record: they retain the action and leave the element in place, and
 * update releases and deletes them once it has finished with them.
 */
#include "kite/scene/ActionManager.h"

#include "kite/scene/Action.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/RefPtrArray.h"
#include "kite/scene/Node.h"

namespace kite {

namespace {
constexpr ssize_t kInitialActionCapacity = 4;
} // namespace

ActionManager::~ActionManager()
{
    removeAllActions();
}

ActionManager::Element* ActionManager::findElement(const Node* target) const
{
    // A null target finds nothing, because addAction refuses null and so no element is filed under
    // it.
    auto found = _targets.find(target);
    return found == _targets.end() ? nullptr : found->second;
}

ActionManager::Element* ActionManager::createElement(Node* target, bool paused)
{
    auto* element = new Element();
    element->paused = paused;
    element->target = target;
    // Balanced by the release in deleteElement, so the target stays alive as long as its element.
    target->retain();
    element->previous = _last;
    if (_last)
        _last->next = element;
    else
        _first = element;
    _last = element;
    _targets.emplace(target, element);
    return element;
}

// The target may go with the element's reference, so the element leaves the table first.
void ActionManager::deleteElement(Element* element)
{
    RefPtrArray::destroy(element->actions);
    _targets.erase(element->target);
    if (element->previous)
        element->previous->next = element->next;
    else
        _first = element->next;
    if (element->next)
        element->next->previous = element->previous;
    else
        _last = element->previous;
    // Copied out because the element is freed before the release, which comes last since it may
    // destroy the node.
    Node* target = element->target;
    delete element;
    target->release();
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target)
    {
        log("ActionManager: addAction needs an action and a target");
        return;
    }
    Element* element = findElement(target);
    if (!element)
        element = createElement(target, paused);
    // appendNoGrow needs a free slot, so room is made first: with four slots, the fifth action
    // finds count 4 equal to capacity 4 and the array grows.
    if (!element->actions)
        element->actions = RefPtrArray::create(kInitialActionCapacity);
    else if (element->actions->count == element->actions->capacity)
        element->actions->doubleCapacity();
    element->actions->appendNoGrow(action);
    // The action is already listed here, so code run by its start sees it among the target's
    // actions.
    action->startWithTarget(target);
}

void ActionManager::removeAllActions()
{
    for (Element* element = _first; element;)
    {
        // Read first, because removing the target's actions frees this element unless update is on
        // it.
        Element* next = element->next;
        removeAllActionsFromTarget(element->target);
        element = next;
    }
}

// Takes at most one extra reference per stepped action; the flag blocks a second, and update drops
// the reference when it sees the flag. Removing any other action changes nothing here.
void ActionManager::salvageCurrentAction(Element* element, const Action* removed)
{
    if (element->currentAction == removed && !element->currentActionSalvaged)
    {
        element->currentAction->retain();
        element->currentActionSalvaged = true;
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    Element* element = target ? findElement(target) : nullptr;
    if (!element)
        return;
    if (element->actions && element->currentAction
        && element->actions->contains(element->currentAction))
        salvageCurrentAction(element, element->currentAction);
    if (element->actions)
        element->actions->removeAll();
    // While update is on this element it still reads the element's fields, so deletion is left to
    // the end of its turn.
    if (element == _currentTarget)
        _currentTargetSalvaged = true;
    else
        deleteElement(element);
}

// Both the action and the element may be gone on return, so callers must not touch the element
// after removing its last action. The index step-back covers earlier slots and the current one:
// with actionIndex 2, removing slot 0 or 2 makes it 1, the loop raises it to 2, and the action
// that was in slot 3 is stepped next.
void ActionManager::removeActionAtIndex(ssize_t index, Element* element)
{
    // Must precede removeAt, which may drop the last reference to the action.
    salvageCurrentAction(element, static_cast<Action*>(element->actions->items[index]));
    element->actions->removeAt(index);
    // The walk in `update` must not skip the action that moved into the freed slot.
    if (element->actionIndex >= index)
        element->actionIndex--;
    if (element->actions->count == 0)
    {
        if (element == _currentTarget)
            _currentTargetSalvaged = true;
        else
            deleteElement(element);
    }
}

void ActionManager::removeAction(Action* action)
{
    if (!action)
        return;
    Element* element = findElement(action->getOriginalTarget());
    if (!element || !element->actions)
        return;
    ssize_t index = element->actions->indexOf(action);
    if (index != -1)
        removeActionAtIndex(index, element);
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    Element* element = findElement(target);
    if (!element || !element->actions)
        return;
    for (ssize_t i = 0; i < element->actions->count; ++i)
    {
        auto* action = static_cast<Action*>(element->actions->items[i]);
        if (action->getTag() == tag && action->getOriginalTarget() == target)
        {
            // Only the first match is removed, and the loop must end here because the element may
            // have been deleted.
            removeActionAtIndex(i, element);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target)
{
    Element* element = findElement(target);
    if (!element || !element->actions)
        return;
    // Removing the last action may delete the element, so the count is kept here.
    ssize_t limit = element->actions->count;
    // The index stays put after a removal, since the next action slides into that slot. Removing
    // tag 5 from tags 5, 7, 5: slot 0 goes and limit is 2, slot 0 now holds 7 so i becomes 1, slot
    // 1 goes and limit is 1, and the loop ends.
    for (ssize_t i = 0; i < limit;)
    {
        auto* action = static_cast<Action*>(element->actions->items[i]);
        if (action->getTag() == tag && action->getOriginalTarget() == target)
        {
            bool lastOne = limit == 1;
            removeActionAtIndex(i, element);
            if (lastOne)
                return;
            --limit;
        }
        else
        {
            ++i;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    Element* element = findElement(target);
    if (!element || !element->actions)
        return nullptr;
    for (ssize_t i = 0; i < element->actions->count; ++i)
    {
        auto* action = static_cast<Action*>(element->actions->items[i]);
        if (action->getTag() == tag)
            return action;
    }
    return nullptr;
}

ssize_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    Element* element = findElement(target);
    return element && element->actions ? element->actions->count : 0;
}

void ActionManager::pauseTarget(Node* target)
{
    // update reads the flag once per target, so pausing a target from one of its own actions still
    // lets the rest of its list step in that frame.
    if (Element* element = findElement(target))
        element->paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    if (Element* element = findElement(target))
        element->paused = false;
}

Vector<Node*> ActionManager::pauseAllRunningActions()
{
    Vector<Node*> paused;
    for (Element* element = _first; element; element = element->next)
    {
        // Targets that were already paused are left out, so resuming the returned list does not
        // wake them.
        if (!element->paused)
        {
            element->paused = true;
            paused.pushBack(element->target);
        }
    }
    return paused;
}

void ActionManager::resumeTargets(const Vector<Node*>& targets)
{
    // A target whose element has gone in the meantime is skipped by the lookup.
    for (Node* target : targets)
        resumeTarget(target);
}

void ActionManager::update(float delta)
{
    // Elements are appended at the tail, so a target first added during this walk is reached in
    // the same update.
    for (Element* element = _first; element;)
    {
        _currentTarget = element;
        _currentTargetSalvaged = false;

        if (!element->paused && element->actions)
        {
            // The count is read again after every step: steps add and remove actions.
            for (element->actionIndex = 0; element->actionIndex < element->actions->count;
                 element->actionIndex++)
            {
                auto* action = static_cast<Action*>(element->actions->items[element->actionIndex]);
                element->currentAction = action;
                if (!action)
                    continue;
                // Cleared for each action, so a flag left by the previous one cannot cause an
                // extra release.
                element->currentActionSalvaged = false;
                action->step(delta);

                if (element->currentActionSalvaged)
                {
                    // Removed during its own step: drop the reference the removal kept for us.
                    action->release();
                }
                else if (action->isDone())
                {
                    action->stop();
                    // Cleared before removeAction so that this removal takes no extra reference.
                    // The action may be freed by it, and is touched afterwards only if its own
                    // stop had already salvaged it.
                    element->currentAction = nullptr;
                    removeAction(action);
                    // Removed during its own stop: balance the reference taken then.
                    if (element->currentActionSalvaged)
                        action->release();
                }
                element->currentAction = nullptr;
            }
        }

        // Read after the steps, which may have deleted elements further on.
        Element* next = element->next;
        // The count is checked as well because a step may empty the list and then add a new
        // action, in which case the element must stay.
        if (_currentTargetSalvaged && (!element->actions || element->actions->count == 0))
            deleteElement(element);
        element = next;
    }
    // From here on, removing a target's last action deletes its element at once.
    _currentTarget = nullptr;
}

} // namespace kite
