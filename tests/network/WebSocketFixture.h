#pragma once

#include "kite/network/WebSocket.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/FrameWait.h"
#include "tests/support/LocalServer.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kite::test {

// What a socket's delegate heard, in order.
struct WebSocketRecorder : network::WebSocket::Delegate
{
    int opens = 0, closes = 0, errors = 0;
    std::vector<std::pair<std::string, bool>> messages; // payload, binary
    bool textEndsWithZero = true;
    // Runs inside onMessage, for tests that act while a message is delivered.
    std::function<void()> onEachMessage;

    void onOpen(network::WebSocket*) override { ++opens; }
    void onMessage(network::WebSocket*, const network::WebSocket::Data& data) override
    {
        messages.emplace_back(std::string(data.bytes, data.len), data.isBinary);
        if (!data.isBinary && data.bytes[data.len] != '\0')
            textEndsWithZero = false;
        if (onEachMessage)
            onEachMessage();
    }
    void onClose(network::WebSocket*) override { ++closes; }
    void onError(network::WebSocket*, const network::WebSocket::ErrorCode& code) override
    {
        EXPECT_EQ(code, network::WebSocket::ErrorCode::CONNECTION_FAILURE);
        ++errors;
    }
};

// A Director stepping frames and the shared local server, whose WebSocket log the test reads from
// where it stood when the test began.
class WebSocketFixture : public DirectorFixture
{
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        attachHeadlessView(director);
        _eventsBefore = server.webSocketEvents().size();
    }

    void TearDown() override
    {
        network::WebSocket::setTrustedCertificateFile("");
        network::WebSocket::setMaxMessageSize(16u << 20);
        network::WebSocket::setMaxBinaryMessageSize(1u << 20);
        network::WebSocket::setMaxQueuedBytes(32u << 20);
        network::WebSocket::setIdleLimits(30, 60);
        network::WebSocket::setOpeningLimit(20);
        DirectorFixture::TearDown();
    }

    // A socket to the plain endpoint with the query given, reporting to `recorder`.
    std::unique_ptr<network::WebSocket> open(WebSocketRecorder& recorder,
                                             const std::string& query = "")
    {
        auto socket = std::make_unique<network::WebSocket>();
        socket->init(recorder, server.webSocketUrl("/ws" + query));
        return socket;
    }

    // The server's events since the test began.
    std::vector<std::vector<std::string>> events() const
    {
        auto all = server.webSocketEvents();
        return {all.begin() + static_cast<long>(std::min(_eventsBefore, all.size())), all.end()};
    }

    // The frames the server received since the test began: opcode, fin, length (and status).
    std::vector<std::vector<std::string>> frames() const
    {
        std::vector<std::vector<std::string>> found;
        for (auto& event : events())
            if (event[0] == "FRAME")
                found.emplace_back(event.begin() + 1, event.end());
        return found;
    }

    int connectionsEnded() const
    {
        int ended = 0;
        for (auto& event : events())
            ended += event[0] == "END";
        return ended;
    }

    LocalServer& server = LocalServer::shared();

private:
    size_t _eventsBefore = 0;
};

} // namespace kite::test
