// A script's call into the engine through a generated binding, against a bare lua_CFunction that
// does the same work (fetch the node, read two numbers, set the position) with no argument count,
// object check or conversion rules. The ratio is the price of the binding shape.

#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/Node.h"
#include "kite/scripting/lua-bindings/manual/LuaStack.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kCallsPerLoop = 1000;

int bareSetPosition(lua_State* L)
{
    auto* node = static_cast<kite::Node*>(tolua_tousertype(L, 1, nullptr));
    node->setPosition(static_cast<float>(lua_tonumber(L, 2)),
                      static_cast<float>(lua_tonumber(L, 3)));
    lua_settop(L, 1);
    return 1;
}

// One Lua state with a node and the two loops as global functions.
class ScriptedNode
{
public:
    ScriptedNode()
    {
        _stack = kite::LuaStack::create();
        _stack->retain();
        L = _stack->getLuaState();
        lua_register(L, "bareSetPosition", bareSetPosition);
        luaL_dostring(L, "node = kt.Node:create() node:retain() "
                         "sprite = kt.Sprite:create() sprite:retain() sprite.speed = 1 "
                         "function viaBinding(n) for i = 1, n do node:setPosition(i, i) end end "
                         "function viaBare(n) for i = 1, n do bareSetPosition(node, i, i) end end "
                         "function onSpriteWithFields(n) "
                         "for i = 1, n do sprite:setPosition(i, i) end end");
    }
    ~ScriptedNode()
    {
        luaL_dostring(L, "node:release() sprite:release()");
        _stack->release();
        kite::PoolManager::getInstance()->getCurrentPool()->clear();
    }

    void call(const char* loop)
    {
        lua_getglobal(L, loop);
        lua_pushinteger(L, kCallsPerLoop);
        lua_call(L, 1, 0);
    }

private:
    kite::LuaStack* _stack;
    lua_State* L;
};

double secondsOf(ScriptedNode& scripted, const char* loop)
{
    const auto start = std::chrono::steady_clock::now();
    scripted.call(loop);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Calls of one of the loops, counted per call.
void runLoop(benchmark::State& state, const char* loop)
{
    ScriptedNode scripted;
    for (auto _ : state)
        scripted.call(loop);
    state.SetItemsProcessed(state.iterations() * kCallsPerLoop);
}

void BM_LuaSetPositionThroughBinding(benchmark::State& state)
{
    runLoop(state, "viaBinding");
}
BENCHMARK(BM_LuaSetPositionThroughBinding);

void BM_LuaSetPositionThroughBareFunction(benchmark::State& state)
{
    runLoop(state, "viaBare");
}
BENCHMARK(BM_LuaSetPositionThroughBareFunction);

// A method inherited from the base class, on an object that holds a field of its own: the lookup
// reads the object's fields first, then the class tables.
void BM_LuaSetPositionOnSpriteWithFields(benchmark::State& state)
{
    runLoop(state, "onSpriteWithFields");
}
BENCHMARK(BM_LuaSetPositionOnSpriteWithFields);

// Both loops in each iteration; the counter "binding_over_bare" is the ratio of their times.
void BM_LuaSetPositionBindingOverBare(benchmark::State& state)
{
    ScriptedNode scripted;
    double binding = 0;
    double bare = 0;
    for (auto _ : state)
    {
        binding += secondsOf(scripted, "viaBinding");
        bare += secondsOf(scripted, "viaBare");
    }
    state.counters["binding_over_bare"] = bare > 0 ? binding / bare : 0;
}
BENCHMARK(BM_LuaSetPositionBindingOverBare);

} // namespace
