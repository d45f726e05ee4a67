#pragma once

#include "kite/runtime/Ref.h"

#include <string>

namespace kite {

// The debug console's server side, as far as scripts drive it: a listening socket on a TCP port
// (or a descriptor the caller opened), a bind address, and lines written to the engine log.
// Serving clients and their commands is the console's own work, still to come.
class Console : public Ref
{
public:
    Console() = default;
    ~Console() override;

    // Listens on the port, on the bind address when one is set, else on every local address.
    // False when the socket cannot be opened, bound or put to listening; a console that is
    // already listening stops first.
    bool listenOnTCP(int port);
    // Takes a socket that is already listening; anything else is refused with a log line.
    bool listenOnFileDescriptor(int fd);
    // Writes the text to the engine log.
    void log(const char* text);
    // An IPv4 or IPv6 address in text form; used by the next listenOnTCP.
    void setBindAddress(const std::string& address) { _bindAddress = address; }
    // Closes the listening socket, if any.
    void stop();

    bool isListening() const { return _listenFd >= 0; }

private:
    std::string _bindAddress;
    int _listenFd = -1;
};

} // namespace kite
