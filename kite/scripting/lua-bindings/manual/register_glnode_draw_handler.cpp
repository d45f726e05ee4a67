#include "kite/scripting/lua-bindings/manual/register_glnode_draw_handler.h"

#include "kite/scripting/lua-bindings/manual/GLNode.h"
#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"
#include "kite/scripting/lua-bindings/manual/ScriptHandlerMgr.h"
#include "kite/scripting/lua-bindings/manual/tolua_fix.h"

namespace kite {

namespace {

// The node at position 1, after the arguments' checks; raises the function's argument error, or
// the self error for a node that is gone.
GLNode* checkedNode(lua_State* L, bool withFunction, const char* errorText, const char* selfText)
{
    tolua_Error err;
    const int after = withFunction ? 3 : 2;
    if (!tolua_isusertype(L, 1, "kt.GLNode", 0, &err)
        || (withFunction && !toluafix_isfunction(L, 2, "LUA_FUNCTION", 0, &err))
        || !tolua_isnoobj(L, after, &err))
        luabinding::raiseToluaError(L, errorText, &err);
    auto* node = static_cast<GLNode*>(tolua_tousertype(L, 1, nullptr));
    if (node == nullptr)
        luabinding::raiseToluaError(L, selfText, nullptr);
    return node;
}

int lua_kite_GLNode_registerScriptDrawHandler(lua_State* L)
{
    GLNode* node = checkedNode(L, true, "#ferror in function 'registerScriptDrawHandler'.",
                               "invalid 'self' in function 'registerScriptDrawHandler'");
    ScriptHandlerMgr::getInstance()->registerScriptHandler(node, toluafix_ref_function(L, 2, 0),
                                                           ScriptHandlerType::GL_NODE_DRAW);
    return 0;
}

int lua_kite_GLNode_unregisterScriptDrawHandler(lua_State* L)
{
    GLNode* node = checkedNode(L, false, "#ferror in function 'unregisterScriptDrawHandler'.",
                               "invalid 'self' in function 'unregisterScriptDrawHandler'");
    ScriptHandlerMgr::getInstance()->unregisterScriptHandler(node, ScriptHandlerType::GL_NODE_DRAW);
    return 0;
}

const luaL_Reg kDrawHandlerMethods[] = {
    {"registerScriptDrawHandler", lua_kite_GLNode_registerScriptDrawHandler},
    {"unregisterScriptDrawHandler", lua_kite_GLNode_unregisterScriptDrawHandler},
    {nullptr, nullptr},
};

} // namespace

int register_glnode_draw_handler(lua_State* L)
{
    if (L == nullptr)
        return 0;
    luabinding::addMethods(L, "kt.GLNode", kDrawHandlerMethods);
    return 0;
}

} // namespace kite
