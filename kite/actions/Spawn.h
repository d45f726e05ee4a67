#pragma once

#include "kite/actions/ActionInterval.h"
#include "kite/runtime/Vector.h"

#include <initializer_list>

namespace kite {

// Runs two actions side by side. The shorter one is padded with a delay so that both end together
// and every update can pass the same progress to both.
class Spawn : public ActionInterval
{
public:
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    // `create(a, b, c, nullptr)`: the list ends at its first null; null when the first is null.
    template <class... Actions>
    static Spawn* create(FiniteTimeAction* first, Actions... rest)
    {
        return createWithVariableList({first, static_cast<FiniteTimeAction*>(rest)...});
    }
    // Null for an empty list.
    static Spawn* create(const Vector<FiniteTimeAction*>& actions);
    static Spawn* createWithVariableList(std::initializer_list<FiniteTimeAction*> actions);
    ~Spawn() override;

    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

protected:
    Spawn() = default;
    bool initWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    FiniteTimeAction* _one = nullptr;
    FiniteTimeAction* _two = nullptr;
};

} // namespace kite
