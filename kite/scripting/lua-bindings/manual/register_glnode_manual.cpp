#include "kite/scripting/lua-bindings/manual/register_glnode_manual.h"

#include "kite/render/GLProgram.h"
#include "kite/scripting/lua-bindings/manual/GLNode.h"
#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"
#include "kite/scripting/lua-bindings/manual/lua_kite_draw_primitives_manual.h"
#include "kite/scripting/lua-bindings/manual/lua_kite_gl_manual.h"
#include "kite/scripting/lua-bindings/manual/tolua_fix.h"

namespace kite {

namespace {

int lua_kite_GLNode_create(lua_State* L)
{
    tolua_Error err;
    if (!tolua_isusertable(L, 1, "kt.GLNode", 0, &err) || !tolua_isnoobj(L, 2, &err))
        return luabinding::raiseToluaError(L, "#ferror in function 'create'.", &err);
    auto* node = new GLNode();
    node->autorelease();
    toluafix_pushusertype_ktobject(L, node, "kt.GLNode");
    return 1;
}

int lua_kite_GLNode_setShaderProgram(lua_State* L)
{
    tolua_Error err;
    if (!tolua_isusertype(L, 1, "kt.GLNode", 0, &err)
        || !tolua_isusertype(L, 2, "kt.GLProgram", 1, &err) || !tolua_isnoobj(L, 3, &err))
        return luabinding::raiseToluaError(L, "#ferror in function 'setShaderProgram'.", &err);
    auto* node = static_cast<GLNode*>(tolua_tousertype(L, 1, nullptr));
    if (node == nullptr)
        return luabinding::raiseToluaError(L, "invalid 'self' in function 'setShaderProgram'",
                                           nullptr);
    node->setGLProgram(static_cast<GLProgram*>(tolua_tousertype(L, 2, nullptr)));
    return 0;
}

} // namespace

// kt.GLNode with its creator and program (the draw-handler methods come later in the start-up),
// kt.DrawPrimitives, then the raw GL table "gl".
int register_glnode_manual(lua_State* L)
{
    if (L == nullptr)
        return 0;
    tolua_open(L);
    tolua_usertype(L, "kt.GLNode");
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    tolua_module(L, "kt", 0);
    tolua_beginmodule(L, "kt");
    tolua_cclass(L, "GLNode", "kt.GLNode", "kt.Node", nullptr);
    tolua_beginmodule(L, "GLNode");
    tolua_function(L, "create", lua_kite_GLNode_create);
    tolua_function(L, "setShaderProgram", lua_kite_GLNode_setShaderProgram);
    tolua_endmodule(L);
    luabinding::registerDrawPrimitivesTable(L);
    tolua_endmodule(L);
    luabinding::registerGLTable(L);
    tolua_endmodule(L);
    return 0;
}

} // namespace kite
