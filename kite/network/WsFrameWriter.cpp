#include "kite/network/WsFrameWriter.h"

#include "kite/network/WsProtocol.h"

#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <random>

namespace kite::network {

namespace {

void randomKey(unsigned char key[4])
{
    // A read of 4 bytes is never short; only a signal interrupts it.
    ssize_t read = -1;
    do
        read = getrandom(key, 4, 0);
    while (read < 0 && errno == EINTR);
    if (read == 4)
        return;
    std::random_device device;
    for (int i = 0; i < 4; ++i)
        key[i] = static_cast<unsigned char>(device());
}

} // namespace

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

void WsFrameWriter::appendPong(std::vector<char>& out, const std::vector<char>& payload)
{
    appendFrame(out, kWsPong, true, payload.data(), payload.size());
}

void WsFrameWriter::appendFrame(std::vector<char>& out, int opcode, bool fin, const char* bytes,
                                size_t size)
{
    out.push_back(static_cast<char>((fin ? 0x80 : 0) | opcode));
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
    randomKey(key);
    out.insert(out.end(), key, key + 4);
    const size_t start = out.size();
    out.resize(start + size);
    for (size_t i = 0; i < size; ++i)
        out[start + i] = static_cast<char>(bytes[i] ^ key[i % 4]);
}

} // namespace kite::network
