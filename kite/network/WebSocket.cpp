#include "kite/network/WebSocket.h"

#include "kite/network/LwsAdapter.h"
#include "kite/network/Utf8Checker.h"
#include "kite/network/WsMessage.h"
#include "kite/network/WsThreadHelper.h"
#include "kite/platform/HttpFieldText.h"
#include "kite/platform/WorkerThreads.h"
#include "kite/runtime/Log.h"
#include "kite/scene/NodeServices.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <new>

namespace kite::network {

namespace {

// The system's authorities, used when no certificate file was set.
constexpr const char* kSystemAuthorities = "/etc/ssl/certs/ca-certificates.crt";

// A closing socket waits this long at most for its close frame to go out: the main thread's
// close() and the game's end wait for it.
constexpr unsigned kClosingMilliseconds = 500;
// A failed connection reads on for this long at most after its close frame, so that the server
// reads the frame before the connection is cut (cut with bytes unread, it is reset, and a reset
// can overtake the frame).
constexpr unsigned kFailingMilliseconds = 1000;

// The close statuses the client gives.
constexpr int kNormalClosure = 1000;
constexpr int kProtocolError = 1002;
constexpr int kInvalidPayload = 1007;
constexpr int kMessageTooBig = 1009;
// A control frame carries this much at most: a longer frame still to come is a message's.
constexpr size_t kLongestControlPayload = 125;

std::atomic<size_t> maxMessageSize{16u << 20};
std::atomic<size_t> maxBinaryMessageSize{1u << 20};
std::atomic<size_t> maxQueuedBytes{32u << 20};
std::atomic<unsigned> idlePingSeconds{30};
std::atomic<unsigned> idleHangUpSeconds{60};
std::atomic<unsigned> openingSeconds{20};

// The statuses a server may close with: the protocol's own and the ranges left to libraries and
// applications. 1002 is left out: the library gives it in place of any other status no server may
// send, so it cannot be told from one.
bool isSendableCloseStatus(int status)
{
    return status == kNormalClosure || status == 1001 || status == 1003
           || (status >= 1007 && status <= 1011) || (status >= 3000 && status <= 4999);
}

std::mutex& trustMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::string& trustedCertificateFile()
{
    static std::string path;
    return path;
}

bool startsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// The proxy "wss" connections go through, from https_proxy, as "host:port"; empty for none (the
// library itself takes http_proxy for the others).
std::string secureProxy()
{
    const char* variable = std::getenv("https_proxy");
    std::string proxy = variable != nullptr ? variable : "";
    for (const char* scheme : {"http://", "https://"})
        if (startsWith(proxy, scheme))
            proxy.erase(0, std::char_traits<char>::length(scheme));
    return proxy.substr(0, proxy.find('/'));
}

} // namespace

// The worker's side of one connection: it sends what the main thread queued and hands over what
// arrives as whole messages, those of one service together.
class WebSocket::Session : public LwsAdapter::Listener
{
public:
    explicit Session(WebSocket& socket)
        : _socket(socket)
        , _library(*socket._library)
        , _helper(*socket._helper)
    {
    }

    void onConnectionError(const std::string& reason) override;
    void onEstablished() override;
    bool onReceive(const char* bytes, size_t size, bool binary, size_t frameRest,
                   bool messageEnds) override;
    bool onWriteable() override;
    bool onPeerClosing(int status) override;
    void onClosed() override;
    void onWoken() override;
    void onTimer() override;

    LwsAdapter::Request request() const;
    // Once the client has sent its close frame it waits for no answer, and a socket closed while
    // it connects has nothing to tell the server. A failed connection reads on until the library
    // is done with it or its time is up.
    bool over() const
    {
        return _ended || _abandoned || (_failed && !_opened)
               || (stopping() && (!_opened || _closeSent || _failed));
    }
    void beforeService() { _bytesThisService = 0; }
    // What this service received goes to the main thread in one hand-over.
    void afterService();
    // A frame header claiming more than the message may hold is refused as soon as it is read,
    // not once the library has gathered a block of the frame.
    void checkFrameToCome();
    // The error the delegate hears once, unless the main thread closed the socket.
    void fail();

private:
    bool stopping() const
    {
        return _socket.getReadyState() == State::CLOSED || WorkerThreads::stopRequested();
    }
    size_t limitFor(bool binary) const
    {
        return binary ? _socket._maxBinaryMessageSize : _socket._maxMessageSize;
    }
    // Fails an open connection with a close frame of `status`, after one log line saying why.
    void refuse(int status, const std::string& why);
    bool receiveMakesProgress(size_t size, size_t frameRest);
    // Past the cap, nothing more is read until the main thread has taken what waits.
    void pauseReadingWhen(bool full);
    void resumeReading();

    WebSocket& _socket;
    LwsAdapter& _library;
    WsThreadHelper& _helper;
    // The message being gathered from its frames.
    std::vector<char> _gathered;
    bool _gathering = false;
    bool _gatheredBinary = false;
    // The text being gathered, checked piece by piece as it comes.
    Utf8Checker _text;
    // What the last piece left of its frame, and the bytes handed over in this service.
    size_t _frameRest = 0;
    size_t _bytesThisService = 0;
    // Reading stopped: the main thread has not yet taken what was received.
    bool _readingPaused = false;
    bool _opened = false;
    bool _peerClosing = false;
    bool _closeSent = false;
    // The socket is closing: reading stopped, and the closing's time runs.
    bool _closing = false;
    bool _abandoned = false;
    bool _failed = false;
    bool _ended = false;
};

WebSocket::Address WebSocket::parseUrl(const std::string& url)
{
    Address address;
    std::string rest = url;
    if (startsWith(rest, "ws://"))
        rest.erase(0, 5);
    else if (startsWith(rest, "wss://"))
    {
        rest.erase(0, 6);
        address.secure = true;
    }
    const size_t slash = rest.find('/');
    const std::string authority = rest.substr(0, slash);
    address.path = slash == std::string::npos ? "/" : rest.substr(slash);
    // An IPv6 address keeps its colons inside its brackets.
    const size_t closing = authority[0] == '[' ? authority.find(']') : std::string::npos;
    const size_t hostEnd = closing == std::string::npos ? 0 : closing + 1;
    const size_t colon = authority.find(':', hostEnd);
    address.host = closing == std::string::npos ? authority.substr(0, colon)
                                                : authority.substr(1, closing - 1);
    if (colon == std::string::npos)
        address.port = address.secure ? 443 : 80;
    else
    {
        // Its leading digits; 0 when there are none or they pass the largest port.
        const char* digits = authority.c_str() + colon + 1;
        long port = 0;
        for (; *digits >= '0' && *digits <= '9' && port <= 65535; ++digits)
            port = port * 10 + (*digits - '0');
        address.port = port <= 65535 ? static_cast<int>(port) : 0;
    }
    return address;
}

void WebSocket::setTrustedCertificateFile(const std::string& path)
{
    std::lock_guard<std::mutex> lock(trustMutex());
    trustedCertificateFile() = path;
}

void WebSocket::setMaxMessageSize(size_t bytes)
{
    maxMessageSize = bytes;
}

void WebSocket::setMaxBinaryMessageSize(size_t bytes)
{
    maxBinaryMessageSize = bytes;
}

void WebSocket::setMaxQueuedBytes(size_t bytes)
{
    maxQueuedBytes = bytes;
}

void WebSocket::setIdleLimits(unsigned pingSeconds, unsigned hangUpSeconds)
{
    idlePingSeconds = pingSeconds;
    idleHangUpSeconds = hangUpSeconds;
}

void WebSocket::setOpeningLimit(unsigned seconds)
{
    openingSeconds = std::max(seconds, 1u);
}

WebSocket::WebSocket() = default;

WebSocket::~WebSocket()
{
    // A socket going away tells nobody: its delegate may be part of what is being destroyed.
    endConnection(false);
    if (_helper != nullptr)
        _helper->release();
}

bool WebSocket::init(Delegate& delegate, const std::string& url,
                     const std::vector<std::string>* protocols)
{
    _delegate = &delegate;
    _address = parseUrl(url);
    {
        std::lock_guard<std::mutex> lock(trustMutex());
        _trustedCertificateFile = trustedCertificateFile();
    }
    _maxMessageSize = maxMessageSize;
    _maxBinaryMessageSize = maxBinaryMessageSize;
    _pingSeconds = idlePingSeconds;
    _hangUpSeconds = idleHangUpSeconds;
    _openingSeconds = openingSeconds;
    if (protocols && !protocols->empty())
        _protocolNames = *protocols;
    else
        _protocolNames = {"default-protocol"};
    _library = std::make_unique<LwsAdapter>();
    _helper = new WsThreadHelper(*this, NodeServices::get().scheduler, maxQueuedBytes);
    _session = std::make_unique<Session>(*this);
    const char* refusal = requestRefusal();
    if (refusal != nullptr)
        log("WebSocket: no connection to %s: %s", _address.host.c_str(), refusal);
    if (refusal != nullptr || !_helper->createThread(*this))
    {
        // Reported as a connection that failed, at the next frame.
        _readyState = State::CLOSED;
        _helper->sendMessageToMainThread(WsMessage(WsMessage::FAILED));
        _helper->sendMessageToMainThread(WsMessage(WsMessage::CLOSED));
    }
    return true;
}

const char* WebSocket::requestRefusal() const
{
    // What goes into the opening request's lines must not start a line of its own.
    const auto isLineText = [](const std::string& text) {
        return HttpFieldText::isValue(text) && text.find_first_of(" \t") == std::string::npos;
    };
    if (_address.host.empty() || !isLineText(_address.host) || !isLineText(_address.path))
        return "the URL holds a line break, a blank or a zero byte, or no host";
    for (const std::string& protocol : _protocolNames)
    {
        if (!HttpFieldText::isToken(protocol))
            return "a protocol name is not a token";
    }
    return nullptr;
}

void WebSocket::send(const std::string& text)
{
    queueSend(WsMessage::SEND_TEXT, text.data(), text.size(), false);
}

void WebSocket::send(const unsigned char* data, unsigned int len)
{
    queueSend(WsMessage::SEND_BINARY, reinterpret_cast<const char*>(data), len, true);
}

void WebSocket::queueSend(unsigned int what, const char* bytes, size_t len, bool isBinary)
{
    if (getReadyState() != State::OPEN || _helper == nullptr)
        return;
    if (!_helper->sendMessageToSubThread(WsMessage::withCopy(what, bytes, len, isBinary)))
    {
        log("WebSocket: a message of %zu bytes to %s is refused: %zu bytes wait to be sent at most",
            len, _address.host.c_str(), static_cast<size_t>(maxQueuedBytes));
        return;
    }
    wakeWorker();
}

void WebSocket::close()
{
    endConnection(true);
}

void WebSocket::endConnection(bool notify)
{
    if (_helper == nullptr)
        return;
    _helper->stopDelivery();
    _readyState = State::CLOSED;
    wakeWorker();
    _helper->joinThread();
    if (notify && !_closeNotified)
    {
        _closeNotified = true;
        _delegate->onClose(this);
    }
}

void WebSocket::wakeWorker()
{
    if (_library)
        _library->wake();
}

void WebSocket::startInSubThread()
{
    std::string error;
    try
    {
        if (_library->connect(_session->request(), *_session, &error))
        {
            _library->setTimer(_openingSeconds * 1000);
            return;
        }
    }
    catch (const std::bad_alloc&)
    {
        // Over now: the next service lets go of what the connection holds.
        _session->onConnectionError("out of memory");
        return;
    }
    log("WebSocket: no connection to %s:%d: %s", _address.host.c_str(), _address.port,
        error.c_str());
    _session->fail();
}

int WebSocket::serviceInSubThread()
{
    if (!_session->over())
    {
        try
        {
            _session->beforeService();
            _library->service();
            _session->afterService();
            _session->checkFrameToCome();
        }
        catch (const std::bad_alloc&)
        {
            _session->onConnectionError("out of memory");
        }
        return 0;
    }
    _library->destroy();
    // A socket the main thread closed has told its delegate itself.
    if (_readyState.exchange(State::CLOSED) != State::CLOSED)
        _helper->sendMessageToMainThread(WsMessage(WsMessage::CLOSED));
    return 1;
}

void WebSocket::endInSubThread()
{
}

LwsAdapter::Request WebSocket::Session::request() const
{
    const Address& address = _socket._address;
    LwsAdapter::Request request;
    request.host = address.host;
    request.port = address.port;
    request.path = address.path;
    request.secure = address.secure;
    const bool ipv6 = address.host.find(':') != std::string::npos;
    request.hostField = ipv6 ? "[" + address.host + "]" : address.host;
    if (address.port != (address.secure ? 443 : 80))
        request.hostField += ":" + std::to_string(address.port);
    request.origin = (address.secure ? "https://" : "http://") + request.hostField;
    request.protocols = _socket._protocolNames;
    request.authorityFile = _socket._trustedCertificateFile.empty()
                                ? kSystemAuthorities
                                : _socket._trustedCertificateFile;
    request.openingSeconds = _socket._openingSeconds;
    request.pingSeconds = _socket._pingSeconds;
    request.hangUpSeconds = _socket._hangUpSeconds;
    if (address.secure)
        request.proxy = secureProxy();
    return request;
}

void WebSocket::Session::onConnectionError(const std::string& reason)
{
    _ended = true;
    if (!stopping() && !_failed)
        log("WebSocket: connection to %s:%d failed: %s", _socket._address.host.c_str(),
            _socket._address.port, reason.c_str());
    fail();
}

void WebSocket::Session::onEstablished()
{
    _opened = true;
    _library.stopTimer();
    State expected = State::CONNECTING;
    if (_socket._readyState.compare_exchange_strong(expected, State::OPEN))
        _helper.sendMessageToMainThread(WsMessage(WsMessage::OPENED));
    else
        _library.askToWrite();
}

bool WebSocket::Session::receiveMakesProgress(size_t size, size_t frameRest)
{
    // A piece of a frame already begun is the next of its bytes (one at least), and no service
    // hands over more than it read: anything else is the library handing the same data again.
    const bool startsFrame = _frameRest == 0;
    const bool nextOfItsFrame =
        startsFrame || (size > 0 && size <= _frameRest && frameRest == _frameRest - size);
    _frameRest = frameRest;
    _bytesThisService += size + (startsFrame ? 2 : 0);
    return nextOfItsFrame && _bytesThisService <= LwsAdapter::kMostBytesPerService;
}

bool WebSocket::Session::onReceive(const char* bytes, size_t size, bool binary, size_t frameRest,
                                   bool messageEnds)
{
    // Once the socket is closing or failed, nobody listens.
    if (stopping() || _failed)
        return true;
    if (!receiveMakesProgress(size, frameRest))
    {
        refuse(kProtocolError, "the library handed the same data again and again");
        return false;
    }
    if (_readingPaused)
    {
        refuse(kMessageTooBig, "the library went on handing messages past the queue's cap");
        return false;
    }
    if (!_gathering)
    {
        _gathering = true;
        _gatheredBinary = binary;
    }
    // Refused before its bytes are kept.
    const size_t limit = limitFor(_gatheredBinary);
    if (_gathered.size() + size + frameRest > limit)
    {
        refuse(kMessageTooBig, std::string("sent a ") + (_gatheredBinary ? "binary" : "text")
                                   + " message over " + std::to_string(limit) + " bytes");
        return false;
    }
    if (!_gatheredBinary && !(_text.take(bytes, size) && (!messageEnds || _text.finish())))
    {
        refuse(kInvalidPayload, "sent text that is not UTF-8");
        return false;
    }
    // Room for the zero byte after the text, so that the message takes its bytes as they are.
    if (messageEnds)
        _gathered.reserve(_gathered.size() + size + 1);
    _gathered.insert(_gathered.end(), bytes, bytes + size);
    if (!messageEnds)
        return true;
    pauseReadingWhen(_helper.holdForMainThread(
        WsMessage::withBytes(WsMessage::RECEIVED, std::move(_gathered), _gatheredBinary)));
    _gathered = {};
    _gathering = false;
    return true;
}

void WebSocket::Session::afterService()
{
    pauseReadingWhen(_helper.handOverToMainThread());
}

void WebSocket::Session::pauseReadingWhen(bool full)
{
    if (!full || _readingPaused)
        return;
    _readingPaused = true;
    _library.setReading(false);
}

void WebSocket::Session::resumeReading()
{
    if (!_readingPaused)
        return;
    _readingPaused = false;
    _library.setReading(true);
}

void WebSocket::Session::checkFrameToCome()
{
    if (!_opened || _failed || stopping())
        return;
    const size_t rest = _library.framePayloadToCome();
    if (rest <= kLongestControlPayload)
        return;
    const bool binary = _gathering ? _gatheredBinary : _library.frameIsBinary();
    const size_t limit = limitFor(binary);
    if (_gathered.size() + rest > limit)
        refuse(kMessageTooBig, std::string("sent a frame header claiming a ")
                                   + (binary ? "binary" : "text") + " message over "
                                   + std::to_string(limit) + " bytes");
}

bool WebSocket::Session::onWriteable()
{
    if (stopping())
    {
        // The server is told, and the connection ends without waiting for its answer.
        _library.closeWith(kNormalClosure);
        _closeSent = true;
        return false;
    }
    std::lock_guard<std::mutex> lock(_helper.subThreadMutex());
    std::deque<WsMessage>& queue = _helper.subThreadQueue();
    while (!queue.empty())
    {
        WebSocket::Data& data = queue.front().data;
        const size_t remaining = static_cast<size_t>(data.len - data.issued);
        const size_t piece = std::min(remaining, LwsAdapter::kFragmentBytes);
        const LwsAdapter::Frame kind = data.issued != 0 ? LwsAdapter::Frame::CONTINUATION
                                       : data.isBinary  ? LwsAdapter::Frame::BINARY
                                                        : LwsAdapter::Frame::TEXT;
        const bool last = piece == remaining;
        if (!_library.write(data.bytes + data.issued, piece, kind, last))
        {
            fail();
            return false;
        }
        // A long message goes out a fragment per callback, whole short ones back to back while
        // the socket takes them.
        if (!last)
        {
            data.issued += static_cast<ssize_t>(piece);
            break;
        }
        _helper.popSent();
        // Asking costs the library a system call: only a message still waiting needs the answer.
        if (!queue.empty() && _library.choked())
            break;
    }
    if (!queue.empty())
        _library.askToWrite();
    return true;
}

bool WebSocket::Session::onPeerClosing(int status)
{
    if (status == kNoStatus || isSendableCloseStatus(status))
    {
        _peerClosing = true;
        return true;
    }
    if (status == kReasonNotText)
    {
        refuse(kInvalidPayload, "sent a close frame whose reason is not UTF-8");
        return false;
    }
    refuse(kProtocolError,
           status == kMalformedStatus ? std::string("sent a close frame too short for its status")
           : status == kProtocolError
               ? std::string("sent a close frame of status 1002, or of one no server may send")
               : "sent a close frame of status " + std::to_string(status)
                     + ", which no server may send");
    return false;
}

void WebSocket::Session::onClosed()
{
    _ended = true;
    // Ended without a closing handshake: a frame the protocol forbids, a silent peer hung up, or
    // a connection dropped.
    if (!_peerClosing && !_closeSent && !_failed && !stopping())
        log("WebSocket: the connection to %s:%d ended without a closing handshake",
            _socket._address.host.c_str(), _socket._address.port);
    if (!_peerClosing && !_closeSent)
        fail();
}

void WebSocket::Session::onWoken()
{
    if (stopping())
    {
        // A server that reads nothing would never let the close frame out: the connection is
        // dropped instead of waited on, at once when the socket takes nothing more, and otherwise
        // once the closing's time is up. Nothing is read meanwhile: the library answers each ping
        // before it lets the client write, and a server's pings would hold the close frame back.
        if (_opened && _library.choked())
            _abandoned = true;
        else if (_opened && !_closing)
        {
            _closing = true;
            _library.setReading(false);
            _library.setTimer(kClosingMilliseconds);
            _library.askToWrite();
        }
        return;
    }
    if (_readingPaused && !_helper.mainThreadFull())
        resumeReading();
    std::lock_guard<std::mutex> lock(_helper.subThreadMutex());
    if (!_helper.subThreadQueue().empty())
        _library.askToWrite();
}

void WebSocket::Session::onTimer()
{
    if (_opened)
    {
        // Closing or failed, and out of time.
        _abandoned = _closing || _failed;
        return;
    }
    if (_ended || stopping())
        return;
    log("WebSocket: %s:%d gave no opening answer within %u s", _socket._address.host.c_str(),
        _socket._address.port, _socket._openingSeconds);
    fail();
}

void WebSocket::Session::refuse(int status, const std::string& why)
{
    log("WebSocket: %s:%d %s; the connection fails with status %d", _socket._address.host.c_str(),
        _socket._address.port, why.c_str(), status);
    _library.closeWith(status);
    // The library gets the frame out while it reads on, for a while.
    resumeReading();
    _library.setTimer(kFailingMilliseconds);
    fail();
}

void WebSocket::Session::fail()
{
    _failed = true;
    std::atomic<State>& state = _socket._readyState;
    State expected = State::CONNECTING;
    if (state.compare_exchange_strong(expected, State::CLOSING)
        || (expected == State::OPEN && state.compare_exchange_strong(expected, State::CLOSING)))
        _helper.sendMessageToMainThread(WsMessage(WsMessage::FAILED));
}

void WebSocket::handleMainThreadMessage(WsMessage* message)
{
    switch (message->what)
    {
    case WsMessage::OPENED:
        _delegate->onOpen(this);
        break;
    case WsMessage::RECEIVED:
        _delegate->onMessage(this, message->data);
        break;
    case WsMessage::FAILED:
        _delegate->onError(this, ErrorCode::CONNECTION_FAILURE);
        break;
    case WsMessage::CLOSED:
        _helper->joinThread();
        if (!_closeNotified)
        {
            _closeNotified = true;
            _delegate->onClose(this);
        }
        break;
    default:
        break;
    }
}

} // namespace kite::network
