#pragma once

#include "kite/network/WebSocket.h"

#include <memory>

namespace kite::network {

// One entry of the queues between a socket's worker and the main thread; it owns its payload.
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

    struct FreeData
    {
        void operator()(WebSocket::Data* data) const
        {
            delete[] data->bytes;
            delete data;
        }
    };

    unsigned int what = OPENED;
    std::unique_ptr<WebSocket::Data, FreeData> obj;

    // A payload holding a copy of the bytes, with one zero byte after them that `len` leaves out.
    static WsMessage withCopy(unsigned int what, const char* bytes, size_t len, bool isBinary)
    {
        WsMessage message{what, std::unique_ptr<WebSocket::Data, FreeData>(new WebSocket::Data())};
        message.obj->bytes = new char[len + 1];
        if (len > 0)
            std::copy(bytes, bytes + len, message.obj->bytes);
        message.obj->bytes[len] = '\0';
        message.obj->len = static_cast<ssize_t>(len);
        message.obj->isBinary = isBinary;
        return message;
    }
};

} // namespace kite::network
