/*
 * Encodes messages, closes and pongs as masked client frames at the end of the caller's buffer,
 * leaving what is already there in place. The class keeps no state, and each public method goes
 * through appendFrame.
 */
#include "kite/network/WsFrameWriter.h"

#include "kite/network/RandomBytes.h"
#include "kite/network/WsProtocol.h"

#include <algorithm>

namespace kite::network {

// 5000 bytes become a first frame of 2048, then continuations of 2048 and 904, the last with the
// final bit. The loop tests at its end so that an empty message still sends one frame.
void WsFrameWriter::appendMessage(std::vector<char>& out, bool binary, const char* bytes,
                                  size_t size)
{
    size_t written = 0;
    do
    {
        const size_t piece = std::min(kFragmentSize, size - written);
        const int opcode = written == 0 ? (binary ? kWsBinary : kWsText) : kWsContinuation;
        appendFrame(out, opcode, written + piece == size, bytes + written, piece);
        written += piece;
    } while (written < size);
}

void WsFrameWriter::appendClose(std::vector<char>& out, int status)
{
    const char code[2] = {static_cast<char>(status >> 8), static_cast<char>(status & 0xFF)};
    appendFrame(out, kWsClose, true, code, status != 0 ? 2 : 0);
}

// The payload must stay within a control frame's 125 bytes, as those of WsFrameReader's pings do.
void WsFrameWriter::appendPong(std::vector<char>& out, const std::vector<char>& payload)
{
    appendFrame(out, kWsPong, true, payload.data(), payload.size());
}

void WsFrameWriter::appendFrame(std::vector<char>& out, int opcode, bool fin, const char* bytes,
                                size_t size)
{
    out.push_back(static_cast<char>((fin ? 0x80 : 0) | opcode));
    // A size of 300 is written as 0xFE 0x01 0x2C: mask bit with 126, then the size high byte
    // first.
    if (size < 126)
        out.push_back(static_cast<char>(0x80 | size));
    else if (size < 65536)
    {
        out.push_back(static_cast<char>(0x80 | 126));
        out.push_back(static_cast<char>(size >> 8));
        out.push_back(static_cast<char>(size & 0xFF));
    }
    else
    {
        out.push_back(static_cast<char>(0x80 | 127));
        for (int shift = 56; shift >= 0; shift -= 8)
            out.push_back(
                static_cast<char>((static_cast<unsigned long long>(size) >> shift) & 0xFF));
    }
    unsigned char key[4];
    RandomBytes::fill(key, 4);
    out.insert(out.end(), key, key + 4);
    const size_t start = out.size();
    // This may move the buffer, so bytes must not point into out.
    out.resize(start + size);
    for (size_t i = 0; i < size; ++i)
        out[start + i] = static_cast<char>(bytes[i] ^ key[i % 4]);
}

} // namespace kite::network
