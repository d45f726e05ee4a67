#include "kite/scripting/lua-bindings/manual/register_kite_utils_manual.h"

#include "kite/scene/FindChildren.h"
#include "kite/scene/Node.h"
#include "kite/scripting/lua-bindings/manual/LuaConversions.h"

#include <string>

namespace kite {

namespace {

// kt.utils:findChildren(node, name): an array of the matches. A first argument that is not a
// node gives an empty array, so no other object is ever searched.
int lua_kite_utils_findChildren(lua_State* L)
{
    tolua_Error err;
    Node* node = nullptr;
    if (tolua_isusertype(L, 2, "kt.Node", 0, &err))
        node = static_cast<Node*>(tolua_tousertype(L, 2, nullptr));
    std::string name;
    if (!lua_isnoneornil(L, 3))
        luaval_to_std_string(L, 3, &name);
    lua_newtable(L);
    if (node == nullptr)
        return 1;
    int index = 1;
    for (Node* match : utils::findChildren(*node, name))
    {
        if (match == nullptr)
            continue;
        object_to_luaval(L, "kt.Node", match);
        lua_rawseti(L, -2, index++);
    }
    return 1;
}

} // namespace

int register_kite_utils_manual(lua_State* L)
{
    if (L == nullptr)
        return 0;
    tolua_open(L);
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    tolua_module(L, "kt", 0);
    tolua_beginmodule(L, "kt");
    tolua_module(L, "utils", 0);
    tolua_beginmodule(L, "utils");
    tolua_function(L, "findChildren", lua_kite_utils_findChildren);
    tolua_endmodule(L);
    tolua_endmodule(L);
    tolua_endmodule(L);
    return 0;
}

} // namespace kite
