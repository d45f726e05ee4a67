#include "kite/scripting/lua-bindings/manual/ScriptTraceback.h"

namespace kite {

namespace {

// As many calls as Lua's own traceback shows from each end of a long stack.
constexpr int kInnermostCalls = 12;
constexpr int kOutermostCalls = 10;

std::string describedCall(lua_State* L, lua_Debug& call)
{
    lua_getinfo(L, "Snl", &call);
    std::string line = "\n\t";
    line += call.short_src;
    line += ':';
    if (call.currentline > 0)
        line += std::to_string(call.currentline) + ':';
    if (call.namewhat != nullptr && *call.namewhat != '\0')
        line += std::string(" in function '") + (call.name != nullptr ? call.name : "?") + "'";
    else if (*call.what == 'm')
        line += " in main chunk";
    else if (*call.what == 'C' || *call.what == 't')
        line += " ?";
    else
        line += std::string(" in function <") + call.short_src + ":"
                + std::to_string(call.linedefined) + ">";
    return line;
}

bool isNative(lua_State* L, lua_Debug& call)
{
    lua_getinfo(L, "S", &call);
    return *call.what == 'C';
}

} // namespace

int ScriptTraceback::messageHandler(lua_State* L)
{
    const char* message = lua_tostring(L, 1);
    std::string text = message != nullptr ? message : "(error object is not a string)";
    // Level 0 is this handler; level 1 is where the error was raised.
    text += of(L, 1);
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

std::string ScriptTraceback::of(lua_State* L, int level)
{
    lua_Debug call;
    int firstScriptCall = level;
    while (lua_getstack(L, firstScriptCall, &call) != 0 && isNative(L, call))
        ++firstScriptCall;
    int depth = firstScriptCall;
    while (lua_getstack(L, depth, &call) != 0)
        ++depth;
    // An error with no script call at all on the stack keeps its native calls.
    if (firstScriptCall < depth)
        level = firstScriptCall;

    std::string text = "\nstack traceback:";
    for (int at = level; at < depth; ++at)
    {
        if (at == level + kInnermostCalls && depth - at > kOutermostCalls + 1)
        {
            text += "\n\t...";
            at = depth - kOutermostCalls - 1;
            continue;
        }
        lua_getstack(L, at, &call);
        text += describedCall(L, call);
    }
    return text;
}

} // namespace kite
