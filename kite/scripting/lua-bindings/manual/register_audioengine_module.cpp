/*
 * Adds to the generated audio bindings a finish callback that takes a Lua function, and the
 * profile's fields as assignable properties. setFinishCallback turns the function into an integer
 * handler and wraps it in a FinishHandler, which lives as long as the callback given to the audio
 * engine. The property functions read and write the AudioProfile behind the script object
 * directly. Registration runs the generated part first, because the additions go onto its classes.
 */
#include "kite/scripting/lua-bindings/manual/register_audioengine_module.h"

#include "kite/audio/AudioEngine.h"
#include "kite/scripting/lua-bindings/generated/register_all_kite_audioengine.h"
#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"
#include "kite/scripting/lua-bindings/manual/LuaEngine.h"
#include "kite/scripting/lua-bindings/manual/LuaStack.h"

#include <cmath>
#include <climits>
#include <memory>

namespace kite {

namespace {

using experimental::AudioEngine;
using experimental::AudioProfile;

const char* const kProfileType = "ktexp.AudioProfile";

// A script's finish handler, called at most once. A sound stopped, uncached or ended by the
// engine never calls it, and then dropping the callback releases the handler, so the Lua
// function does not stay referenced for the rest of the game.
class FinishHandler
{
public:
    // Takes ownership of the handler id; 0 stands for none.
    explicit FinishHandler(int handler)
        : _handler(handler)
    {
    }
    ~FinishHandler() { release(); }
    // Two copies would both remove the same handler, so the object is shared by pointer instead.
    FinishHandler(const FinishHandler&) = delete;
    FinishHandler& operator=(const FinishHandler&) = delete;

    void call(int audioId, const std::string& filePath)
    {
        LuaEngine* engine = LuaEngine::getExistingInstance();
        if (_handler == 0 || engine == nullptr)
            return;
        LuaStack* stack = engine->getLuaStack();
        stack->pushInt(audioId);
        stack->pushString(filePath.c_str(), static_cast<int>(filePath.size()));
        // The 2 is the number of values pushed above, so the script function receives (audioId,
        // filePath).
        stack->executeFunctionByHandler(_handler, 2);
        stack->clean();
        // Clears the id, so a second call() stops at the check at the top.
        release();
    }

private:
    void release()
    {
        LuaEngine* engine = LuaEngine::getExistingInstance();
        // Without an engine there is nothing to remove the handler from, and just the id is
        // cleared.
        if (_handler != 0 && engine != nullptr)
            engine->removeScriptHandler(_handler);
        // The destructor runs release() again after a finished call; the zero keeps it from
        // removing the handler twice.
        _handler = 0;
    }

    int _handler;
};

int lua_kite_audioengine_AudioEngine_setFinishCallback(lua_State* L)
{
    // The class table at index 1 is not counted: in `ktexp.AudioEngine:setFinishCallback(id, fn)`
    // the id is at index 2 and the function at index 3.
    const int argc = luabinding::argumentCount(L);
    if (argc != 2)
        return luabinding::raiseWrongCount(L, luabinding::ModuleStyle{true},
                                           luabinding::WrongCount::Static,
                                           "ktexp.AudioEngine:setFinishCallback", argc, 2);
    int audioId = 0;
    if (!luaval_to_int32(L, 2, &audioId, "ktexp.AudioEngine:setFinishCallback"))
        return 0;
    // Tested before the function is referenced, so a refused call leaves no handler behind.
    if (!lua_isfunction(L, 3))
    {
        kite::log("ktexp.AudioEngine:setFinishCallback: the handler is not a function");
        return 0;
    }
    // std::function needs a copyable callable and FinishHandler is not one. The lambda's copies
    // share this pointer, and the last to go releases the handler.
    auto handler = std::make_shared<FinishHandler>(toluafix_ref_function(L, 3, 0));
    AudioEngine::setFinishCallback(
        audioId, [handler](int id, const std::string& filePath) { handler->call(id, filePath); });
    return 0;
}

// The profile's fields. A script assigns them on the object (`profile.minDelay = 0.1`); an
// assignment without a value (nil) leaves the field.
AudioProfile* profileSelf(lua_State* L, const char* field)
{
    return luabinding::checkManualSelf<AudioProfile>(L, kProfileType, field);
}

bool valueGiven(lua_State* L)
{
    // lua_isnil is false for an index beyond the top, so a missing value has to be caught by the
    // count.
    return lua_gettop(L) >= 2 && !lua_isnil(L, 2);
}

int getName(lua_State* L)
{
    AudioProfile* profile = profileSelf(L, "name");
    if (profile == nullptr)
        return 0;
    tolua_pushcppstring(L, profile->name);
    return 1;
}

int setName(lua_State* L)
{
    AudioProfile* profile = profileSelf(L, "name");
    const int type = lua_type(L, 2);
    // A number is stored as its text, 7 as "7". Other types, such as a boolean or a table, leave
    // the name unchanged.
    if (profile != nullptr && valueGiven(L) && (type == LUA_TSTRING || type == LUA_TNUMBER))
        profile->name = tolua_tostring(L, 2, "");
    return 0;
}

int getMaxInstances(lua_State* L)
{
    AudioProfile* profile = profileSelf(L, "maxInstances");
    if (profile == nullptr)
        return 0;
    tolua_pushnumber(L, profile->maxInstances);
    return 1;
}

// Negative numbers and NaN give 0 and large ones saturate: casting such a double to unsigned
// would be undefined.
unsigned int toInstanceCount(double value)
{
    // Written as a negated comparison because NaN compares false with everything: `value <= 0.0`
    // would let it through to the cast. For fractions the cast truncates, so 2.9 gives 2 and 0.5
    // gives 0.
    if (!(value > 0.0))
        return 0;
    if (value >= static_cast<double>(UINT_MAX))
        return UINT_MAX;
    return static_cast<unsigned int>(value);
}

int setMaxInstances(lua_State* L)
{
    AudioProfile* profile = profileSelf(L, "maxInstances");
    if (profile != nullptr && valueGiven(L))
        profile->maxInstances = toInstanceCount(tolua_tonumber(L, 2, 0));
    return 0;
}

int getMinDelay(lua_State* L)
{
    AudioProfile* profile = profileSelf(L, "minDelay");
    if (profile == nullptr)
        return 0;
    tolua_pushnumber(L, profile->minDelay);
    return 1;
}

int setMinDelay(lua_State* L)
{
    AudioProfile* profile = profileSelf(L, "minDelay");
    // Unlike in setName, a value of the wrong type is not skipped: a table reads as 0 and sets the
    // delay to 0.
    if (profile != nullptr && valueGiven(L))
        profile->minDelay = tolua_tonumber(L, 2, 0);
    return 0;
}

// The null pair marks the end of the list.
const luaL_Reg kEngineMethods[] = {
    {"setFinishCallback", lua_kite_audioengine_AudioEngine_setFinishCallback},
    {nullptr, nullptr},
};

} // namespace

int register_audioengine_module(lua_State* L)
{
    lua_getglobal(L, "_G");
    if (lua_istable(L, -1))
    {
        register_all_kite_audioengine(L);
        // Both add calls look their classes up by name, so they have to follow the generated
        // registration.
        luabinding::addVariables(L, kProfileType,
                                 {{"name", getName, setName},
                                  {"maxInstances", getMaxInstances, setMaxInstances},
                                  {"minDelay", getMinDelay, setMinDelay}});
        luabinding::addMethods(L, "ktexp.AudioEngine", kEngineMethods);
    }
    lua_pop(L, 1);
    return 1;
}

} // namespace kite
