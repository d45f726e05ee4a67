/*
 * Connects a non-blocking socket to the first of the host's addresses that accepts, puts a TLS
 * session on it when asked, and then moves bytes through whichever of the two is in use. While
 * connecting and during the handshake, waitFor polls the socket together with the wake descriptor,
 * so that a request to stop can end the wait. Once open, receive and send do not wait: they turn
 * the outcome into a byte count, kWouldBlock or kEnded. A null _tls selects the plain path. What a
 * failed TLS start leaves in the members is released by the destructor.
 */
#include "kite/network/WsTransport.h"

#include "kite/runtime/FileReader.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace kite::network {

namespace {

// Taken from the steady clock, so a change of the system's time neither shortens nor stretches a
// deadline.
long nowMs()
{
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now().time_since_epoch())
                                 .count());
}

bool isAddress(const std::string& host)
{
    unsigned char address[sizeof(in6_addr)];
    return inet_pton(AF_INET, host.c_str(), address) == 1
           || inet_pton(AF_INET6, host.c_str(), address) == 1;
}

// The first TLS error queued on this thread, as text, and the queue emptied.
std::string tlsError()
{
    // Zero means the library queued nothing, as when the peer simply closes the connection.
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0)
        return "the connection ended during the TLS handshake";
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return text;
}

} // namespace

// SSL_set_fd leaves the descriptor to its caller, so freeing the session does not close it. A
// _socket of -1 means connectSocket has closed it already or never made one.
WsTransport::~WsTransport()
{
    if (_tls != nullptr)
        SSL_free(_tls);
    if (_context != nullptr)
        SSL_CTX_free(_context);
    if (_socket >= 0)
        ::close(_socket);
}

bool WsTransport::open(const std::string& host, int port, bool secure,
                       const std::string& authorityFile, int timeoutSeconds, int wakeDescriptor,
                       const std::function<bool()>& stopping, std::string* error)
{
    return connectSocket(host, port, timeoutSeconds, wakeDescriptor, stopping, error)
           && (!secure
               || startTls(host, authorityFile, timeoutSeconds, wakeDescriptor, stopping, error));
}

bool WsTransport::waitFor(bool write, long deadlineMs, int wakeDescriptor,
                          const std::function<bool()>& stopping)
{
    // Asked before each poll, the first included, so a stop requested earlier is noticed without
    // waiting.
    while (!stopping())
    {
        // Worked out anew on each turn, so wakes and signals do not extend the wait: with 10
        // seconds allowed and a wake after 4, the next poll gets about 6000 ms.
        const long left = deadlineMs - nowMs();
        if (left <= 0)
            return false;
        pollfd waits[2] = {{_socket, static_cast<short>(write ? POLLOUT : POLLIN), 0},
                           {wakeDescriptor, POLLIN, 0}};
        const int ready = ::poll(waits, 2, static_cast<int>(left));
        if (ready < 0 && errno != EINTR)
            return false;
        // The wake descriptor is drained, since one left readable would make each following poll
        // return at once and the loop spin. The wake itself decides nothing: stopping() is asked
        // again at the top.
        if (ready > 0 && waits[1].revents != 0)
        {
            uint64_t count = 0;
            [[maybe_unused]] const ssize_t drained = ::read(wakeDescriptor, &count, sizeof count);
        }
        // Errors and hang-ups count as ready too; the caller's next call on the socket then learns
        // what happened.
        if (ready > 0 && waits[0].revents != 0)
            return true;
    }
    return false;
}

bool WsTransport::connectSocket(const std::string& host, int port, int timeoutSeconds,
                                int wakeDescriptor, const std::function<bool()>& stopping,
                                std::string* error)
{
    // Both IPv4 and IPv6 addresses are wanted, and naming the socket type keeps an address from
    // being listed once for each type.
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int resolved = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
    if (resolved != 0)
    {
        *error = std::string("the host cannot be found: ") + gai_strerror(resolved);
        return false;
    }
    // One deadline covers all the addresses: of 10 seconds, a first address that fails after 4
    // leaves 6 for the next. The error text is set in advance, so it means something only when
    // false is returned.
    const long deadline = nowMs() + timeoutSeconds * 1000L;
    *error = "the server cannot be reached";
    for (addrinfo* address = found; address != nullptr && _socket < 0; address = address->ai_next)
    {
        const int made =
            ::socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (made < 0)
            continue;
        // Stays zero when connect fails at once or the wait is given up, which keeps the error
        // text already set.
        int failure = 0;
        socklen_t length = sizeof failure;
        // Set before the connection is known to work, because waitFor polls _socket.
        _socket = made;
        const bool started =
            ::connect(made, address->ai_addr, address->ai_addrlen) == 0 || errno == EINPROGRESS;
        // A non-blocking connect reports its end by making the socket writable, whether it worked
        // or not; SO_ERROR tells which.
        if (!started || !waitFor(true, deadline, wakeDescriptor, stopping)
            || getsockopt(made, SOL_SOCKET, SO_ERROR, &failure, &length) != 0 || failure != 0)
        {
            if (failure != 0)
                *error = std::string("the connection failed: ") + std::strerror(failure);
            ::close(made);
            // Back to -1, so that the loop tries the next address and the destructor does not
            // close the descriptor a second time.
            _socket = -1;
        }
    }
    freeaddrinfo(found);
    if (_socket < 0)
        return false;
    // Frames are small and answered at once: none waits for the last one to be acknowledged.
    const int on = 1;
    setsockopt(_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return true;
}

bool WsTransport::startTls(const std::string& host, const std::string& authorityFile,
                           int timeoutSeconds, int wakeDescriptor,
                           const std::function<bool()>& stopping, std::string* error)
{
    // Checked first: the TLS library reads the path itself, and a FIFO there would hold it for
    // ever. A refusal names the path in the reader's line already.
    const FileReader::Kind authorities =
        FileReader::probe(authorityFile, FileReader::kAssetLimit, "WebSocket");
    // Only a refusal ends here; a missing file goes on and fails when the authorities are loaded.
    if (authorities == FileReader::Kind::Refused)
    {
        *error = "the file of trusted authorities was refused";
        return false;
    }
    _context = SSL_CTX_new(TLS_client_method());
    if (_context == nullptr
        || SSL_CTX_load_verify_locations(_context, authorityFile.c_str(), nullptr) != 1)
    {
        *error = "the authorities in " + authorityFile + " cannot be read";
        ERR_clear_error();
        return false;
    }
    // Without this a client's handshake would succeed even when the server's chain cannot be
    // verified.
    SSL_CTX_set_verify(_context, SSL_VERIFY_PEER, nullptr);
    _tls = SSL_new(_context);
    if (_tls == nullptr || SSL_set_fd(_tls, _socket) != 1)
    {
        *error = tlsError();
        return false;
    }
    // SSL_write may now take part of the bytes, as a plain send does, and a retry after
    // kWouldBlock may pass the same bytes from another address, as when their buffer has moved.
    SSL_set_mode(_tls, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    // The certificate must be the host's: its address when one was given, else its name, which
    // also tells the server which certificate to present.
    if (isAddress(host))
        X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(_tls), host.c_str());
    else
    {
        SSL_set_tlsext_host_name(_tls, host.c_str());
        SSL_set1_host(_tls, host.c_str());
    }
    const long deadline = nowMs() + timeoutSeconds * 1000L;
    // On a non-blocking socket SSL_connect stops whenever it needs the network and must be called
    // again once the socket is ready in the direction it asked for.
    for (;;)
    {
        const int result = SSL_connect(_tls);
        if (result == 1)
            return true;
        const int reason = SSL_get_error(_tls, result);
        if ((reason != SSL_ERROR_WANT_READ && reason != SSL_ERROR_WANT_WRITE)
            || !waitFor(reason == SSL_ERROR_WANT_WRITE, deadline, wakeDescriptor, stopping))
        {
            // A certificate problem is reported first, as it says more than the general handshake
            // error the library queues for it.
            const long verified = SSL_get_verify_result(_tls);
            *error = verified != X509_V_OK ? std::string("the server is not trusted: ")
                                                 + X509_verify_cert_error_string(verified)
                                           : tlsError();
            return false;
        }
    }
}

long WsTransport::receive(char* buffer, size_t size)
{
    if (_tls == nullptr)
    {
        for (;;)
        {
            const ssize_t read = ::recv(_socket, buffer, size, 0);
            if (read > 0)
                return static_cast<long>(read);
            // The peer closed its side. The zero cannot be passed on, since kWouldBlock has that
            // value.
            if (read == 0)
                return kEnded;
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return kWouldBlock;
            if (errno != EINTR)
                return kEnded;
        }
    }
    // Cleared before each TLS read, so waitsToWrite speaks of the latest one; on a plain
    // connection it stays false.
    _readWantsWrite = false;
    const int read = SSL_read(_tls, buffer, static_cast<int>(size));
    if (read > 0)
        return read;
    const int reason = SSL_get_error(_tls, read);
    if (reason == SSL_ERROR_WANT_READ)
        return kWouldBlock;
    if (reason == SSL_ERROR_WANT_WRITE)
    {
        // TLS may have to send something of its own before it can read on. An owner polling only
        // for input could then wait for bytes that do not come.
        _readWantsWrite = true;
        return kWouldBlock;
    }
    // The error queue belongs to the thread, and an entry left in it could make a later
    // SSL_get_error misjudge another call.
    ERR_clear_error();
    return kEnded;
}

long WsTransport::send(const char* bytes, size_t size)
{
    if (_tls == nullptr)
    {
        for (;;)
        {
            // With this flag a connection closed by the peer gives an error, and so kEnded,
            // instead of raising SIGPIPE.
            const ssize_t written = ::send(_socket, bytes, size, MSG_NOSIGNAL);
            // The count may be smaller than `size`; the caller keeps the remainder and sends it
            // later.
            if (written >= 0)
                return static_cast<long>(written);
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return kWouldBlock;
            if (errno != EINTR)
                return kEnded;
        }
    }
    const int written = SSL_write(_tls, bytes, static_cast<int>(size));
    if (written > 0)
        return written;
    const int reason = SSL_get_error(_tls, written);
    if (reason == SSL_ERROR_WANT_READ || reason == SSL_ERROR_WANT_WRITE)
        return kWouldBlock;
    ERR_clear_error();
    return kEnded;
}

// Polling sees only the socket, not what TLS has already decrypted: if a record of 16384 bytes is
// read into a buffer of 4096, 12288 bytes remain that no poll announces.
bool WsTransport::hasBufferedInput() const
{
    return _tls != nullptr && SSL_pending(_tls) > 0;
}

} // namespace kite::network
