#pragma once

#include "kite/network/WebSocket.h"

#include <vector>

namespace kite::network {

// One entry of the queues between a socket's worker and the main thread; it owns its payload,
// which its Data points into. Moved, never copied.
struct WsMessage
{
    enum Kind : unsigned int
    {
        SEND_TEXT = 0,
        SEND_BINARY = 1,
        OPENED = 2,
        RECEIVED = 3,
        FAILED = 4,
        CLOSED = 5,
    };

    explicit WsMessage(unsigned int kind)
        : what(kind)
    {
    }
    WsMessage(WsMessage&&) = default;
    WsMessage& operator=(WsMessage&&) = default;
    WsMessage(const WsMessage&) = delete;
    WsMessage& operator=(const WsMessage&) = delete;

    unsigned int what;
    // The payload's bytes and one zero byte after them, which `data.len` leaves out.
    std::vector<char> payload;
    WebSocket::Data data;

    // A message owning `bytes`, taken over without a copy.
    static WsMessage withBytes(unsigned int what, std::vector<char> bytes, bool isBinary)
    {
        WsMessage message(what);
        message.payload = std::move(bytes);
        message.payload.push_back('\0');
        message.data.bytes = message.payload.data();
        message.data.len = static_cast<ssize_t>(message.payload.size() - 1);
        message.data.isBinary = isBinary;
        return message;
    }
    static WsMessage withCopy(unsigned int what, const char* bytes, size_t len, bool isBinary)
    {
        return withBytes(what, std::vector<char>(bytes, bytes + len), isBinary);
    }

    // What it takes, counted against the queues' caps: its bytes and the entry itself, so that a
    // flood of empty messages counts too.
    size_t size() const { return payload.size() + sizeof(WsMessage); }
};

} // namespace kite::network
