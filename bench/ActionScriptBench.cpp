// A script building a move-then-call-back sequence and running it on a node, against the same
// built in C++. The ratio is what the script path (bindings, the Lua callback's handler and data)
// adds to making and starting actions.

#include "kite/actions/CallFuncN.h"
#include "kite/actions/MoveBy.h"
#include "kite/actions/Sequence.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/runtime/ScriptEngineManager.h"
#include "kite/scene/Node.h"
#include "kite/scripting/lua-bindings/manual/LuaEngine.h"
#include "kite/scripting/lua-bindings/manual/LuaStack.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace kite;

constexpr int kSequencesPerLoop = 200;

// The Lua engine with a node, and the script loop as a global function.
class ScriptedSequences
{
public:
    ScriptedSequences()
    {
        ScriptEngineManager::getInstance()->setScriptEngine(LuaEngine::getInstance());
        L = LuaEngine::getInstance()->getLuaStack()->getLuaState();
        luaL_dostring(L,
                      "node = kt.Node:create() node:retain() "
                      "local function f(target) end "
                      "function build(n) for i = 1, n do "
                      "  node:runAction(kt.Sequence:create({kt.MoveBy:create(1, {x = 1, y = 0}), "
                      "                                     kt.CallFunc:create(f)})) "
                      "end node:stopAllActions() end");
        lua_getglobal(L, "node");
        _node = static_cast<Node*>(tolua_tousertype(L, -1, nullptr));
        lua_pop(L, 1);
    }
    ~ScriptedSequences()
    {
        luaL_dostring(L, "node:release()");
        PoolManager::getInstance()->getCurrentPool()->clear();
        ScriptEngineManager::destroyInstance();
    }

    void inLua()
    {
        lua_getglobal(L, "build");
        lua_pushinteger(L, kSequencesPerLoop);
        lua_call(L, 1, 0);
        PoolManager::getInstance()->getCurrentPool()->clear();
    }

    void inCpp()
    {
        const auto callback = [](Node*) {};
        for (int i = 0; i < kSequencesPerLoop; ++i)
            _node->runAction(
                Sequence::create(MoveBy::create(1, Vec2(1, 0)), CallFuncN::create(callback)));
        _node->stopAllActions();
        PoolManager::getInstance()->getCurrentPool()->clear();
    }

private:
    lua_State* L = nullptr;
    Node* _node = nullptr;
};

template <class Build>
double secondsOf(Build&& build)
{
    const auto start = std::chrono::steady_clock::now();
    build();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Builds and runs sequences the one way or the other, per iteration.
void BM_SequenceBuilt(benchmark::State& state, void (ScriptedSequences::*build)())
{
    ScriptedSequences scripted;
    for (auto _ : state)
        (scripted.*build)();
    state.SetItemsProcessed(state.iterations() * kSequencesPerLoop);
}
BENCHMARK_CAPTURE(BM_SequenceBuilt, InLua, &ScriptedSequences::inLua);
BENCHMARK_CAPTURE(BM_SequenceBuilt, InCpp, &ScriptedSequences::inCpp);

// Both in each iteration; the counter "lua_over_cpp" is the ratio of their times.
void BM_SequenceLuaOverCpp(benchmark::State& state)
{
    ScriptedSequences scripted;
    double lua = 0;
    double cpp = 0;
    for (auto _ : state)
    {
        lua += secondsOf([&] { scripted.inLua(); });
        cpp += secondsOf([&] { scripted.inCpp(); });
    }
    state.counters["lua_over_cpp"] = cpp > 0 ? lua / cpp : 0;
}
BENCHMARK(BM_SequenceLuaOverCpp);

} // namespace
