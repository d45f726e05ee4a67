#pragma once

#include "kite/actions/ActionInterval.h"
#include "kite/runtime/Vector.h"

#include <initializer_list>

namespace kite {

// Runs two actions one after the other; longer timelines nest pairs. The first child gets the share
// of the progress that matches its share of the duration, and always ends with `update(1)` before
// the second one starts, also when a single frame jumps over it.
class Sequence : public ActionInterval
{
public:
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    // `create(a, b, c, nullptr)`: the list ends at its first null; null when the first is null.
    template <class... Actions>
    static Sequence* create(FiniteTimeAction* first, Actions... rest)
    {
        return createWithVariableList({first, static_cast<FiniteTimeAction*>(rest)...});
    }
    // Null for an empty list.
    static Sequence* create(const Vector<FiniteTimeAction*>& actions);
    static Sequence* createWithVariableList(std::initializer_list<FiniteTimeAction*> actions);
    ~Sequence() override;

    Sequence* clone() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

protected:
    Sequence() = default;
    bool initWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    FiniteTimeAction* _actions[2] = {nullptr, nullptr};
    // The first child's share of the duration.
    float _split = 0.0f;
    // The child that ran last in this run, -1 before either did.
    int _last = -1;
};

} // namespace kite
