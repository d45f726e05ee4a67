#pragma once

#include "kite/network/WebSocket.h"

namespace kite {

// The socket behind "kt.WebSocket": its own delegate, handing each notice to the script function
// registered on it for that kind of notice.
class LuaWebSocket : public network::WebSocket, public network::WebSocket::Delegate
{
public:
    ~LuaWebSocket() override;

    void onOpen(network::WebSocket* socket) override;
    void onMessage(network::WebSocket* socket, const network::WebSocket::Data& data) override;
    void onClose(network::WebSocket* socket) override;
    void onError(network::WebSocket* socket, const network::WebSocket::ErrorCode& error) override;

    // Text goes out as text only when it has no zero byte and is valid UTF-8, as text frames must
    // be; anything else as one binary message of its full length.
    void sendString(const std::string& bytes);
};

} // namespace kite
