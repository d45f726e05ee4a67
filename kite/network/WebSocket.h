#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace kite::network {

class LwsAdapter;
class WsThreadHelper;
struct WsMessage;

// A WebSocket client connection ("ws://" or verified "wss://") over libwebsockets (LwsAdapter).
// The connection runs on a worker thread, which waits in the library and is woken when the main
// thread queues a message. The delegate hears of the opening, each whole message, a failure and
// the closing on the main thread, in order, from the per-frame update of the socket's
// WsThreadHelper, which hands over at most what was waiting when the frame began and at most
// WsThreadHelper::kMessagesPerFrame messages (4096) of kBytesPerFrame bytes (4 MiB) a frame.
//
// No WebSocket extension is offered, and an opening answer that names one is refused, as is one
// that names Sec-WebSocket-Accept twice. The opening may take 16 KiB and setOpeningLimit seconds;
// past either the delegate hears an error, then the closing. A server that breaks the protocol
// fails the connection: the delegate hears an error, then the closing, and the server gets a close
// frame with the status the protocol gives: 1002 for a close status no server may send (the
// library reports those as 1002, so a server's own 1002 counts as one), 1007 for text that is not
// UTF-8, 1009 for a message over its limit, refused as soon as its frame header claims more. The
// library refuses reserved bits, unknown opcodes and malformed headers itself, dropping the
// connection without a close frame; a connection that ends without a closing handshake is a
// failure too. The engine's own guards hold whatever the library does: a library that hands the
// same data again and again fails the connection with 1002, and one that goes on handing messages
// once the worker stopped reading fails it with 1009. Bytes queued either way are capped
// (setMaxQueuedBytes): past the cap a send is refused with a log line, and the worker stops
// reading until the main thread has taken what waits for it. A connection silent for the idle
// limit is pinged, and hung up when it stays silent (setIdleLimits). Closing waits for the close
// frame to go out, or for the socket to take nothing more, and at most about half a second: a
// server that reads nothing never holds the main thread or the game's end.
//
// The worker runs the virtual steps below: startInSubThread once, then serviceInSubThread until it
// answers non-zero. A class that derives from WebSocket ends the connection with close() first
// thing in its own destructor, before its part goes: until close() returns, the worker may call
// the steps, and a virtual call must not meet a half-destroyed object. ~WebSocket ends it too, for
// a socket of no derived class.
class WebSocket
{
public:
    enum class State : int
    {
        CONNECTING = 0,
        OPEN = 1,
        CLOSING = 2,
        CLOSED = 3,
    };

    enum class ErrorCode : int
    {
        CONNECTION_FAILURE = 1,
    };

    // A message's payload. A received text message has one zero byte after its last byte, which
    // `len` leaves out. `issued` counts what was written of a message being sent.
    struct Data
    {
        char* bytes = nullptr;
        ssize_t len = 0;
        ssize_t issued = 0;
        bool isBinary = false;
    };

    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void onOpen(WebSocket* socket) = 0;
        virtual void onMessage(WebSocket* socket, const Data& data) = 0;
        virtual void onClose(WebSocket* socket) = 0;
        virtual void onError(WebSocket* socket, const ErrorCode& error) = 0;
    };

    // Where a URL leads: the port separator counts only before the path, and an IPv6 address
    // stands in brackets ("ws://[::1]:9000/").
    struct Address
    {
        std::string host;
        int port = 80;
        std::string path = "/";
        bool secure = false;
    };
    static Address parseUrl(const std::string& url);

    // The certificates "wss://" servers are verified against (a PEM file); empty for the system's
    // authorities. Taken by connections started afterwards.
    static void setTrustedCertificateFile(const std::string& path);
    // The longest message kept (16 MiB by default), and the longest binary one (1 MiB, which a
    // script receives as a table of one number per byte, 16 bytes each); a longer one ends the
    // connection (status 1009) with an error. Taken by connections started afterwards.
    static void setMaxMessageSize(size_t bytes);
    static void setMaxBinaryMessageSize(size_t bytes);
    // The most bytes waiting to be sent, and received bytes waiting for the main thread, per
    // socket (32 MiB by default). Taken by connections started afterwards.
    static void setMaxQueuedBytes(size_t bytes);
    // A connection that heard nothing for `pingSeconds` is pinged; one that still heard nothing
    // after `hangUpSeconds` is hung up (30 and 60 by default). Taken by connections started
    // afterwards.
    static void setIdleLimits(unsigned pingSeconds, unsigned hangUpSeconds);
    // Connecting and the opening answer may take this long together (20 s by default, 1 s at
    // least). Taken by connections started afterwards.
    static void setOpeningLimit(unsigned seconds);

    WebSocket();
    virtual ~WebSocket();
    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;

    // Starts connecting; every URL is accepted, a connection that cannot be made is reported to
    // the delegate. `protocols` null or empty offers "default-protocol".
    bool init(Delegate& delegate, const std::string& url,
              const std::vector<std::string>* protocols = nullptr);

    // Queued for the worker while the socket is open, dropped otherwise (and, with a log line,
    // when the bytes waiting to be sent would pass the cap).
    void send(const std::string& text);
    void send(const unsigned char* data, unsigned int len);

    // Ends the connection, waits for the worker, drops every message not yet delivered and calls
    // `onClose` unless the delegate already heard of the closing.
    void close();

    State getReadyState() const { return _readyState.load(); }

    // The worker's steps, on the worker thread. Starting connects, or fails the socket (its error
    // and closing reach the delegate) when the connection cannot even start.
    virtual void startInSubThread();
    // Waits for the network once and answers 0; once the connection is over, lets go of the
    // library, tells the main thread of the closing unless it closed the socket itself, and
    // answers 1.
    virtual int serviceInSubThread();
    // Does nothing and is not called: what ends the worker is serviceInSubThread's last step.
    virtual void endInSubThread();
    // On the main thread: what the worker queued, handed to the delegate.
    virtual void handleMainThreadMessage(WsMessage* message);

    // Ends the worker's wait for the network, from the main thread.
    void wakeWorker();

private:
    // The worker's side of the connection: what the library tells it.
    class Session;

    // Why the URL or the protocol names cannot go into an opening request, or null.
    const char* requestRefusal() const;
    void queueSend(unsigned int what, const char* bytes, size_t len, bool isBinary);
    void endConnection(bool notify);

    std::atomic<State> _readyState{State::CONNECTING};
    Address _address;
    std::string _trustedCertificateFile;
    size_t _maxMessageSize = 0;
    size_t _maxBinaryMessageSize = 0;
    unsigned _pingSeconds = 0;
    unsigned _hangUpSeconds = 0;
    unsigned _openingSeconds = 0;
    // Made on the main thread, connected and serviced by the worker, woken by the main thread.
    std::unique_ptr<LwsAdapter> _library;
    // Retained; released when the socket goes.
    WsThreadHelper* _helper = nullptr;
    std::unique_ptr<Session> _session;
    Delegate* _delegate = nullptr;
    bool _closeNotified = false;
    std::vector<std::string> _protocolNames;
};

} // namespace kite::network
