#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

struct lws;
struct lws_context;

namespace kite::network {

// The one place the engine reaches libwebsockets: one WebSocket client connection with a library
// context of its own, serviced by the thread that connects it. The library reads and writes the
// frames, answers pings, checks the opening answer, and closes the connection with the protocol's
// status when a server breaks it. Whether text is UTF-8 is the listener's to check, a close
// frame's reason this adapter's: the library's own check walks every byte again, one at a time.
// This adapter offers no extension, refuses an answer that names Sec-WebSocket-Accept twice (the
// library checks the first alone), verifies "wss" servers against a TLS context shared per
// authority file, says why one is not trusted, and keeps the library's own log quiet (the engine
// logs each refusal once).
class LwsAdapter
{
public:
    // What the connection tells its owner, on the servicing thread. An answer of false ends the
    // connection, with the status given to closeWith (1002 when none was).
    class Listener
    {
    public:
        virtual ~Listener() = default;
        // The connection could not be made or its opening was refused.
        virtual void onConnectionError(const std::string& reason) = 0;
        virtual void onEstablished() = 0;
        // A piece of a received frame: `frameRest` bytes of the frame are still to come, and
        // `messageEnds` when the piece is the last of its message.
        virtual bool onReceive(const char* bytes, size_t size, bool binary, size_t frameRest,
                               bool messageEnds) = 0;
        virtual bool onWriteable() = 0;
        // The server sent its close frame with `status`: kNoStatus when it gave none,
        // kMalformedStatus when its payload is too short to hold one, kReasonNotText when the
        // reason after it is not UTF-8. The library reports a status in 0-999, 1004-1006 or
        // 1012-2999 as 1002. An answer of false fails the connection instead of answering the
        // close.
        virtual bool onPeerClosing(int status) = 0;
        // The connection is over, however it ended.
        virtual void onClosed() = 0;
        // Another thread called wake().
        virtual void onWoken() = 0;
        // The time set with setTimer has passed.
        virtual void onTimer() = 0;

        static constexpr int kNoStatus = -1;
        static constexpr int kMalformedStatus = -2;
        static constexpr int kReasonNotText = -3;
    };

    struct Request
    {
        std::string host;
        int port = 80;
        std::string path = "/";
        bool secure = false;
        // The Host and Origin fields, as sent.
        std::string hostField;
        std::string origin;
        std::vector<std::string> protocols;
        // The PEM file "wss" servers are verified against.
        std::string authorityFile;
        // Connecting and the opening may take this long.
        unsigned openingSeconds = 20;
        // A connection silent this long is pinged, and this long hung up.
        unsigned pingSeconds = 30;
        unsigned hangUpSeconds = 60;
        // "host:port" of an HTTP proxy to go through, or empty.
        std::string proxy;
    };

    LwsAdapter();
    ~LwsAdapter();
    LwsAdapter(const LwsAdapter&) = delete;
    LwsAdapter& operator=(const LwsAdapter&) = delete;

    // Starts connecting; false, with the reason in `error`, when it cannot even start.
    bool connect(const Request& request, Listener& listener, std::string* error);
    // Waits for the network (or wake()) and handles what it brings.
    void service();
    // Ends the connection at once, without waiting for a closing handshake (a TLS connection gets
    // its TLS close), and lets go of the library.
    void destroy();
    // Ends the servicing thread's wait; any thread.
    void wake();

    enum class Frame
    {
        TEXT,
        BINARY,
        CONTINUATION,
    };
    // Writes one frame (a whole message, or a fragment of one when `last` is false); false when
    // the connection failed.
    bool write(const char* bytes, size_t size, Frame kind, bool last);
    // The socket takes no more for now: write again at the next writeable callback.
    bool choked() const;
    void askToWrite();
    void setReading(bool reading);
    // Ends the connection with a close frame of `status`: at once when called in a listener call
    // that then answers false, otherwise at the next writeable callback, which it asks for.
    void closeWith(int status);
    // Calls the listener's onTimer once `milliseconds` have passed, on the servicing thread; a
    // later call replaces the time.
    void setTimer(unsigned milliseconds);
    void stopTimer();
    // Of the frame being received, the payload bytes still to come (the library gathers a
    // frame's bytes before it hands them over), and whether its message is binary. Nothing comes
    // before the connection is established.
    size_t framePayloadToCome() const;
    bool frameIsBinary() const;

    // The largest fragment written at once.
    static constexpr size_t kFragmentBytes = 2048;
    // The bytes the library reads from the socket, and hands over, at a time.
    static constexpr size_t kReadBytes = 64 * 1024;
    // What one service() reads at most: a few blocks. Each onReceive hands over bytes of them, and
    // one that starts a frame stands for its header's two bytes at least.
    static constexpr size_t kMostBytesPerService = 4 * kReadBytes;

private:
    // The library's one callback, which finds the adapter through its context, and its timer's.
    friend struct LwsCallback;
    int handle(lws* connection, int reason, void* user, void* in, size_t len);
    // The library's answer to a listener's.
    int answer(bool keepOpen);
    void timerPassed();

    struct Library;
    Library* _library = nullptr;
    // Guards the context against wake() while it is made or destroyed.
    std::mutex _contextMutex;
    lws_context* _context = nullptr;
    lws* _connection = nullptr;
    bool _established = false;
    // closeWith was called: the next writeable callback ends the connection, unless the library
    // is closing it already.
    bool _closing = false;
    bool _closeStarted = false;
    Listener* _listener = nullptr;
    // Why the server's certificate was refused, when it was.
    std::string _refusal;
    std::vector<unsigned char> _frame;
};

} // namespace kite::network
