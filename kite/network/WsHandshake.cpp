/*
 * Builds the HTTP request that opens a WebSocket connection and judges the server's answer to it.
 * The constructor makes a random key and the request text; read then gathers the answer over as
 * many calls as it takes and passes it to judge once the blank line is in. judge checks the answer
 * against the same key and the protocols offered, so one object serves one connection attempt. A
 * refusal leaves its reason in _refusal, and bytes that followed the answer are kept in _rest.
 */
#include "kite/network/WsHandshake.h"

#include "kite/network/RandomBytes.h"

#include <openssl/evp.h>
#include <strings.h>

#include <algorithm>

namespace kite::network {

namespace {

// Must match what the server appends byte for byte, or no answer would prove the key.
constexpr const char* kGuid = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";

// EVP_EncodeBlock also writes a closing zero byte, which its result leaves out; hence the extra
// byte, cut off by the resize. 16 bytes need 25 here and give 24 characters.
std::string base64(const unsigned char* bytes, size_t size)
{
    std::string text(4 * ((size + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes,
                                       static_cast<int>(size));
    text.resize(static_cast<size_t>(length));
    return text;
}

std::string randomKey()
{
    unsigned char nonce[16];
    RandomBytes::fill(nonce, sizeof nonce);
    return base64(nonce, sizeof nonce);
}

std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool sameWord(const std::string& a, const char* b)
{
    return strcasecmp(a.c_str(), b) == 0;
}

// Whether a comma-separated field value lists `token`, in any case.
bool lists(const std::string& value, const char* token)
{
    size_t start = 0;
    // The min turns a missing comma into the end of the value, so the last item sets start past
    // the size and ends the loop. Items are compared whole: "keep-alive, Upgrade" lists "upgrade",
    // while "upgrades" does not.
    while (start <= value.size())
    {
        const size_t comma = std::min(value.find(',', start), value.size());
        if (sameWord(trimmed(value.substr(start, comma - start)), token))
            return true;
        start = comma + 1;
    }
    return false;
}

} // namespace

// Host, path and protocol names go into the request as they stand, so they must already be fit for
// a header line. The key is kept because judge needs it to work out the expected proof.
WsHandshake::WsHandshake(const std::string& host, int port, bool secure, const std::string& path,
                         const std::vector<std::string>& protocols)
    : _key(randomKey())
    , _protocols(protocols)
{
    // Host names the port only when it is not the scheme's own: port 443 is left out for a secure
    // connection but written for a plain one.
    const bool defaultPort = port == (secure ? 443 : 80);
    const std::string authority = defaultPort ? host : host + ":" + std::to_string(port);
    std::string offered;
    for (const std::string& protocol : protocols)
        offered += (offered.empty() ? "" : ", ") + protocol;
    _request = "GET " + path + " HTTP/1.1\r\nHost: " + authority
               + "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: " + _key
               + "\r\nSec-WebSocket-Version: 13\r\nOrigin: " + host + "\r\n";
    if (!offered.empty())
        _request += "Sec-WebSocket-Protocol: " + offered + "\r\n";
    _request += "\r\n";
}

// The SHA-1 digest has 20 bytes, so the result has 28 characters.
std::string WsHandshake::acceptFor(const std::string& key)
{
    const std::string proof = key + kGuid;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(proof.data(), proof.size(), digest, &length, EVP_sha1(), nullptr);
    return base64(digest, length);
}

WsHandshake::Result WsHandshake::read(const char* bytes, size_t size)
{
    // Only what may still belong to the answer is kept: the rest of a long read is frames.
    const size_t kept =
        std::min(size, kMaxAnswerBytes + 4 - std::min(kMaxAnswerBytes + 4, _answer.size()));
    // The blank line may be split between two reads, so the search steps back over the last three
    // bytes already held.
    const size_t searchFrom = _answer.size() >= 3 ? _answer.size() - 3 : 0;
    _answer.append(bytes, kept);
    const size_t end = _answer.find("\r\n\r\n", searchFrom);
    // An answer whose blank line ends exactly at the limit is still taken. One found past the
    // limit means more than the limit is held, so it falls through to the refusal instead of
    // waiting.
    if (end == std::string::npos || end + 4 > kMaxAnswerBytes)
    {
        if (_answer.size() <= kMaxAnswerBytes)
            return Result::PENDING;
        _refusal =
            "the server's answer is longer than " + std::to_string(kMaxAnswerBytes) + " bytes";
        return Result::REFUSED;
    }
    // The server may send frames right behind its answer. Those in _answer and those never copied
    // there are joined in order, so no byte of the stream is lost.
    _rest = _answer.substr(end + 4) + std::string(bytes + kept, size - kept);
    // Keeps the line break of the last header line, so that judge finds an end to each line.
    return judge(_answer.substr(0, end + 2));
}

WsHandshake::Result WsHandshake::judge(const std::string& answer)
{
    size_t lineStart = answer.find("\r\n");
    const std::string statusLine = answer.substr(0, lineStart);
    const size_t space = statusLine.find(' ');
    if (statusLine.compare(0, 5, "HTTP/") != 0 || space == std::string::npos
        || statusLine.compare(space + 1, 3, "101") != 0)
    {
        _refusal = "the server answered \"" + statusLine + "\", not 101";
        return Result::REFUSED;
    }
    bool upgrade = false;
    bool connection = false;
    bool accepted = false;
    std::string protocol;
    // lineStart stands on the line break before the next header line; the loop ends when that
    // break is the last thing in the answer.
    while (lineStart != std::string::npos && lineStart + 2 < answer.size())
    {
        const size_t next = answer.find("\r\n", lineStart + 2);
        const std::string line = answer.substr(lineStart + 2, next - lineStart - 2);
        lineStart = next;
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        const std::string name = trimmed(line.substr(0, colon));
        const std::string value = trimmed(line.substr(colon + 1));
        if (sameWord(name, "Upgrade"))
            upgrade = sameWord(value, "websocket");
        else if (sameWord(name, "Connection"))
            connection = lists(value, "upgrade");
        else if (sameWord(name, "Sec-WebSocket-Accept"))
            accepted = value == acceptFor(_key);
        else if (sameWord(name, "Sec-WebSocket-Protocol"))
            protocol = value;
        else if (sameWord(name, "Sec-WebSocket-Extensions"))
        {
            _refusal = "the server named extensions, and none was offered";
            return Result::REFUSED;
        }
    }
    // The three flags start false, so a missing header refuses the answer just as a wrong value
    // does.
    if (!upgrade || !connection || !accepted)
    {
        _refusal = "the server's answer is no WebSocket upgrade of this request";
        return Result::REFUSED;
    }
    // A server may name no protocol even when some were offered; one it does name must equal an
    // offered name exactly, case included.
    if (!protocol.empty()
        && std::find(_protocols.begin(), _protocols.end(), protocol) == _protocols.end())
    {
        _refusal = "the server chose the protocol \"" + protocol + "\", which was not offered";
        return Result::REFUSED;
    }
    return Result::ACCEPTED;
}

} // namespace kite::network
