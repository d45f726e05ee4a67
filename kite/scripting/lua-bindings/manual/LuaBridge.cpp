/*
 * Keeps Lua functions reachable for native code through two registry tables and finds, releases
 * and calls them by integer id. Retaining works on the state it is handed, while the calls by id
 * fetch the state of the current engine first. The id table has the function itself as its key, so
 * retaining is a direct lookup, but going from an id back to its function means walking the table.
 * The count table decides when an entry goes: both entries are erased together once the count
 * falls to 0.
 */
#include "kite/scripting/lua-bindings/manual/LuaBridge.h"

#include "kite/scripting/lua-bindings/manual/LuaEngine.h"
#include "kite/scripting/lua-bindings/manual/LuaStack.h"

namespace kite {

namespace {

const char* const kIdTable = "lua_bridge_function_id";
const char* const kRetainTable = "lua_bridge_function_id_retain";

// Ids are never reused within the process, even across engines.
int s_lastFunctionId = 0;

// Pushes the registry table of the name, creating it when asked; false (nothing pushed) when
// it is missing and not to be created.
bool pushRegistryTable(lua_State* L, const char* name, bool create)
{
    lua_pushstring(L, name);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1))
        return true;
    lua_pop(L, 1);
    if (!create)
        return false;
    // The copy made by lua_pushvalue is what lua_rawset consumes along with the name, so the new
    // table itself stays on top, just as the found one does.
    lua_newtable(L);
    lua_pushstring(L, name);
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
    return true;
}

lua_State* currentState()
{
    LuaStack* stack = LuaBridge::getStack();
    return stack != nullptr ? stack->getLuaState() : nullptr;
}

} // namespace

LuaStack* LuaBridge::getStack()
{
    LuaEngine* engine = LuaEngine::getExistingInstance();
    return engine != nullptr ? engine->getLuaStack() : nullptr;
}

int LuaBridge::retainLuaFunction(lua_State* L, int functionIndex, int* retainCountOut)
{
    const int top = lua_gettop(L);
    // Made absolute before the two tables are pushed, which would shift a relative index: with 3
    // values on the stack, -1 becomes 3 and still names the function afterwards.
    if (functionIndex < 0)
        functionIndex = top + functionIndex + 1;

    pushRegistryTable(L, kIdTable, true);
    pushRegistryTable(L, kRetainTable, true);
    const int idTable = top + 1;
    const int retainTable = top + 2;

    // Lua compares functions by identity, so only the very same closure finds its old id; two
    // closures made from the same source text get separate ids.
    lua_pushvalue(L, functionIndex);
    lua_rawget(L, idTable);
    int functionId = 0;
    int retainCount = 1;
    if (lua_isnumber(L, -1))
    {
        functionId = static_cast<int>(lua_tointeger(L, -1));
        lua_pushinteger(L, functionId);
        lua_rawget(L, retainTable);
        // A missing count reads as 0 here, so the retain still ends up as 1.
        retainCount = static_cast<int>(lua_tointeger(L, -1)) + 1;
    }
    else
    {
        functionId = ++s_lastFunctionId;
        lua_pushvalue(L, functionIndex);
        lua_pushinteger(L, functionId);
        lua_rawset(L, idTable);
    }
    lua_pushinteger(L, functionId);
    lua_pushinteger(L, retainCount);
    lua_rawset(L, retainTable);

    if (retainCountOut != nullptr)
        *retainCountOut = retainCount;
    lua_settop(L, top);
    return functionId;
}

int LuaBridge::pushLuaFunctionById(int functionId)
{
    lua_State* L = currentState();
    if (L == nullptr)
        return 0;
    const int top = lua_gettop(L);
    if (!pushRegistryTable(L, kIdTable, false))
        return 0;
    lua_pushnil(L);
    // lua_next leaves the function at -2 and its id at -1. Only the id is popped between rounds,
    // because the next step needs the key on top.
    while (lua_next(L, -2) != 0)
    {
        if (lua_isnumber(L, -1) && lua_tointeger(L, -1) == functionId)
        {
            // Leaves the id table and, above it, the function.
            lua_pop(L, 1);
            return -1;
        }
        lua_pop(L, 1);
    }
    lua_settop(L, top);
    return 0;
}

int LuaBridge::releaseLuaFunctionById(int functionId)
{
    lua_State* L = currentState();
    if (L == nullptr)
        return 0;
    const int top = lua_gettop(L);
    // The first table may already be pushed when the second is missing, hence the reset to the old
    // top.
    if (!pushRegistryTable(L, kIdTable, false) || !pushRegistryTable(L, kRetainTable, false))
    {
        lua_settop(L, top);
        return 0;
    }
    const int idTable = top + 1;
    const int retainTable = top + 2;
    lua_pushinteger(L, functionId);
    lua_rawget(L, retainTable);
    if (!lua_isnumber(L, -1))
    {
        lua_settop(L, top);
        return 0;
    }
    int retainCount = static_cast<int>(lua_tointeger(L, -1)) - 1;
    lua_pop(L, 1);
    // The id is pushed as the key for either branch: a count of 2 is stored back as 1, while a
    // count of 1 stores nil and so removes the entry.
    lua_pushinteger(L, functionId);
    if (retainCount > 0)
    {
        lua_pushinteger(L, retainCount);
        lua_rawset(L, retainTable);
    }
    else
    {
        retainCount = 0;
        lua_pushnil(L);
        lua_rawset(L, retainTable);
        // Forget the function whose id this was.
        lua_pushnil(L);
        while (lua_next(L, idTable) != 0)
        {
            if (lua_isnumber(L, -1) && lua_tointeger(L, -1) == functionId)
            {
                // Dropping the id leaves the function on top as the key, and setting it to nil
                // removes the entry. Lua allows clearing an existing field during a walk, and the
                // loop ends here anyway.
                lua_pop(L, 1);
                lua_pushnil(L);
                lua_rawset(L, idTable);
                break;
            }
            lua_pop(L, 1);
        }
    }
    lua_settop(L, top);
    return retainCount;
}

bool LuaBridge::callLuaFunctionById(int functionId, const LuaValueDict& argument)
{
    LuaStack* stack = getStack();
    if (stack == nullptr)
        return false;
    lua_State* L = stack->getLuaState();
    // Taken before the lookup, since a successful one leaves the id table under the function;
    // resetting to this height removes that table too.
    const int top = lua_gettop(L);
    if (pushLuaFunctionById(functionId) == 0)
        return false;
    stack->pushLuaValueDict(argument);
    stack->executeFunction(1);
    lua_settop(L, top);
    return true;
}

} // namespace kite
