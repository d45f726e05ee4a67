#include "kite/runtime/NodeHooks.h"

#include <cassert>

namespace kite {

namespace {

// Constant-initialised, so an installer running during static initialisation always finds it.
const NodeHooks* installedHooks = nullptr;

} // namespace

void NodeHooks::install(const NodeHooks* hooks)
{
    installedHooks = hooks;
}

const NodeHooks& NodeHooks::installed()
{
    assert(installedHooks != nullptr);
    return *installedHooks;
}

} // namespace kite
