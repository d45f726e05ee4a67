#include "kite/scripting/lua-bindings/manual/registerExtraLuaModules.h"

namespace kite {

// Registers nothing yet: the launch hook already calls it in its place in the start-up order,
// so the modules slot in without touching the launch code.
void registerExtraLuaModules()
{
}

} // namespace kite
