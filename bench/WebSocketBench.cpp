// WebSocket messages against the local server, frames stepped without waiting: the round trip of
// one short message, and a burst the server pushes.

#include "kite/network/WebSocket.h"
#include "kite/events/Scheduler.h"
#include "kite/scene/NodeServices.h"
#include "bench/BenchLocalServer.h"

#include <benchmark/benchmark.h>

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

} // namespace
