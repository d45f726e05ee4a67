#pragma once

#include "kite/runtime/Ref.h"
#include "kite/runtime/Vector.h"

#include <unordered_map>

namespace kite {

class Action;
class Node;
struct RefPtrArray;

// Holds every running action, grouped by the node it runs on, and steps them once per frame. The
// Director ticks it before every other update.
//
// Actions may add and remove actions (their own, their siblings', other nodes') while they are
// stepped. Instead of copying its lists the manager marks the target and the action being stepped;
// a removal that hits either keeps it alive until its turn ends, so nothing is stepped twice or after
// it was released.
class ActionManager : public Ref
{
public:
    ActionManager() = default;
    ~ActionManager() override;

    // Retains the action and the target, then starts the action. `paused` only applies when the
    // target has no actions yet. A null action or target is refused with a log line.
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    // Looks the action up by its original target.
    void removeAction(Action* action);
    // Only actions whose original target is `target` are removed.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    ssize_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    // Pauses every target not paused yet and returns those, for `resumeTargets`.
    Vector<Node*> pauseAllRunningActions();
    void resumeTargets(const Vector<Node*>& targets);

    // Steps every action of every unpaused target, targets in the order they got their actions.
    void update(float delta);

private:
    struct Element
    {
        RefPtrArray* actions = nullptr;
        Node* target = nullptr;
        ssize_t actionIndex = 0;
        Action* currentAction = nullptr;
        bool currentActionSalvaged = false;
        bool paused = false;
        // Creation order, which every walk follows.
        Element* previous = nullptr;
        Element* next = nullptr;
    };

    Element* findElement(const Node* target) const;
    Element* createElement(Node* target, bool paused);
    void deleteElement(Element* element);
    void removeActionAtIndex(ssize_t index, Element* element);
    // Keeps the action being stepped alive when it is removed during its own step.
    void salvageCurrentAction(Element* element, const Action* removed);

    std::unordered_map<const Node*, Element*> _targets;
    Element* _first = nullptr;
    Element* _last = nullptr;
    Element* _currentTarget = nullptr;
    bool _currentTargetSalvaged = false;
};

} // namespace kite
