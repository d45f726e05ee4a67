#pragma once

#include <cstddef>
#include <vector>

namespace kite::network {

// The frames a WebSocket client sends: each masked with a key of its own from the system's random
// source, as the protocol asks of clients.
class WsFrameWriter
{
public:
    // A message goes out as frames of at most this many bytes.
    static constexpr size_t kFragmentSize = 2048;

    // Appends a whole message, text or binary, as its frames.
    static void appendMessage(std::vector<char>& out, bool binary, const char* bytes, size_t size);
    // Appends a close frame with the status (none for 0), or a pong echoing a ping's payload.
    static void appendClose(std::vector<char>& out, int status);
    static void appendPong(std::vector<char>& out, const std::vector<char>& payload);

private:
    static void appendFrame(std::vector<char>& out, int opcode, bool fin, const char* bytes,
                            size_t size);
};

} // namespace kite::network
