#pragma once

struct lua_State;

namespace kite::luabinding {

// kt.GLProgram's creator from files, its array uniforms and record queries; the attribute arrays
// of kt.GLProgramState; the texture parameters of kt.Texture2D. Arrays from scripts are copied:
// GL never reads script memory or an address a script wrote as a number.
void addGLProgramManualMethods(lua_State* L);
void addGLProgramStateManualMethods(lua_State* L);
void addTexture2DManualMethods(lua_State* L);

} // namespace kite::luabinding
