#include "kite/scripting/lua-bindings/manual/lua_kite_experimental_video_manual.h"

#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"
#include "kite/scripting/lua-bindings/manual/LuaEngine.h"
#include "kite/scripting/lua-bindings/manual/LuaStack.h"
#include "kite/scripting/lua-bindings/manual/ScriptHandlerMgr.h"
#include "kite/scripting/lua-bindings/manual/tolua_fix.h"
#include "kite/ui/VideoPlayer.h"

namespace kite {

namespace {

using experimental::ui::VideoPlayer;

const char* const kPlayerType = "ktexp.VideoPlayer";

int lua_kite_experimental_video_VideoPlayer_addEventListener(lua_State* L)
{
    auto* player = luabinding::checkManualSelf<VideoPlayer>(L, kPlayerType, "addEventListener");
    const int argc = luabinding::argumentCount(L);
    if (argc != 1)
        return luabinding::raiseWrongCount(L, luabinding::ModuleStyle{true},
                                           luabinding::WrongCount::Static,
                                           "ktexp.VideoPlayer:addEventListener", argc, 1);
    const int handler = toluafix_ref_function(L, 2, 0);
    player->addEventListener([handler](Ref* sender, VideoPlayer::EventType event) {
        LuaStack* stack = LuaEngine::getInstance()->getLuaStack();
        stack->pushObject(sender, "kt.Ref");
        stack->pushInt(static_cast<int>(event));
        stack->executeFunctionByHandler(handler, 2);
        stack->clean();
    });
    // Released with the player, so the function and what it holds do not outlive it.
    ScriptHandlerMgr::getInstance()->addCustomHandler(player, handler);
    return 0;
}

const luaL_Reg kPlayerMethods[] = {
    {"addEventListener", lua_kite_experimental_video_VideoPlayer_addEventListener},
    {nullptr, nullptr},
};

} // namespace

int register_all_kite_experimental_video_manual(lua_State* L)
{
    if (L == nullptr)
        return 0;
    luabinding::addMethods(L, kPlayerType, kPlayerMethods);
    return 0;
}

} // namespace kite
