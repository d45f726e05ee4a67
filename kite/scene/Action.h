#pragma once

#include "kite/runtime/Clonable.h"
#include "kite/runtime/Ref.h"

#include <string>

namespace kite {

class Node;

// Something the ActionManager runs on a node: started once with `startWithTarget`, stepped every
// frame until `isDone`, then stopped. Actions never retain their target.
class Action : public Ref, public Clonable
{
public:
    static constexpr int INVALID_TAG = -1;

    virtual std::string getDescription() const;
    // A new, autoreleased, unstarted copy; null in the base.
    Action* clone() const override { return nullptr; }
    // The opposite action, autoreleased; null when there is none.
    virtual Action* reverse() const { return nullptr; }
    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* target);
    // Leaves the original target set: the manager still finds the action by it.
    virtual void stop() { _target = nullptr; }
    virtual void step(float) {}
    // Progress from 0 to 1. Containers call it without `step`.
    virtual void update(float) {}

    Node* getTarget() const { return _target; }
    void setTarget(Node* target) { _target = target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    void setOriginalTarget(Node* originalTarget) { _originalTarget = originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;
    // The class of this action as its log lines name it ("MoveBy").
    std::string className() const;

    Node* _originalTarget = nullptr;
    Node* _target = nullptr;
    int _tag = INVALID_TAG;
};

} // namespace kite
