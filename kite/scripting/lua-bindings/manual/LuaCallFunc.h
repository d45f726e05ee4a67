#pragma once

#include "kite/actions/CallFuncN.h"

#include <functional>

namespace kite {

class Node;

// A callback action whose function lives in a script: its Lua function is the action's handler
// of the call-function type in the handler registry, and the script callback (installed by the
// binding that made the action) calls it with the target. Without a script callback it is a
// plain CallFuncN.
class LuaCallFunc : public CallFuncN
{
public:
    using ScriptCallback = std::function<void(void* self, Node* target)>;

    // `function` is the CallFuncN function, used while no script callback is set.
    static LuaCallFunc* create(const std::function<void(Node*)>& function = nullptr);

    // Sets the script callback, which then runs in place of the CallFuncN function.
    bool initWithFunction(const ScriptCallback& callback);

    void execute() override;
    // Null without a call-function handler. Otherwise a copy with the same script callback whose
    // handler is a fresh id of the same Lua function, released when the copy dies.
    LuaCallFunc* clone() const override;

protected:
    LuaCallFunc() = default;

    ScriptCallback _scriptCallback;
};

} // namespace kite
