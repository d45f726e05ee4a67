#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kite::network {

// The opening of a WebSocket connection from the client's side: the upgrade request it sends
// (with a fresh random key), and the check of the server's answer, as the outside bytes it is: the
// status must be 101, the upgrade and connection fields must name the protocol, the accept field
// must be the key's proof, and a subprotocol, when named, one of those offered. An answer longer
// than kMaxAnswerBytes, or any other, is refused.
class WsHandshake
{
public:
    WsHandshake(const std::string& host, int port, bool secure, const std::string& path,
                const std::vector<std::string>& protocols);

    const std::string& request() const { return _request; }

    enum class Result
    {
        PENDING,
        ACCEPTED,
        REFUSED,
    };
    // Reads the server's bytes; once the answer is whole it is judged. The bytes after it (the
    // first frames) stay for rest().
    Result read(const char* bytes, size_t size);
    const std::string& refusal() const { return _refusal; }
    const std::string& rest() const { return _rest; }

    // The accept field a server must answer `key` with.
    static std::string acceptFor(const std::string& key);

    static constexpr size_t kMaxAnswerBytes = 16 * 1024;

private:
    Result judge(const std::string& answer);

    std::string _key;
    std::string _request;
    std::vector<std::string> _protocols;
    std::string _answer;
    std::string _rest;
    std::string _refusal;
};

} // namespace kite::network
