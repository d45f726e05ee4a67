// WebSocket messages against the local server, frames stepped without waiting: the round trip of
// one short message, a burst the server pushes, and binary messages reaching a script, whole
// through the socket and as the conversion into a table of byte numbers alone.

#include "kite/network/WebSocket.h"
#include "kite/events/Scheduler.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/runtime/ScriptEngineManager.h"
#include "kite/scene/NodeServices.h"
#include "kite/scripting/lua-bindings/manual/LuaEngine.h"
#include "kite/scripting/lua-bindings/manual/LuaStack.h"
#include "kite/scripting/lua-bindings/manual/LuaWebSocket.h"
#include "kite/scripting/lua-bindings/manual/ScriptHandlerMgr.h"
#include "kite/scripting/lua-bindings/manual/tolua_fix.h"
#include "kite/scripting/lua-bindings/manual/register_network_module.h"
#include "bench/BenchLocalServer.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// A "wss" socket opened and closed, its server verified against a file of the system's
// authorities and the server's own certificate: what loading the authorities costs a connection.
void BM_WebSocketSecureOpen(benchmark::State& state)
{
    static const std::string folder = [] {
        const std::string made = (std::filesystem::temp_directory_path()
                                  / ("kite-bench-certificates-" + std::to_string(getpid())))
                                     .string();
        std::system(("python3 '" + test::LocalServerProcess::program() + "' certs '" + made
                     + "' > /dev/null")
                        .c_str());
        std::ofstream trusted(made + "/trusted.pem");
        trusted << std::ifstream("/etc/ssl/certs/ca-certificates.crt").rdbuf()
                << std::ifstream(made + "/server.pem").rdbuf();
        return made;
    }();
    static test::LocalServerProcess* server = [] {
        auto* process = new test::LocalServerProcess();
        std::string error;
        process->start({"--tls", folder + "/server.pem", folder + "/server.key"}, "/dev/null",
                       &error);
        return process;
    }();
    network::WebSocket::setTrustedCertificateFile(folder + "/trusted.pem");
    for (auto _ : state)
    {
        Counter counter;
        network::WebSocket socket;
        socket.init(counter, server->secureWebSocketUrl("/ws"));
        if (!stepUntil([&] { return counter.open || counter.failed; }) || counter.failed)
            return state.SkipWithError("the secure socket did not open");
        socket.close();
    }
    network::WebSocket::setTrustedCertificateFile("");
}
BENCHMARK(BM_WebSocketSecureOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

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

// 40 binary messages of the binary cap (1 MiB) pushed at a kt.WebSocket whose Lua handler reads
// each: what a frame costs while they arrive. The longest frame is the figure that matters (each
// message becomes a table of one number per byte); the time is the whole burst's.
void BM_WebSocketLargeBinaryMessagesToLua(benchmark::State& state)
{
    constexpr int kMessages = 40;
    constexpr int kMessageBytes = 1 << 20;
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
            + "') socket:registerScriptHandler(function(m) "
              "received = received + 1 bytes = bytes + #m + m[#m] end, 1)";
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

// One binary message handed to a kt.WebSocket's Lua handler, which reads its length: the table of
// byte numbers built for it, at 1 KiB, 64 KiB and the binary cap (1 MiB). table_kib is what the
// table holds in Lua's heap while the handler runs.
void BM_WebSocketBinaryMessageToLuaTable(benchmark::State& state)
{
    ScriptEngineManager::getInstance()->setScriptEngine(LuaEngine::getInstance());
    lua_State* L = LuaEngine::getInstance()->getLuaStack()->getLuaState();
    {
        LuaWebSocket socket;
        luaL_dostring(L, "return function(m) seen = #m held = collectgarbage('count') end");
        ScriptHandlerMgr::getInstance()->registerScriptHandler(
            &socket, toluafix_ref_function(L, lua_gettop(L), 0),
            ScriptHandlerMgr::HandlerType::WEBSOCKET_MESSAGE);
        lua_settop(L, 0);
        std::vector<char> bytes(static_cast<size_t>(state.range(0)), 'b');
        network::WebSocket::Data data;
        data.bytes = bytes.data();
        data.len = static_cast<ssize_t>(bytes.size());
        data.isBinary = true;
        double heldKib = 0;
        for (auto _ : state)
        {
            state.PauseTiming();
            lua_gc(L, LUA_GCCOLLECT, 0);
            state.ResumeTiming();
            const double before = lua_gc(L, LUA_GCCOUNT, 0) + lua_gc(L, LUA_GCCOUNTB, 0) / 1024.0;
            socket.onMessage(&socket, data);
            lua_getglobal(L, "held");
            heldKib = lua_tonumber(L, -1) - before;
            lua_pop(L, 1);
        }
        state.counters["table_kib"] = heldKib;
        state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
    }
    ScriptEngineManager::destroyInstance();
    PoolManager::getInstance()->getCurrentPool()->clear();
}
BENCHMARK(BM_WebSocketBinaryMessageToLuaTable)
    ->Arg(1 << 10)
    ->Arg(64 << 10)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMicrosecond);

} // namespace
