/*
 * Turns a server's byte stream, cut at any point, into whole messages, pings, pongs and at most
 * one closing event. read switches between gathering a header, which beginFrame then checks, and
 * gathering a payload, which endFrame then handles; _inPayload tells which. All progress is held
 * in the members, so a call may stop inside a header or payload and the next one goes on from
 * there, provided the bytes come in stream order. An accepted close frame or a failure sets
 * _ended, after which read takes nothing.
 */
#include "kite/network/WsFrameReader.h"

#include "kite/network/WsProtocol.h"
#include "kite/runtime/ConvertUTF.h"

#include <algorithm>
#include <utility>

namespace kite::network {

namespace {

bool isUtf8(const std::vector<char>& bytes, size_t from = 0)
{
    const auto* first = reinterpret_cast<const UTF8*>(bytes.data()) + from;
    const auto* end = reinterpret_cast<const UTF8*>(bytes.data()) + bytes.size();
    return isLegalUTF8Range(&first, end);
}

// The codes a close frame may carry: the defined ones a peer may send, and the ranges left to
// libraries and applications.
bool isSendableCloseStatus(int status)
{
    // 1000 and 4000 pass; 1005, which only reports that a frame had no code, and 2999 do not.
    return (status >= 1000 && status <= 1003) || (status >= 1007 && status <= 1014)
           || (status >= 3000 && status <= 4999);
}

} // namespace

// A frame without payload ends in the same pass that took its header: taken is 0 and endFrame runs
// even when no bytes are left, so an empty frame never waits for the next call.
void WsFrameReader::read(const char* bytes, size_t size, std::vector<Event>& events)
{
    const char* end = bytes + size;
    while (!_ended && bytes < end)
    {
        if (!_inPayload)
        {
            if (!readHeader(bytes, end))
                continue;
            if (!beginFrame(events))
                return;
        }
        const size_t taken =
            static_cast<size_t>(std::min<unsigned long long>(_remaining, end - bytes));
        // Control frames may arrive between the fragments of a message, so they have a buffer of
        // their own and leave the gathered part untouched.
        std::vector<char>& target = _opcode >= kWsClose ? _control : _message;
        target.insert(target.end(), bytes, bytes + taken);
        bytes += taken;
        _remaining -= taken;
        if (_remaining == 0)
            endFrame(events);
    }
}

// Moves the caller's pointer past what it takes. _headerSize lasts across calls, so a header may
// arrive byte by byte. A second byte of 0x7E makes needed 4, and 0x7F makes it 10.
bool WsFrameReader::readHeader(const char*& bytes, const char* end)
{
    while (bytes < end)
    {
        _header[_headerSize++] = static_cast<unsigned char>(*bytes++);
        if (_headerSize < 2)
            continue;
        const unsigned length = _header[1] & 0x7F;
        const size_t needed = 2 + (length == 126 ? 2 : length == 127 ? 8 : 0);
        // A masked frame is refused at its second byte, before its mask is read.
        if ((_header[1] & 0x80) != 0 || _headerSize == needed)
            return true;
    }
    return false;
}

bool WsFrameReader::beginFrame(std::vector<Event>& events)
{
    _fin = (_header[0] & 0x80) != 0;
    _opcode = _header[0] & 0x0F;
    const bool masked = (_header[1] & 0x80) != 0;
    const unsigned shortLength = _header[1] & 0x7F;
    unsigned long long length = shortLength;
    // Longer lengths come high byte first: 0x01 0x00 gives 256. A masked header stops after two
    // bytes, so the bytes read here may be left from an earlier frame; the check below refuses it
    // whatever the length.
    if (shortLength == 126)
        length = (static_cast<unsigned>(_header[2]) << 8) | _header[3];
    else if (shortLength == 127)
    {
        length = 0;
        for (size_t i = 2; i < 10; ++i)
            length = (length << 8) | _header[i];
    }
    _headerSize = 0;
    const bool reservedBits = (_header[0] & 0x70) != 0;
    const bool knownOpcode = _opcode <= kWsBinary || (_opcode >= kWsClose && _opcode <= kWsPong);
    const bool control = _opcode >= kWsClose;
    // The protocol gives a 64-bit length a clear top bit.
    if (masked || reservedBits || !knownOpcode || (length >> 63) != 0
        || (control && (!_fin || length > 125)) || (_opcode == kWsContinuation && !_inMessage)
        || ((_opcode == kWsText || _opcode == kWsBinary) && _inMessage))
    {
        fail(kWsProtocolError, events);
        return false;
    }
    // Subtracting from the limit cannot overflow as adding the lengths could, and the min keeps
    // the difference from wrapping. With a limit of 1000 and 600 bytes gathered, a frame of 500
    // passes the 400 left and fails.
    if (!control && length > _maxMessageBytes - std::min(_maxMessageBytes, _message.size()))
    {
        fail(kWsMessageTooBig, events);
        return false;
    }
    if (_opcode == kWsText || _opcode == kWsBinary)
    {
        _inMessage = true;
        _messageBinary = _opcode == kWsBinary;
        _message.clear();
    }
    // Room for the whole frame at once: its length is within the limit.
    if (control)
        _control.clear();
    else
        _message.reserve(_message.size() + static_cast<size_t>(length));
    _remaining = length;
    _inPayload = true;
    return true;
}

void WsFrameReader::endFrame(std::vector<Event>& events)
{
    _inPayload = false;
    // Must come before the look at _fin: a control frame has it set, so a ping between two
    // fragments would otherwise finish the message early.
    if (_opcode >= kWsClose)
        return endControlFrame(events);
    if (!_fin)
        return;
    _inMessage = false;
    // Text is checked only when whole, since one character's bytes may be split between fragments.
    if (!_messageBinary && !isUtf8(_message))
        return fail(kWsInvalidPayload, events);
    Event message;
    message.binary = _messageBinary;
    message.payload = std::exchange(_message, {});
    events.push_back(std::move(message));
}

void WsFrameReader::endControlFrame(std::vector<Event>& events)
{
    Event control;
    control.payload = std::exchange(_control, {});
    if (_opcode == kWsPing || _opcode == kWsPong)
    {
        control.kind = _opcode == kWsPing ? Event::Kind::PING : Event::Kind::PONG;
        events.push_back(std::move(control));
        return;
    }
    const std::vector<char>& payload = control.payload;
    control.kind = Event::Kind::CLOSE;
    control.status = kWsNoStatus;
    if (payload.size() == 1)
        return fail(kWsProtocolError, events);
    if (payload.size() >= 2)
    {
        // The bytes 0x03 0xE8 give 1000. Without the casts, a signed char would widen 0xE8 to a
        // negative number and spoil the status.
        control.status =
            (static_cast<unsigned char>(payload[0]) << 8) | static_cast<unsigned char>(payload[1]);
        if (!isSendableCloseStatus(control.status))
            return fail(kWsProtocolError, events);
        if (!isUtf8(payload, 2))
            return fail(kWsInvalidPayload, events);
    }
    _ended = true;
    events.push_back(std::move(control));
}

// Events completed earlier in the same read stay ahead of the failure; a half-gathered message is
// dropped.
void WsFrameReader::fail(int status, std::vector<Event>& events)
{
    _ended = true;
    _message.clear();
    _control.clear();
    Event failure;
    failure.kind = Event::Kind::FAILURE;
    failure.status = status;
    events.push_back(std::move(failure));
}

} // namespace kite::network
