/*
 * Owns at most one listening socket, held in _listenFd, where -1 means none. Both listen methods
 * release the previous socket through stop before storing a new one, and the destructor releases
 * the last. Log lines go to the engine log.
 */
#include "kite/runtime/Console.h"

#include "kite/runtime/Log.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kite {

Console::~Console()
{
    stop();
}

bool Console::listenOnTCP(int port)
{
    // Runs before the checks, so a failed call leaves the console not listening. It also resets
    // _listenFd, which the loop below tests to know whether an address has worked.
    stop();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // The numeric flags rule out name lookups, so a host name as bind address fails here.
    // AI_PASSIVE with a null host yields the wildcard address.
    hints.ai_flags = AI_PASSIVE | AI_NUMERICHOST | AI_NUMERICSERV;
    const std::string service = std::to_string(port);
    addrinfo* addresses = nullptr;
    const char* host = _bindAddress.empty() ? nullptr : _bindAddress.c_str();
    if (port < 0 || port > 65535 || getaddrinfo(host, service.c_str(), &hints, &addresses) != 0)
    {
        kite::log("Console: cannot listen on address '%s' port %d", _bindAddress.c_str(), port);
        return false;
    }
    // The resolver may offer both IPv4 and IPv6 addresses; the first that binds and listens ends
    // the loop.
    for (addrinfo* address = addresses; address != nullptr && _listenFd < 0;
         address = address->ai_next)
    {
        const int fd =
            socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC, address->ai_protocol);
        if (fd < 0)
            continue;
        const int reuse = 1;
        // Lets the port be bound again while old connections on it are still in TIME_WAIT.
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse));
        if (bind(fd, address->ai_addr, address->ai_addrlen) == 0 && listen(fd, 50) == 0)
            _listenFd = fd;
        else
            close(fd);
    }
    freeaddrinfo(addresses);
    if (_listenFd < 0)
        kite::log("Console: cannot listen on port %d: %s", port, std::strerror(errno));
    return _listenFd >= 0;
}

// The console closes its listening socket when it stops: a descriptor that is not a listening
// socket (standard output, a file) is not the console's to close.
bool Console::listenOnFileDescriptor(int fd)
{
    int listening = 0;
    socklen_t length = sizeof(listening);
    if (fd < 0 || getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &length) != 0 || !listening)
    {
        kite::log("Console: descriptor %d refused: it is not a listening socket", fd);
        return false;
    }
    stop();
    _listenFd = fd;
    return true;
}

void Console::log(const char* text)
{
    // The fixed "%s" keeps percent signs in the text from being read as format directives.
    kite::log("%s", text != nullptr ? text : "");
}

void Console::stop()
{
    if (_listenFd >= 0)
    {
        close(_listenFd);
        _listenFd = -1;
    }
}

} // namespace kite
