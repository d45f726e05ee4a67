#include "kite/scripting/lua-bindings/manual/lua_kite_blend_manual.h"

#include "kite/particles/ParticleBatchNode.h"
#include "kite/particles/ParticleSystem.h"
#include "kite/runtime/BlendFunc.h"
#include "kite/scene/AtlasNode.h"
#include "kite/scene/DrawNode.h"
#include "kite/scene/LayerColor.h"
#include "kite/scene/MotionStreak.h"
#include "kite/scene/Sprite.h"
#include "kite/scene/SpriteBatchNode.h"
#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"
#include "kite/scripting/lua-bindings/manual/LuaConversions.h"

#include <string>

namespace kite::luabinding {

namespace {

// Upvalue 1 is the generated setBlendFunc, upvalue 2 the Lua class name.
template <class T>
int setBlendFuncWithNumbers(lua_State* L)
{
    const int argc = argumentCount(L);
    if (argc != 2)
    {
        lua_pushvalue(L, lua_upvalueindex(1));
        lua_insert(L, 1);
        lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
        return lua_gettop(L);
    }
    const char* luaType = lua_tostring(L, lua_upvalueindex(2));
    T* self = checkManualSelf<T>(L, luaType, "setBlendFunc");
    const std::string signature = std::string(luaType) + ":setBlendFunc";
    int source = 0;
    int destination = 0;
    const bool ok = luaval_to_int32(L, 2, &source, signature.c_str())
                    && luaval_to_int32(L, 3, &destination, signature.c_str());
    if (ok)
        self->setBlendFunc(BlendFunc{uint32_t(source), uint32_t(destination)});
    return 0;
}

template <class T>
void wrapSetBlendFunc(lua_State* L, const char* luaType)
{
    lua_pushstring(L, luaType);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1))
    {
        lua_pushstring(L, "setBlendFunc");
        lua_pushstring(L, "setBlendFunc");
        lua_rawget(L, -3);
        lua_pushstring(L, luaType);
        lua_pushcclosure(L, &setBlendFuncWithNumbers<T>, 2);
        lua_rawset(L, -3);
    }
    lua_pop(L, 1);
}

} // namespace

void addBlendManualMethods(lua_State* L)
{
    wrapSetBlendFunc<DrawNode>(L, "kt.DrawNode");
    wrapSetBlendFunc<Sprite>(L, "kt.Sprite");
    wrapSetBlendFunc<LayerColor>(L, "kt.LayerColor");
    wrapSetBlendFunc<SpriteBatchNode>(L, "kt.SpriteBatchNode");
    wrapSetBlendFunc<MotionStreak>(L, "kt.MotionStreak");
    wrapSetBlendFunc<AtlasNode>(L, "kt.AtlasNode");
    wrapSetBlendFunc<ParticleSystem>(L, "kt.ParticleSystem");
    wrapSetBlendFunc<ParticleBatchNode>(L, "kt.ParticleBatchNode");
}

} // namespace kite::luabinding
