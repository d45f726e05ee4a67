#pragma once

#include "tests/support/Base64Text.h"

#include <openssl/sha.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kite::test {

// A WebSocket server on 127.0.0.1 that speaks just enough of the protocol to misbehave on
// purpose. It takes one connection, reads the opening request, answers as the script says (a
// proper upgrade by default), sends the script's bytes, then reads and records the frames the
// client sends until the client hangs up or sends a close frame, which it answers before it
// closes the connection. Every wait of its thread ends when the server is destroyed, so no case
// outlives its test.
class RawWebSocketServer
{
public:
    struct Script
    {
        // The answer's fields after the status line and the upgrade's three, each ending in CRLF.
        std::string extraFields;
        // The whole answer in place of the proper one, "{accept}" standing for the right accept.
        std::string answer;
        // Accepts the connection and answers nothing.
        bool silent = false;
        // The answer goes out a byte at a time, this long between bytes.
        std::chrono::milliseconds trickle{0};
        // Sent once the answer is out.
        std::string afterOpening;
        // Reads nothing after the request and sends pings, as fast as the client takes them,
        // until it hangs up.
        bool floodsPings = false;
    };

    explicit RawWebSocketServer(Script script)
        : _script(std::move(script))
    {
        _listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof(address);
        bind(_listener, reinterpret_cast<sockaddr*>(&address), size);
        listen(_listener, 4);
        getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &size);
        _port = ntohs(address.sin_port);
        _thread = std::thread([this] { serve(); });
    }

    ~RawWebSocketServer()
    {
        _stop = true;
        _thread.join();
        close(_listener);
    }

    RawWebSocketServer(const RawWebSocketServer&) = delete;
    RawWebSocketServer& operator=(const RawWebSocketServer&) = delete;

    std::string url() const { return "ws://127.0.0.1:" + std::to_string(_port) + "/"; }

    // A frame as a server sends it, `first` being its first byte (FIN, reserved bits, opcode).
    static std::string frame(unsigned char first, const std::string& payload, bool masked = false)
    {
        std::string bytes = header(first, payload.size(), masked);
        const unsigned char key[4] = {0x11, 0x22, 0x33, 0x44};
        if (masked)
            bytes.append(reinterpret_cast<const char*>(key), 4);
        for (size_t i = 0; i < payload.size(); ++i)
            bytes += masked ? static_cast<char>(payload[i] ^ key[i % 4]) : payload[i];
        return bytes;
    }

    // A frame header claiming `length` bytes of payload.
    static std::string header(unsigned char first, uint64_t length, bool masked = false)
    {
        std::string bytes(1, static_cast<char>(first));
        const unsigned char mask = masked ? 0x80 : 0;
        if (length < 126)
            return bytes + static_cast<char>(mask | length);
        const int count = length < 65536 ? 2 : 8;
        bytes += static_cast<char>(mask | (count == 2 ? 126 : 127));
        for (int shift = (count - 1) * 8; shift >= 0; shift -= 8)
            bytes += static_cast<char>(length >> shift & 0xFF);
        return bytes;
    }

    static std::string closeFrame(int status)
    {
        const std::string payload = {static_cast<char>(status >> 8), static_cast<char>(status)};
        return frame(0x88, payload);
    }

    // The statuses of the close frames the client sent (-1 for one without a status).
    std::vector<int> closeStatuses() const
    {
        std::lock_guard<std::mutex> lock(_mutex);
        return _closeStatuses;
    }

    // The data frames the client sent: opcode and payload.
    std::vector<std::pair<int, std::string>> frames() const
    {
        std::lock_guard<std::mutex> lock(_mutex);
        return _frames;
    }

    // The client has hung up (or never came, once the server is done waiting).
    bool ended() const { return _ended; }

private:
    void serve()
    {
        const int connection = acceptOne();
        if (connection >= 0)
        {
            converse(connection);
            close(connection);
        }
        _ended = true;
    }

    // Waits for the client, in short polls that watch for the end of the test.
    int acceptOne()
    {
        pollfd watch{_listener, POLLIN, 0};
        while (!_stop)
        {
            if (poll(&watch, 1, 20) > 0)
                return accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
        }
        return -1;
    }

    void converse(int connection)
    {
        const std::string request = readRequest(connection);
        if (request.empty() || _script.silent)
        {
            waitForHangUp(connection);
            return;
        }
        if (!sendAll(connection, answerTo(request), _script.trickle)
            || !sendAll(connection, _script.afterOpening))
            return;
        if (_script.floodsPings)
            floodPings(connection);
        else
            readFrames(connection);
    }

    std::string readRequest(int connection)
    {
        std::string request;
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384)
        {
            char buffer[4096];
            const ssize_t got = readSome(connection, buffer, sizeof buffer);
            if (got <= 0)
                return "";
            request.append(buffer, static_cast<size_t>(got));
        }
        return request;
    }

    std::string answerTo(const std::string& request) const
    {
        const std::string field = "Sec-WebSocket-Key: ";
        const size_t at = request.find(field);
        const size_t end = at == std::string::npos ? at : request.find("\r\n", at);
        const std::string key = at == std::string::npos
                                    ? ""
                                    : request.substr(at + field.size(), end - at - field.size());
        const std::string hashed = key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
        unsigned char digest[SHA_DIGEST_LENGTH];
        SHA1(reinterpret_cast<const unsigned char*>(hashed.data()), hashed.size(), digest);
        const std::string accept = base64Text(digest, sizeof digest);
        if (_script.answer.empty())
            return "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n"
                   "Connection: Upgrade\r\nSec-WebSocket-Accept: "
                   + accept + "\r\n" + _script.extraFields + "\r\n";
        std::string answer = _script.answer;
        const size_t placeholder = answer.find("{accept}");
        if (placeholder != std::string::npos)
            answer.replace(placeholder, 8, accept);
        return answer;
    }

    // Reads the client's frames, unmasked, until it hangs up; a close frame is answered once.
    void readFrames(int connection)
    {
        std::string pending;
        while (true)
        {
            char buffer[65536];
            const ssize_t got = readSome(connection, buffer, sizeof buffer);
            if (got <= 0)
                return;
            pending.append(buffer, static_cast<size_t>(got));
            int opcode = 0;
            std::string payload;
            while (takeFrame(pending, opcode, payload))
            {
                std::lock_guard<std::mutex> lock(_mutex);
                if (opcode == 8)
                    _closeStatuses.push_back(payload.size() >= 2
                                                 ? (static_cast<unsigned char>(payload[0]) << 8
                                                    | static_cast<unsigned char>(payload[1]))
                                                 : -1);
                else
                    _frames.emplace_back(opcode, payload);
                if (opcode == 8)
                {
                    const std::string answer = frame(0x88, payload.substr(0, 2));
                    send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
                    return;
                }
            }
        }
    }

    // Takes one whole frame off the front of `bytes`, if there is one.
    static bool takeFrame(std::string& bytes, int& opcode, std::string& payload)
    {
        if (bytes.size() < 2)
            return false;
        const auto at = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
        size_t length = at(1) & 0x7F;
        const size_t extra = length == 126 ? 2 : length == 127 ? 8 : 0;
        const bool masked = (at(1) & 0x80) != 0;
        const size_t keyAt = 2 + extra;
        const size_t offset = keyAt + (masked ? 4 : 0);
        if (bytes.size() < offset)
            return false;
        if (extra != 0)
            length = 0;
        for (size_t i = 0; i < extra; ++i)
            length = length << 8 | at(2 + i);
        if (bytes.size() - offset < length)
            return false;
        opcode = at(0) & 0x0F;
        payload = bytes.substr(offset, length);
        for (size_t i = 0; masked && i < payload.size(); ++i)
            payload[i] = static_cast<char>(payload[i] ^ bytes[keyAt + i % 4]);
        bytes.erase(0, offset + length);
        return true;
    }

    // Pings of the longest payload a ping may carry, while the client takes them.
    void floodPings(int connection)
    {
        const std::string ping = frame(0x89, std::string(125, 'p'));
        std::string block;
        for (int i = 0; i < 64; ++i)
            block += ping;
        fcntl(connection, F_SETFL, O_NONBLOCK);
        pollfd watch{connection, POLLOUT | POLLRDHUP, 0};
        while (!_stop)
        {
            if (poll(&watch, 1, 20) <= 0)
                continue;
            if ((watch.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0)
                return;
            send(connection, block.data(), block.size(), MSG_NOSIGNAL);
        }
    }

    void waitForHangUp(int connection)
    {
        char buffer[4096];
        while (readSome(connection, buffer, sizeof buffer) > 0)
        {
        }
    }

    // Sends the bytes, `pause` apart when given; false when the client is gone.
    bool sendAll(int connection, const std::string& bytes,
                 std::chrono::milliseconds pause = std::chrono::milliseconds(0))
    {
        size_t sent = 0;
        while (sent < bytes.size() && !_stop)
        {
            const size_t piece = pause.count() > 0 ? 1 : bytes.size() - sent;
            const ssize_t written = send(connection, bytes.data() + sent, piece, MSG_NOSIGNAL);
            if (written < 0)
                return false;
            sent += static_cast<size_t>(written);
            if (pause.count() > 0)
                std::this_thread::sleep_for(pause);
        }
        return !_stop;
    }

    // What the client sent, in short polls that watch for the end of the test: 0 once it hung up
    // or the test ended.
    ssize_t readSome(int connection, char* buffer, size_t size)
    {
        pollfd watch{connection, POLLIN, 0};
        while (!_stop)
        {
            if (poll(&watch, 1, 20) > 0)
                return recv(connection, buffer, size, 0);
        }
        return 0;
    }

    Script _script;
    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::atomic<bool> _ended{false};
    mutable std::mutex _mutex;
    std::vector<int> _closeStatuses;
    std::vector<std::pair<int, std::string>> _frames;
    std::thread _thread;
};

} // namespace kite::test
