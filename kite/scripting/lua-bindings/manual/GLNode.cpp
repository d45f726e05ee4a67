/*
 * Defers drawing to the renderer: draw queues a command, and onDraw calls the script's handler
 * when that command runs.
 */
#include "kite/scripting/lua-bindings/manual/GLNode.h"

#include "kite/render/Renderer.h"
#include "kite/scripting/lua-bindings/manual/LuaEngine.h"
#include "kite/scripting/lua-bindings/manual/LuaStack.h"
#include "kite/scripting/lua-bindings/manual/ScriptHandlerMgr.h"

void GLNode::draw(kite::Renderer* renderer, const kite::Mat4& transform, uint32_t flags)
{
    _customCommand.init(_globalZOrder);
    // The transform is captured by value because the caller's reference may be gone by then; the
    // node itself is captured as a bare pointer and must still exist.
    _customCommand.func = [this, transform, flags]() { onDraw(transform, flags); };
    renderer->addCommand(&_customCommand);
}

void GLNode::onDraw(const kite::Mat4& transform, uint32_t flags)
{
    const int handler = kite::ScriptHandlerMgr::getInstance()->getObjectHandler(
        this, kite::ScriptHandlerType::GL_NODE_DRAW);
    if (handler == 0)
        return;
    kite::LuaStack* stack = kite::LuaEngine::getInstance()->getLuaStack();
    lua_State* L = stack->getLuaState();
    lua_createtable(L, 16, 0);
    for (int i = 0; i < 16; ++i)
    {
        lua_pushnumber(L, transform.m[i]);
        // Lua arrays start at 1, so m[0] lands at index 1 and m[15] at 16.
        lua_rawseti(L, -2, i + 1);
    }
    lua_pushinteger(L, static_cast<lua_Integer>(flags));
    stack->executeFunctionByHandler(handler, 2);
    stack->clean();
}
