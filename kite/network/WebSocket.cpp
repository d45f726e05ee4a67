#include "kite/network/WebSocket.h"

#include "kite/network/WsFrameReader.h"
#include "kite/network/WsFrameWriter.h"
#include "kite/network/WsHandshake.h"
#include "kite/network/WsMessage.h"
#include "kite/network/WsProtocol.h"
#include "kite/network/WsThreadHelper.h"
#include "kite/network/WsTransport.h"
#include "kite/platform/HttpFieldText.h"
#include "kite/platform/WorkerThreads.h"
#include "kite/runtime/Log.h"
#include "kite/scene/NodeServices.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <mutex>

namespace kite::network {

namespace {

// The system's authorities, used when no certificate file was set.
constexpr const char* kSystemAuthorities = "/etc/ssl/certs/ca-certificates.crt";
// Connecting and the opening handshake may take this long.
constexpr int kOpeningSeconds = 20;
// Bytes read from the stream at a time.
constexpr size_t kReadBlock = 64 * 1024;

std::atomic<size_t> maxMessageSize{16u << 20};
std::atomic<size_t> maxQueuedBytes{32u << 20};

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

} // namespace

// What the worker holds while the connection lives.
struct WebSocket::Session
{
    WsTransport transport;
    WsFrameReader reader;
    // Encoded frames waiting to be written.
    std::vector<char> output;
    size_t outputWritten = 0;
    // Reading stopped: the main thread has not yet taken what was received.
    bool readingPaused = false;

    explicit Session(size_t maxMessageBytes)
        : reader(maxMessageBytes)
    {
    }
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
    const size_t colon = authority.find(':');
    address.host = authority.substr(0, colon);
    if (colon == std::string::npos)
        address.port = address.secure ? 443 : 80;
    else
        address.port = std::atoi(authority.c_str() + colon + 1);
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

void WebSocket::setMaxQueuedBytes(size_t bytes)
{
    maxQueuedBytes = bytes;
}

WebSocket::WebSocket() = default;

WebSocket::~WebSocket()
{
    // A socket going away tells nobody: its delegate may be part of what is being destroyed.
    endConnection(false);
    _helper.reset();
    if (_wakeDescriptor >= 0)
        ::close(_wakeDescriptor);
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
    if (protocols && !protocols->empty())
        _protocolNames = *protocols;
    else
        _protocolNames = {"default-protocol"};
    _wakeDescriptor = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    _helper =
        std::make_unique<WsThreadHelper>(*this, NodeServices::get().scheduler, maxQueuedBytes);
    const char* refusal = requestRefusal();
    if (refusal != nullptr)
        log("WebSocket: no connection to %s: %s", _address.host.c_str(), refusal);
    if (refusal != nullptr || _wakeDescriptor < 0
        || !_helper->createThread([this] { runInSubThread(); }, [this] { wakeWorker(); }))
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
    if (getReadyState() != State::OPEN || !_helper)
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
    if (!_helper)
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
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(_wakeDescriptor, &one, sizeof one);
}

void WebSocket::runInSubThread()
{
    // Writing to a connection the server has closed fails instead of raising SIGPIPE: this thread
    // keeps the signal blocked for its life.
    sigset_t brokenPipe;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &brokenPipe, nullptr);
    Session session(_maxMessageSize);
    if (startInSubThread(session))
    {
        while (serviceInSubThread(session))
        {
        }
    }
    endInSubThread();
}

bool WebSocket::startInSubThread(Session& session)
{
    const auto stopping = [this] {
        return getReadyState() == State::CLOSED || WorkerThreads::stopRequested();
    };
    std::string error;
    const std::string& authorities =
        _trustedCertificateFile.empty() ? kSystemAuthorities : _trustedCertificateFile;
    if (!session.transport.open(_address.host, _address.port, _address.secure, authorities,
                                kOpeningSeconds, _wakeDescriptor, stopping, &error))
    {
        if (!stopping())
            log("WebSocket: connection to %s:%d failed: %s", _address.host.c_str(), _address.port,
                error.c_str());
        fail();
        return false;
    }
    return handshakeInSubThread(session);
}

bool WebSocket::handshakeInSubThread(Session& session)
{
    WsHandshake handshake(_address.host, _address.port, _address.secure, _address.path,
                          _protocolNames);
    const std::string& request = handshake.request();
    session.output.assign(request.begin(), request.end());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kOpeningSeconds);
    char block[4096];
    WsHandshake::Result answer = WsHandshake::Result::PENDING;
    while (answer == WsHandshake::Result::PENDING)
    {
        if (getReadyState() == State::CLOSED || WorkerThreads::stopRequested()
            || std::chrono::steady_clock::now() > deadline || !writeWaiting(session))
            break;
        const long read = session.transport.receive(block, sizeof block);
        if (read == WsTransport::kEnded)
            break;
        if (read > 0)
        {
            answer = handshake.read(block, static_cast<size_t>(read));
            continue;
        }
        const bool writing = session.outputWritten < session.output.size();
        pollfd waits[2] = {{session.transport.descriptor(),
                            static_cast<short>(POLLIN | (writing ? POLLOUT : 0)), 0},
                           {_wakeDescriptor, POLLIN, 0}};
        ::poll(waits, 2, 1000);
        if (waits[1].revents != 0)
        {
            uint64_t count = 0;
            [[maybe_unused]] const ssize_t drained = ::read(_wakeDescriptor, &count, sizeof count);
        }
    }
    if (answer != WsHandshake::Result::ACCEPTED)
    {
        if (answer == WsHandshake::Result::REFUSED)
            log("WebSocket: %s:%d refused the connection: %s", _address.host.c_str(), _address.port,
                handshake.refusal().c_str());
        fail();
        return false;
    }
    State expected = State::CONNECTING;
    if (_readyState.compare_exchange_strong(expected, State::OPEN))
        _helper->sendMessageToMainThread(WsMessage(WsMessage::OPENED));
    // The first frames may have come with the answer.
    const std::string& rest = handshake.rest();
    return rest.empty() || takeFrames(session, rest.data(), rest.size());
}

bool WebSocket::serviceInSubThread(Session& session)
{
    if (getReadyState() == State::CLOSED || WorkerThreads::stopRequested())
    {
        // Asked to close: the server is told, as far as the socket takes it at once.
        WsFrameWriter::appendClose(session.output, kWsNormalClosure);
        writeWaiting(session);
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(_helper->subThreadMutex());
        std::deque<WsMessage>& queue = _helper->subThreadQueue();
        while (!queue.empty())
        {
            const WebSocket::Data& data = queue.front().data;
            WsFrameWriter::appendMessage(session.output, data.isBinary, data.bytes,
                                         static_cast<size_t>(data.len));
            _helper->popSent();
        }
    }
    if (session.readingPaused && !_helper->mainThreadFull())
        session.readingPaused = false;
    if (!writeWaiting(session))
    {
        fail();
        return false;
    }
    const bool reading = !session.readingPaused;
    if (!(reading && session.transport.hasBufferedInput()))
    {
        const bool writing =
            session.outputWritten < session.output.size() || session.transport.waitsToWrite();
        // A socket neither read nor written is left out of the wait: its hang-up would end every
        // wait at once while reading is paused.
        pollfd waits[2] = {{reading || writing ? session.transport.descriptor() : -1,
                            static_cast<short>((reading ? POLLIN : 0) | (writing ? POLLOUT : 0)),
                            0},
                           {_wakeDescriptor, POLLIN, 0}};
        if (::poll(waits, 2, -1) > 0 && waits[1].revents != 0)
        {
            uint64_t count = 0;
            [[maybe_unused]] const ssize_t drained = ::read(_wakeDescriptor, &count, sizeof count);
        }
    }
    if (!reading)
        return true;
    char block[kReadBlock];
    const long read = session.transport.receive(block, sizeof block);
    if (read == WsTransport::kEnded)
        return false;
    return read == WsTransport::kWouldBlock
           || takeFrames(session, block, static_cast<size_t>(read));
}

bool WebSocket::takeFrames(Session& session, const char* bytes, size_t size)
{
    std::vector<WsFrameReader::Event> events;
    session.reader.read(bytes, size, events);
    for (WsFrameReader::Event& event : events)
    {
        switch (event.kind)
        {
        case WsFrameReader::Event::Kind::MESSAGE:
            _helper->sendMessageToMainThread(
                WsMessage::withBytes(WsMessage::RECEIVED, std::move(event.payload), event.binary));
            // Past the cap, nothing more is read until the main thread has taken it.
            session.readingPaused = _helper->mainThreadFull();
            break;
        case WsFrameReader::Event::Kind::PING:
            WsFrameWriter::appendPong(session.output, event.payload);
            break;
        case WsFrameReader::Event::Kind::PONG:
            break;
        case WsFrameReader::Event::Kind::CLOSE:
            // Answered with the server's own status, and the connection is over.
            WsFrameWriter::appendClose(session.output,
                                       event.status == kWsNoStatus ? 0 : event.status);
            writeWaiting(session);
            return false;
        case WsFrameReader::Event::Kind::FAILURE:
            log("WebSocket: %s:%d broke the protocol; the connection fails with status %d",
                _address.host.c_str(), _address.port, event.status);
            WsFrameWriter::appendClose(session.output, event.status);
            writeWaiting(session);
            fail();
            return false;
        }
    }
    return true;
}

bool WebSocket::writeWaiting(Session& session)
{
    while (session.outputWritten < session.output.size())
    {
        const long written = session.transport.send(session.output.data() + session.outputWritten,
                                                    session.output.size() - session.outputWritten);
        if (written == WsTransport::kEnded)
            return false;
        if (written == WsTransport::kWouldBlock)
            return true;
        session.outputWritten += static_cast<size_t>(written);
    }
    session.output.clear();
    session.outputWritten = 0;
    return true;
}

void WebSocket::fail()
{
    State expected = State::CONNECTING;
    if (_readyState.compare_exchange_strong(expected, State::CLOSING)
        || (expected == State::OPEN
            && _readyState.compare_exchange_strong(expected, State::CLOSING)))
        _helper->sendMessageToMainThread(WsMessage(WsMessage::FAILED));
}

void WebSocket::endInSubThread()
{
    // A socket the main thread closed has told its delegate itself.
    if (_readyState.exchange(State::CLOSED) != State::CLOSED)
        _helper->sendMessageToMainThread(WsMessage(WsMessage::CLOSED));
}

void WebSocket::handleMainThreadMessage(WsMessage& message)
{
    switch (message.what)
    {
    case WsMessage::OPENED:
        _delegate->onOpen(this);
        break;
    case WsMessage::RECEIVED:
        _delegate->onMessage(this, message.data);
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
