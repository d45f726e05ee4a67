#pragma once

#include "kite/actions/CallFunc.h"

#include <functional>

namespace kite {

class Node;

// Calls a function with the node it runs on: inside a TargetedAction that is the forced target.
class CallFuncN : public CallFunc
{
public:
    static CallFuncN* create(const std::function<void(Node*)>& function);

    CallFuncN* clone() const override;
    void execute() override;

protected:
    CallFuncN() = default;

    std::function<void(Node*)> _functionN;
};

} // namespace kite
