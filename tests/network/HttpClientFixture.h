/*
 * Sends HTTP requests through the shared client to a local server and records what each response
 * callback saw, so that a test can check it afterwards. A request is built and sent in one step,
 * and its callback writes into an outcome shared with the caller. The blocking helpers step frames
 * until that callback has counted itself, so they need the Director that the set-up prepares.
 */
#pragma once

#include "kite/network/CookieShare.h"
#include "kite/network/HttpClient.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/FrameWait.h"
#include "tests/support/LocalServer.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace kite::test {

// What one request's callback saw.
struct HttpOutcome
{
    // Stays 0 until the callback runs, which is what fetch waits for; the other fields hold only
    // defaults until then.
    int calls = 0;
    bool onMainThread = false;
    bool succeed = false;
    long code = 0;
    std::string body;
    std::string header;
    std::string error;
};

// A Director stepping frames, the shared local server, and a fresh client whose cookie jar starts
// empty.
class HttpClientFixture : public DirectorFixture
{
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        attachHeadlessView(director);
        network::CookieShare::clear();
    }

    void TearDown() override
    {
        // Dropped after each test, so no client state carries over to the next one, and before the
        // base class takes its own fixture down.
        network::HttpClient::destroyInstance();
        DirectorFixture::TearDown();
    }

    network::HttpClient* client() { return network::HttpClient::getInstance(); }

    // Sends the request; its outcome fills in when the callback runs.
    std::shared_ptr<HttpOutcome> start(network::HttpRequest::Type type, const std::string& url,
                                       const std::vector<std::string>& headers = {},
                                       const std::string& data = "")
    {
        // Shared with the callback, which can therefore still write to it after the caller has let
        // its pointer go.
        auto outcome = std::make_shared<HttpOutcome>();
        auto* request = new network::HttpRequest();
        request->setRequestType(type);
        request->setUrl(url);
        request->setHeaders(headers);
        request->setRequestData(data.data(), data.size());
        // Taken from the calling thread, so onMainThread means something only if start is called
        // on the main thread.
        const auto mainThread = std::this_thread::get_id();
        request->setResponseCallback(
            [outcome, mainThread](network::HttpClient*, network::HttpResponse* response) {
                ++outcome->calls;
                outcome->onMainThread = std::this_thread::get_id() == mainThread;
                outcome->succeed = response->isSucceed();
                outcome->code = response->getResponseCode();
                outcome->body.assign(response->getResponseData()->begin(),
                                     response->getResponseData()->end());
                outcome->header.assign(response->getResponseHeader()->begin(),
                                       response->getResponseHeader()->end());
                outcome->error = response->getErrorBuffer();
            });
        client()->sendImmediate(request);
        request->release();
        return outcome;
    }

    // Sends the request and steps frames until its callback has run.
    HttpOutcome fetch(network::HttpRequest::Type type, const std::string& url,
                      const std::vector<std::string>& headers = {}, const std::string& data = "")
    {
        auto outcome = start(type, url, headers, data);
        // A wait that fails marks the test but does not stop it: the caller then gets an outcome
        // with calls 0 and code 0.
        EXPECT_TRUE(stepFramesUntil([&] { return outcome->calls > 0; })) << url;
        return *outcome;
    }

    HttpOutcome get(const std::string& url) { return fetch(network::HttpRequest::Type::GET, url); }

    // Its HTTPS port presents the self-signed certificate for 127.0.0.1.
    LocalServer& server = LocalServer::shared();
};

} // namespace kite::test
