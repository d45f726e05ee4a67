// Bodies through HttpClient from the local server, beside the rate the curl command reaches from
// the same server in the same run.

#include "kite/network/HttpClient.h"
#include "kite/runtime/Scheduler.h"
#include "kite/scene/NodeServices.h"
#include "bench/BenchLocalServer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>

namespace {

using namespace kite;

constexpr long long kBodySize = 256LL << 20;

// The server, started once for the run.
// Bytes per second the curl command reaches for the same body.
double curlRate(const std::string& url)
{
    const std::string command = "curl -s -o /dev/null -w '%{speed_download}' '" + url + "'";
    FILE* output = popen(command.c_str(), "r");
    if (output == nullptr)
        return 0;
    double rate = 0;
    if (std::fscanf(output, "%lf", &rate) != 1)
        rate = 0;
    pclose(output);
    return rate;
}

void BM_HttpClientLargeBody(benchmark::State& state)
{
    const std::string url = bench::localServer().url("/big?size=" + std::to_string(kBodySize));
    Scheduler* scheduler = NodeServices::get().scheduler;
    double seconds = 0;
    for (auto _ : state)
    {
        std::optional<size_t> received;
        auto* request = new network::HttpRequest();
        request->setRequestType(network::HttpRequest::Type::GET);
        request->setUrl(url);
        request->setResponseCallback([&received](network::HttpClient*, network::HttpResponse* response) {
            received = response->getResponseData()->size();
        });
        const auto started = std::chrono::steady_clock::now();
        network::HttpClient::getInstance()->sendImmediate(request);
        request->release();
        while (!received)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            scheduler->update(0);
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (*received != static_cast<size_t>(kBodySize))
            state.SkipWithError("the body came back short");
    }
    const double clientRate = static_cast<double>(kBodySize) * state.iterations() / seconds;
    const double commandRate = curlRate(url);
    state.counters["client_MiB_per_s"] = clientRate / (1 << 20);
    state.counters["curl_MiB_per_s"] = commandRate / (1 << 20);
    state.counters["client_share_of_curl"] = commandRate > 0 ? clientRate / commandRate : 0;
    state.SetBytesProcessed(kBodySize * state.iterations());
}
BENCHMARK(BM_HttpClientLargeBody)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
