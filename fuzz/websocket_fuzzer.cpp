// Feeds a WebSocket server's bytes to the client's readers, as a hostile server would send them:
// the first input byte picks the reader (even: the frames, odd: the opening answer) and the size of
// the pieces the rest arrives in. Frames must end in close or failure once refused; an answer must
// be judged within its limit.
#include "kite/network/WsFrameReader.h"
#include "kite/network/WsHandshake.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using kite::network::WsFrameReader;
    using kite::network::WsHandshake;
    if (size == 0)
        return 0;
    const bool answer = (data[0] & 1) != 0;
    const size_t piece = 1 + (data[0] >> 1);
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const size_t length = size - 1;

    if (answer)
    {
        WsHandshake handshake("127.0.0.1", 8080, false, "/ws", {"chat", "v2"});
        WsHandshake::Result result = WsHandshake::Result::PENDING;
        size_t read = 0;
        for (size_t at = 0; at < length && result == WsHandshake::Result::PENDING; at += piece)
        {
            const size_t taken = std::min(piece, length - at);
            result = handshake.read(bytes + at, taken);
            read += taken;
        }
        // An answer is judged once it passes its limit, never later.
        if (result == WsHandshake::Result::PENDING && read > WsHandshake::kMaxAnswerBytes + 4)
            std::abort();
        return 0;
    }

    constexpr size_t kLimit = 1 << 16;
    WsFrameReader reader(kLimit);
    std::vector<WsFrameReader::Event> events;
    for (size_t at = 0; at < length; at += piece)
        reader.read(bytes + at, std::min(piece, length - at), events);
    for (size_t i = 0; i < events.size(); ++i)
    {
        const WsFrameReader::Event& event = events[i];
        // Nothing follows an end, and no message passes the limit.
        const bool ends = event.kind == WsFrameReader::Event::Kind::CLOSE
                          || event.kind == WsFrameReader::Event::Kind::FAILURE;
        if ((ends && i + 1 != events.size()) || event.payload.size() > kLimit)
            std::abort();
    }
    return 0;
}
