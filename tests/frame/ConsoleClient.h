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
// Replies come from two threads (the console's prompt at once, a command's answer from a frame), so
// bytes past the prompts asked for may already have come: they are kept for the next read, which
// would otherwise take a later answer for the one it asked for.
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
        text.swap(_unread);
        bool open = true;
        waitUntil([&] { return !open || complete(text); },
                  [&] {
                      open = readArrived(text);
                      if (between)
                          between();
                  });
        return text;
    }

    // Reads until `prompts` prompts ("> ") have come; what came, up to the last of them.
    std::string readPrompts(int prompts, const std::function<void()>& between = {})
    {
        std::string text = readUntil(
            [prompts](const std::string& got) { return endOfPrompts(got, prompts) > 0; }, between);
        if (const size_t end = endOfPrompts(text, prompts); end > 0)
        {
            _unread = text.substr(end);
            text.resize(end);
        }
        return text;
    }

    // Reads until the peer has closed the connection; whether it did.
    bool closedByPeer()
    {
        std::string text;
        return waitUntil([&] { return !readArrived(text); });
    }

private:
    // Where the `prompts`-th prompt ends in `text`, or 0 when fewer have come.
    static size_t endOfPrompts(const std::string& text, int prompts)
    {
        size_t end = 0;
        for (int count = 0; count < prompts; ++count)
        {
            const size_t at = text.find("> ", end);
            if (at == std::string::npos)
                return 0;
            end = at + 2;
        }
        return end;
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
    // What came past the prompts the last read asked for.
    std::string _unread;
};

} // namespace kite::test
