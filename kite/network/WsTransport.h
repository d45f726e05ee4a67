#pragma once

#include <cstddef>
#include <functional>
#include <string>

typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;

namespace kite::network {

// The byte stream under a WebSocket connection: a TCP connection, over TLS for "wss://", where the
// server must present a chain ending in one of the authorities of the given file and a
// certificate for the host connected to (its name, or its address). Non-blocking once open: the
// owner waits on descriptor() itself.
class WsTransport
{
public:
    WsTransport() = default;
    ~WsTransport();
    WsTransport(const WsTransport&) = delete;
    WsTransport& operator=(const WsTransport&) = delete;

    // Connects and, when `secure`, verifies the server. Waits at most `timeoutSeconds`, and gives
    // up as soon as `stopping()` holds when `wakeDescriptor` wakes the wait. False, with the
    // reason in `error`, when it failed.
    bool open(const std::string& host, int port, bool secure, const std::string& authorityFile,
              int timeoutSeconds, int wakeDescriptor, const std::function<bool()>& stopping,
              std::string* error);

    // What receive and send answer besides a count of bytes.
    static constexpr long kWouldBlock = 0;
    static constexpr long kEnded = -1;
    // Bytes read (kWouldBlock: none now; kEnded: the stream ended or failed).
    long receive(char* buffer, size_t size);
    // Bytes written (kWouldBlock: none now; kEnded: the stream failed).
    long send(const char* bytes, size_t size);
    // TLS holds bytes already read from the socket: receive before waiting again.
    bool hasBufferedInput() const;
    // TLS needs the socket writable to go on (a read answered "want write").
    bool waitsToWrite() const { return _readWantsWrite; }

    int descriptor() const { return _socket; }

private:
    bool connectSocket(const std::string& host, int port, int timeoutSeconds, int wakeDescriptor,
                       const std::function<bool()>& stopping, std::string* error);
    bool startTls(const std::string& host, const std::string& authorityFile, int timeoutSeconds,
                  int wakeDescriptor, const std::function<bool()>& stopping, std::string* error);
    // Waits until the socket can be read (or written), the timeout passed or the wake descriptor
    // woke; false when it should give up.
    bool waitFor(bool write, long deadlineMs, int wakeDescriptor,
                 const std::function<bool()>& stopping);

    int _socket = -1;
    SSL_CTX* _context = nullptr;
    SSL* _tls = nullptr;
    bool _readWantsWrite = false;
};

} // namespace kite::network
