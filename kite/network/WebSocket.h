#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

struct lws;
struct lws_context;
struct lws_protocols;

namespace kite::network {

class WsThreadHelper;
struct WsMessage;

// A WebSocket client connection ("ws://" or verified "wss://"). The library runs on a worker
// thread; the delegate hears of the opening, each whole message, a failure and the closing on the
// main thread, at the next frames.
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

    // Where a URL leads: the port separator counts only before the path.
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
    // The longest message kept; a longer one ends the connection (status 1009) with an error.
    static void setMaxMessageSize(size_t bytes);
    static size_t getMaxMessageSize();

    WebSocket();
    virtual ~WebSocket();
    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;

    // Starts connecting; every URL is accepted, a connection that cannot be made is reported to
    // the delegate. `protocols` null or empty offers "default-protocol".
    bool init(Delegate& delegate, const std::string& url,
              const std::vector<std::string>* protocols = nullptr);

    // Queued for the worker while the socket is open, dropped otherwise.
    void send(const std::string& text);
    void send(const unsigned char* data, unsigned int len);

    // Ends the connection, waits for the worker, drops every message not yet delivered and calls
    // `onClose` unless the delegate already heard of the closing.
    void close();

    State getReadyState() const { return _readyState.load(); }

    // The worker thread's whole life.
    void runInSubThread();
    // The library's callback, on the worker.
    int onSocketCallback(lws* wsi, int reason, void* in, size_t len);

protected:
    virtual void handleMainThreadMessage(WsMessage& message);

private:
    friend class WsThreadHelper;

    // The worker's steps. Not virtual: the worker runs them while a derived socket may already be
    // destroying itself on the main thread.
    void startInSubThread();
    int serviceInSubThread();

    void queueSend(unsigned int what, const char* bytes, size_t len, bool isBinary);
    // -1 when the message grew too long, which ends the connection.
    int receive(lws* wsi, const char* in, size_t len);
    void writeNextFragment(lws* wsi);
    void fail();
    void wakeWorker();
    void endConnection(bool notify);

    std::atomic<State> _readyState{State::CONNECTING};
    Address _address;
    std::string _trustedCertificateFile;
    size_t _maxMessageSize = 0;
    // The message being gathered from its fragments, on the worker.
    std::vector<char> _received;
    bool _receivedIsBinary = false;
    bool _receivingMessage = false;
    WsThreadHelper* _helper = nullptr;
    lws* _wsi = nullptr;
    // Set and cleared by the worker under the worker queue's lock, so that the main thread can
    // wake it.
    lws_context* _context = nullptr;
    Delegate* _delegate = nullptr;
    bool _closeNotified = false;
    std::vector<std::string> _protocolNames;
    std::vector<lws_protocols> _protocols;
};

} // namespace kite::network
