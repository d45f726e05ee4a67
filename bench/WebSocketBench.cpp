// WebSocket messages against the local server, frames stepped without waiting: the round trip of
// one short message, a burst the server pushes, and large binary messages reaching a script.

#include "kite/network/WebSocket.h"
#include "kite/events/Scheduler.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/runtime/ScriptEngineManager.h"
#include "kite/scene/NodeServices.h"
#include "kite/scripting/lua-bindings/manual/LuaEngine.h"
#include "kite/scripting/lua-bindings/manual/LuaStack.h"
#include "kite/scripting/lua-bindings/manual/register_network_module.h"
#include "bench/BenchLocalServer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace {

using namespace kite;

struct Counter : network::WebSocket::Delegate
{
    bool open = false;
    bool failed = false;
    size_t messages = 0;
    void onOpen(network::WebSocket*) override { open = true; }
    void onMessage(network::WebSocket*, const network::WebSocket::Data&) override { ++messages; }
    void onClose(network::WebSocket*) override {}
    void onError(network::WebSocket*, const network::WebSocket::ErrorCode&) override
    {
        failed = true;
    }
};

// Steps frames back to back until `done` holds or 10 s passed; whether it held.
bool stepUntil(const std::function<bool()>& done)
{
    Scheduler* scheduler = NodeServices::get().scheduler;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        scheduler->update(0);
    }
    return true;
}

void BM_WebSocketRoundTrip(benchmark::State& state)
{
    Counter counter;
    network::WebSocket socket;
    socket.init(counter, bench::localServer().webSocketUrl("/ws"));
    if (!stepUntil([&] { return counter.open; }))
        return state.SkipWithError("the socket did not open");
    const std::string message(100, 'r');
    for (auto _ : state)
    {
        const size_t before = counter.messages;
        socket.send(message);
        if (!stepUntil([&] { return counter.messages > before; }))
            return state.SkipWithError("the echo did not come");
    }
    socket.close();
}
BENCHMARK(BM_WebSocketRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_WebSocketServerBurst(benchmark::State& state)
{
    constexpr size_t kMessages = 10000;
    for (auto _ : state)
    {
        Counter counter;
        network::WebSocket socket;
        socket.init(counter, bench::localServer().webSocketUrl(
                                 "/ws?push=" + std::to_string(kMessages) + "&pushsize=100"));
        if (!stepUntil([&] { return counter.messages == kMessages || counter.failed; }))
            return state.SkipWithError("the burst did not arrive");
        socket.close();
    }
}
BENCHMARK(BM_WebSocketServerBurst)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// 40 binary messages of 15 MiB pushed at a kt.WebSocket whose Lua handler reads each: what a frame
// costs while they arrive. The longest frame is the figure that matters (a message per frame at
// most costs one copy into a Lua string); the time is the whole burst's.
void BM_WebSocketLargeBinaryMessagesToLua(benchmark::State& state)
{
    constexpr int kMessages = 40;
    constexpr int kMessageBytes = 15 << 20;
    ScriptEngineManager::getInstance()->setScriptEngine(LuaEngine::getInstance());
    lua_State* L = LuaEngine::getInstance()->getLuaStack()->getLuaState();
    register_network_module(L);
    Scheduler* scheduler = NodeServices::get().scheduler;
    for (auto _ : state)
    {
        const std::string script =
            "received, bytes = 0, 0 "
            "socket = kt.WebSocket:create('"
            + bench::localServer().webSocketUrl("/ws?pushbinary=" + std::to_string(kMessages)
                                                + "&pushsize=" + std::to_string(kMessageBytes))
            + "') socket:registerScriptHandler(function(m, binary) "
              "received = received + 1 bytes = bytes + #m + m:byte(#m) end, 1)";
        luaL_dostring(L, script.c_str());
        double longestMs = 0;
        int frames = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        for (;;)
        {
            lua_getglobal(L, "received");
            const int received = static_cast<int>(lua_tointeger(L, -1));
            lua_pop(L, 1);
            if (received == kMessages || std::chrono::steady_clock::now() > deadline)
                break;
            const auto started = std::chrono::steady_clock::now();
            scheduler->update(1.0f / 60);
            longestMs = std::max(longestMs, std::chrono::duration<double, std::milli>(
                                                std::chrono::steady_clock::now() - started)
                                                .count());
            ++frames;
        }
        luaL_dostring(L, "socket:close() socket = nil collectgarbage()");
        state.counters["longest_frame_ms"] = longestMs;
        state.counters["frames"] = frames;
    }
    ScriptEngineManager::destroyInstance();
    PoolManager::getInstance()->getCurrentPool()->clear();
}
BENCHMARK(BM_WebSocketLargeBinaryMessagesToLua)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace
