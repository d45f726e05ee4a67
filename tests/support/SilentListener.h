#pragma once

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace kite::test {

// A port on 127.0.0.1 that never answers, however fast or slow the machine is. By default it takes
// connections (the system completes them) and sends nothing back: a client of it stays connecting
// for as long as the test needs. `fillAcceptQueue` leaves its accept queue full of its own clients
// instead, so that no new connection is ever taken.
class SilentListener
{
public:
    explicit SilentListener(bool fillAcceptQueue = false)
    {
        _listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof(address);
        bind(_listener, reinterpret_cast<sockaddr*>(&address), size);
        listen(_listener, fillAcceptQueue ? 0 : 16);
        getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &size);
        _port = ntohs(address.sin_port);
        fcntl(_listener, F_SETFL, O_NONBLOCK);
        for (int i = 0; fillAcceptQueue && i < 4; ++i)
        {
            const int client = socket(AF_INET, SOCK_STREAM, 0);
            fcntl(client, F_SETFL, O_NONBLOCK);
            connect(client, reinterpret_cast<sockaddr*>(&address), size);
            _ownClients.push_back(client);
        }
    }
    ~SilentListener()
    {
        for (int client : _ownClients)
            close(client);
        if (_accepted >= 0)
            close(_accepted);
        close(_listener);
    }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    // "scheme://127.0.0.1:port" and the path.
    std::string url(const std::string& scheme, const std::string& path = "/") const
    {
        return scheme + "://127.0.0.1:" + std::to_string(_port) + path;
    }

    // What the first client has sent so far, read without waiting.
    const std::string& received()
    {
        if (_accepted < 0)
        {
            _accepted = accept(_listener, nullptr, nullptr);
            if (_accepted >= 0)
                fcntl(_accepted, F_SETFL, O_NONBLOCK);
        }
        char buffer[4096];
        ssize_t got = 0;
        while (_accepted >= 0 && (got = read(_accepted, buffer, sizeof buffer)) > 0)
            _received.append(buffer, static_cast<size_t>(got));
        return _received;
    }

private:
    int _listener = -1;
    int _accepted = -1;
    int _port = 0;
    std::vector<int> _ownClients;
    std::string _received;
};

} // namespace kite::test
