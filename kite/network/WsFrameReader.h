#pragma once

#include <cstddef>
#include <vector>

namespace kite::network {

// Reads the frames a WebSocket server sends, as the outside bytes they are, and gathers their
// fragments into messages. What a server may not send fails the connection with the status the
// protocol gives: 1002 for a masked frame, reserved bits or opcodes, a fragmented or long control
// frame, a continuation without a message or a message inside another, and a malformed close
// frame; 1007 for a text message (or close reason) that is not UTF-8; 1009 for a message longer
// than the limit, refused at its first frame header that passes it, before its bytes are kept.
class WsFrameReader
{
public:
    struct Event
    {
        enum class Kind
        {
            MESSAGE,
            PING,
            PONG,
            // The server's close frame: `status` is its code, 1005 when it gave none.
            CLOSE,
            // The connection fails: `status` is the code to close it with.
            FAILURE,
        };
        Kind kind = Kind::MESSAGE;
        bool binary = false;
        std::vector<char> payload;
        int status = 0;
    };

    explicit WsFrameReader(size_t maxMessageBytes)
        : _maxMessageBytes(maxMessageBytes)
    {
    }

    // Reads received bytes, appending the events they complete. Nothing more is read after a close
    // or a failure.
    void read(const char* bytes, size_t size, std::vector<Event>& events);
    bool ended() const { return _ended; }

    // The largest header a frame has: 2 bytes, 8 of length, 4 of mask.
    static constexpr size_t kLongestHeader = 14;

private:
    // Takes header bytes; true once the whole header is in.
    bool readHeader(const char*& bytes, const char* end);
    // Checks the complete header; false after a failure event.
    bool beginFrame(std::vector<Event>& events);
    void endFrame(std::vector<Event>& events);
    void endControlFrame(std::vector<Event>& events);
    void fail(int status, std::vector<Event>& events);

    size_t _maxMessageBytes;
    unsigned char _header[kLongestHeader] = {};
    size_t _headerSize = 0;
    bool _inPayload = false;
    int _opcode = 0;
    bool _fin = false;
    unsigned long long _remaining = 0;
    // The data message being gathered, and whether one is.
    bool _inMessage = false;
    bool _messageBinary = false;
    std::vector<char> _message;
    std::vector<char> _control;
    bool _ended = false;
};

} // namespace kite::network
