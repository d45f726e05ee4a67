#pragma once

struct lua_State;

namespace kite::luabinding {

// kt.FileUtils:getStringFromFile, which answers nil rather than an empty text for a file that
// cannot be read.
void addFileUtilsManualMethods(lua_State* L);

} // namespace kite::luabinding
