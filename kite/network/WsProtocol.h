#pragma once

namespace kite::network {

// The kinds of WebSocket frames, as their first byte's low four bits give them.
enum WsOpcode : int
{
    kWsContinuation = 0x0,
    kWsText = 0x1,
    kWsBinary = 0x2,
    kWsClose = 0x8,
    kWsPing = 0x9,
    kWsPong = 0xA,
};

// The close statuses the client gives or reads.
enum WsCloseStatus : int
{
    kWsNormalClosure = 1000,
    kWsProtocolError = 1002,
    // Read when a close frame carries no status; never sent.
    kWsNoStatus = 1005,
    kWsInvalidPayload = 1007,
    kWsMessageTooBig = 1009,
};

} // namespace kite::network
