// A script's draw calls through the "gl" table, with its argument and count checks, against the
// same loop written in C++ over the engine's GL wrappers. GL is the no-op back end, so the ratio
// is the price of the script table alone.

#include "bench/NoopGL.h"
#include "kite/platform/GL.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scripting/lua-bindings/manual/LuaStack.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kCallsPerLoop = 1000;

class ScriptedDraws
{
public:
    ScriptedDraws()
    {
        kite::bench::useNoopGL();
        _stack = kite::LuaStack::create();
        _stack->retain();
        L = _stack->getLuaState();
        luaL_dostring(L, "function draws(n) for i = 1, n do "
                         "gl.uniform4f(0, i, 0.5, 0.25, 1) gl.drawArrays(4, 0, 3) end end");
    }
    ~ScriptedDraws()
    {
        _stack->release();
        kite::PoolManager::getInstance()->getCurrentPool()->clear();
    }

    void script()
    {
        lua_getglobal(L, "draws");
        lua_pushinteger(L, kCallsPerLoop);
        lua_call(L, 1, 0);
    }

    static void native()
    {
        for (int i = 1; i <= kCallsPerLoop; ++i)
        {
            kite::gl::Uniform4f(0, static_cast<float>(i), 0.5f, 0.25f, 1.0f);
            kite::gl::DrawArrays(GL_TRIANGLES, 0, 3);
        }
    }

private:
    kite::LuaStack* _stack;
    lua_State* L;
};

template <class Loop>
double secondsOf(Loop loop)
{
    const auto start = std::chrono::steady_clock::now();
    loop();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Both loops in each iteration; the counter "script_over_native" is the ratio of their times.
void BM_GLTableDrawsScriptOverNative(benchmark::State& state)
{
    ScriptedDraws draws;
    double script = 0;
    double native = 0;
    for (auto _ : state)
    {
        script += secondsOf([&] { draws.script(); });
        native += secondsOf(&ScriptedDraws::native);
    }
    state.counters["script_over_native"] = native > 0 ? script / native : 0;
    state.SetItemsProcessed(state.iterations() * kCallsPerLoop);
}
BENCHMARK(BM_GLTableDrawsScriptOverNative);

} // namespace
