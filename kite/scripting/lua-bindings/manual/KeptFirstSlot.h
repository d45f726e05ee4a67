#pragma once

namespace kite::luabinding {

// A binding that returns the value it was called on (`node:setPosition(1, 2):setScale(3)`) leaves
// that value at stack position 1 across its engine call. The call may run script handlers, and
// the handler runner tidies the stack after each run: while such a binding runs, the tidy-up keeps
// position 1 instead of emptying the stack. Savings nest: a handler may call bindings. Bindings run
// on the main thread only.
class KeptFirstSlot
{
public:
    KeptFirstSlot() { ++s_depth; }
    ~KeptFirstSlot() { --s_depth; }
    KeptFirstSlot(const KeptFirstSlot&) = delete;
    KeptFirstSlot& operator=(const KeptFirstSlot&) = delete;

    static bool anyKept() { return s_depth > 0; }

private:
    static inline int s_depth = 0;
};

} // namespace kite::luabinding
