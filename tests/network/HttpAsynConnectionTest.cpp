#include "kite/network/HttpAsynConnection.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/LocalServer.h"

#include <gtest/gtest.h>

#include <string>

namespace kite::network {
namespace {

// A status outside 2xx marks the connection's response error, with the status as its code; a
// response inside 2xx, a redirect that ends in one, and no response at all leave it unset. libcurl
// takes a status below 200 for an interim answer and fails a transfer that ends on one, so the
// server's lone 199 fails the transfer and is still the response it received.
TEST(HttpAsynConnectionTest, AStatusOutside2xxIsAResponseError)
{
    test::LocalServer& server = test::LocalServer::shared();
    const struct
    {
        std::string url;
        long error;
    } cases[] = {
        {server.url("/status/199?body=early"), 199},
        {server.url("/status/200?body=fine"), 0},
        {server.url("/status/299"), 0},
        {server.url("/status/300"), 300},
        {server.url("/status/404"), 404},
        {server.url("/redirect?to=/status/200"), 0},
        {"http://127.0.0.1:" + std::to_string(test::closedPort()) + "/", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.url);
        HttpAsynConnection connection;
        connection.setSrcURL(c.url);
        UrlRequest request;
        request.url = c.url;
        connection.startRequest(request);
        ASSERT_TRUE(connection.isFinished());
        const auto& error = connection.getResponseError();
        ASSERT_EQ(error.has_value(), c.error != 0);
        if (!error)
            continue;
        EXPECT_EQ(error->domain, "KTBackendDomain");
        EXPECT_EQ(error->code, c.error);
        EXPECT_EQ(error->localizedDescription, "Bad HTTP Response Code");
    }
}

} // namespace
} // namespace kite::network
