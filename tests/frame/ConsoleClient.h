#pragma once

#include <arpa/inet.h>
#include <chrono>
#include <functional>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace kite::test {

// A console client over TCP on 127.0.0.1: writes lines and reads replies until it has seen a
// number of prompts or two seconds have passed.
class ConsoleClient
{
public:
    explicit ConsoleClient(int port)
    {
        _fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
        {
            close(_fd);
            _fd = -1;
        }
    }
    ~ConsoleClient() { disconnect(); }
    ConsoleClient(const ConsoleClient&) = delete;
    ConsoleClient& operator=(const ConsoleClient&) = delete;

    bool connected() const { return _fd >= 0; }

    void disconnect()
    {
        if (_fd >= 0)
            close(_fd);
        _fd = -1;
    }

    void write(const std::string& bytes)
    {
        size_t sent = 0;
        while (sent < bytes.size())
        {
            const ssize_t result =
                ::send(_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (result <= 0)
                return;
            sent += static_cast<size_t>(result);
        }
    }

    // Reads until `prompts` prompts ("> ") have come, the peer closed, or 2 s have passed;
    // `between` runs between waits (a test steps frames there).
    std::string readPrompts(int prompts, const std::function<void()>& between = {})
    {
        std::string text;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (countPrompts(text) < prompts && std::chrono::steady_clock::now() < deadline)
        {
            if (!readFor(text, 5))
                break;
            if (between)
                between();
        }
        return text;
    }

    // Everything that arrives within the time.
    std::string readFor(int milliseconds)
    {
        std::string text;
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (std::chrono::steady_clock::now() < deadline && readFor(text, 5))
        {
        }
        return text;
    }

    // True once the peer has closed the connection.
    bool closedByPeer()
    {
        std::string text;
        return !readFor(text, 500);
    }

private:
    static int countPrompts(const std::string& text)
    {
        int count = 0;
        for (size_t at = text.find("> "); at != std::string::npos; at = text.find("> ", at + 2))
            ++count;
        return count;
    }

    // False when the peer closed.
    bool readFor(std::string& text, int milliseconds)
    {
        pollfd wanted{_fd, POLLIN, 0};
        if (poll(&wanted, 1, milliseconds) <= 0)
            return true;
        char buffer[4096];
        const ssize_t got = recv(_fd, buffer, sizeof(buffer), 0);
        if (got <= 0)
            return false;
        text.append(buffer, static_cast<size_t>(got));
        return true;
    }

    int _fd = -1;
};

} // namespace kite::test
