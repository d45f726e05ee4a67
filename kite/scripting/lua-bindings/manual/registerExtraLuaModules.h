#pragma once

namespace kite {

// On the Lua engine's state: adds the built-in Lua native modules to package.preload and
// registers the extra services' script classes (node touch extensions and the zip-chunk loader,
// the extra services, filters, vector drawing, helper functions, store).
void registerExtraLuaModules();

} // namespace kite
