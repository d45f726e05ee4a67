#include "kite/scripting/lua-bindings/manual/register_kite_utils_manual.h"

#include "kite/scene/CaptureScreen.h"
#include "kite/scene/FindChildren.h"
#include "kite/scene/Node.h"
#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"
#include "kite/scripting/lua-bindings/manual/LuaConversions.h"
#include "kite/scripting/lua-bindings/manual/LuaEngine.h"
#include "kite/scripting/lua-bindings/manual/LuaStack.h"
#include "kite/scripting/lua-bindings/manual/tolua_fix.h"
#include "kite/runtime/Log.h"

#include <string>

namespace kite {

namespace {

// kt.utils:captureScreen(f, fileName): f runs once, after the frame is rendered, with the success
// flag and the saved file's path; its handler is released after that one call.
int lua_kite_utils_captureScreen(lua_State* L)
{
    if (!lua_isfunction(L, 2))
    {
        log("kt.utils:captureScreen: the first argument is not a function");
        return 0;
    }
    luabinding::refuseNilStrings(L, "captureScreen", {3});
    std::string fileName;
    luaval_to_std_string(L, 3, &fileName);
    const int handler = toluafix_ref_function(L, 2, 0);
    utils::captureScreen(
        [handler](bool succeeded, const std::string& outputFile) {
            LuaEngine* engine = LuaEngine::getInstance();
            LuaStack* stack = engine->getLuaStack();
            stack->pushBoolean(succeeded);
            stack->pushString(outputFile.c_str(), static_cast<int>(outputFile.size()));
            stack->executeFunctionByHandler(handler, 2);
            stack->clean();
            engine->removeScriptHandler(handler);
        },
        fileName);
    return 0;
}

// kt.utils:findChildren(node, name): an array of the matches. A first argument that is not a
// node gives an empty array, so no other object is ever searched.
int lua_kite_utils_findChildren(lua_State* L)
{
    tolua_Error err;
    Node* node = nullptr;
    if (tolua_isusertype(L, 2, "kt.Node", 0, &err))
        node = static_cast<Node*>(tolua_tousertype(L, 2, nullptr));
    luabinding::refuseNilStrings(L, "findChildren", {3});
    std::string name;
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
    tolua_function(L, "captureScreen", lua_kite_utils_captureScreen);
    tolua_function(L, "findChildren", lua_kite_utils_findChildren);
    tolua_endmodule(L);
    tolua_endmodule(L);
    tolua_endmodule(L);
    return 0;
}

} // namespace kite
