#pragma once

#include "tests/support/Waiting.h"

#include <arpa/inet.h>
#include <functional>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace kite::test {

// A console client over TCP on 127.0.0.1: writes lines and reads replies until what it waits for
// has come (a number of prompts, a text), the peer closed, or the outside-event limit passed.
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

    // Reads until `complete` holds for what has come, or the peer closed; `between` runs between
    // reads (a test steps frames there). What came.
    std::string readUntil(const std::function<bool(const std::string&)>& complete,
                          const std::function<void()>& between = {})
    {
        std::string text;
        bool open = true;
        waitUntil([&] { return !open || complete(text); },
                  [&] {
                      open = readArrived(text);
                      if (between)
                          between();
                  });
        return text;
    }

    // Reads until `prompts` prompts ("> ") have come.
    std::string readPrompts(int prompts, const std::function<void()>& between = {})
    {
        return readUntil(
            [prompts](const std::string& text) { return countPrompts(text) >= prompts; }, between);
    }

    // Reads until the peer has closed the connection; whether it did.
    bool closedByPeer()
    {
        std::string text;
        return waitUntil([&] { return !readArrived(text); });
    }

private:
    static int countPrompts(const std::string& text)
    {
        int count = 0;
        for (size_t at = text.find("> "); at != std::string::npos; at = text.find("> ", at + 2))
            ++count;
        return count;
    }

    // Appends what has arrived; false when the peer closed (or there is no connection).
    bool readArrived(std::string& text)
    {
        if (_fd < 0)
            return false;
        pollfd wanted{_fd, POLLIN, 0};
        while (poll(&wanted, 1, 0) > 0)
        {
            char buffer[4096];
            const ssize_t got = recv(_fd, buffer, sizeof(buffer), 0);
            if (got <= 0)
                return false;
            text.append(buffer, static_cast<size_t>(got));
        }
        return true;
    }

    int _fd = -1;
};

} // namespace kite::test
