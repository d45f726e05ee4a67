#include "kite/network/WebSocket.h"

#include "kite/network/WsMessage.h"
#include "kite/network/WsThreadHelper.h"
#include "kite/runtime/Log.h"

#include <libwebsockets.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace kite::network {

namespace {

// Longer messages are written as fragments of this size, one per writeable callback.
constexpr size_t kFragmentSize = 2048;
// The system's authorities, used when no certificate file was set.
constexpr const char* kSystemAuthorities = "/etc/ssl/certs/ca-certificates.crt";

std::atomic<size_t> maxMessageSize{16u << 20};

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

void logLibraryLine(int, const char* line)
{
    log("WebSocket: %s", line);
}

int libraryCallback(lws* wsi, lws_callback_reasons reason, void*, void* in, size_t len)
{
    lws_context* context = wsi ? lws_get_context(wsi) : nullptr;
    auto* socket = context ? static_cast<WebSocket*>(lws_context_user(context)) : nullptr;
    return socket ? socket->onSocketCallback(wsi, reason, in, len) : 0;
}

bool startsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

} // namespace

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

size_t WebSocket::getMaxMessageSize()
{
    return maxMessageSize;
}

WebSocket::WebSocket() = default;

WebSocket::~WebSocket()
{
    // A socket going away tells nobody: its delegate may be part of what is being destroyed.
    endConnection(false);
    if (_helper)
        _helper->release();
}

bool WebSocket::init(Delegate& delegate, const std::string& url,
                     const std::vector<std::string>* protocols)
{
    static std::once_flag logging;
    std::call_once(logging, [] { lws_set_log_level(LLL_ERR, logLibraryLine); });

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
    for (const std::string& name : _protocolNames)
    {
        lws_protocols record{};
        record.name = name.c_str();
        record.callback = libraryCallback;
        _protocols.push_back(record);
    }
    _protocols.push_back(lws_protocols{});

    _helper = new WsThreadHelper();
    _helper->createThread(*this);
    return true;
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
    _helper->sendMessageToSubThread(WsMessage::withCopy(what, bytes, len, isBinary));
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
    std::lock_guard<std::mutex> lock(_helper->subThreadMutex());
    if (_context)
        lws_cancel_service(_context);
}

void WebSocket::runInSubThread()
{
    startInSubThread();
    while (serviceInSubThread() == 0)
    {
    }
}

void WebSocket::startInSubThread()
{
    lws_context_creation_info info{};
    info.port = CONTEXT_PORT_NO_LISTEN;
    info.protocols = _protocols.data();
    info.gid = -1;
    info.uid = -1;
    info.user = this;
    if (_address.secure)
    {
        info.options |= LWS_SERVER_OPTION_DO_SSL_GLOBAL_INIT;
        info.client_ssl_ca_filepath =
            _trustedCertificateFile.empty() ? kSystemAuthorities : _trustedCertificateFile.c_str();
    }
    lws_context* context = lws_create_context(&info);
    if (!context)
    {
        log("WebSocket: the connection library could not start for %s", _address.host.c_str());
        fail();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(_helper->subThreadMutex());
        _context = context;
    }

    std::string offered;
    for (const std::string& name : _protocolNames)
        offered += (offered.empty() ? "" : ", ") + name;
    lws_client_connect_info connection{};
    connection.context = context;
    connection.address = _address.host.c_str();
    connection.port = _address.port;
    connection.ssl_connection = _address.secure ? LCCSCF_USE_SSL : 0;
    connection.path = _address.path.c_str();
    connection.host = _address.host.c_str();
    connection.origin = _address.host.c_str();
    connection.protocol = offered.c_str();
    connection.ietf_version_or_minus_one = -1;
    if (!lws_client_connect_via_info(&connection))
    {
        log("WebSocket: cannot connect to %s:%d", _address.host.c_str(), _address.port);
        fail();
    }
}

int WebSocket::serviceInSubThread()
{
    const State state = getReadyState();
    if (state == State::CLOSING || state == State::CLOSED)
    {
        lws_context* context = nullptr;
        {
            std::lock_guard<std::mutex> lock(_helper->subThreadMutex());
            std::swap(context, _context);
        }
        if (context)
            lws_context_destroy(context);
        // A connection that failed is over now.
        if (_readyState.exchange(State::CLOSED) == State::CLOSING)
            _helper->sendMessageToMainThread(WsMessage{WsMessage::CLOSED, nullptr});
        return 1;
    }
    // Sleeps until the network or the main thread (through `wakeWorker`) has something.
    lws_service(_context, 0);
    return 0;
}

void WebSocket::fail()
{
    State expected = State::CONNECTING;
    if (_readyState.compare_exchange_strong(expected, State::CLOSING)
        || (expected == State::OPEN
            && _readyState.compare_exchange_strong(expected, State::CLOSING)))
        _helper->sendMessageToMainThread(WsMessage{WsMessage::FAILED, nullptr});
}

int WebSocket::onSocketCallback(lws* wsi, int reason, void* in, size_t len)
{
    switch (reason)
    {
    case LWS_CALLBACK_CLIENT_CONNECTION_ERROR:
        log("WebSocket: connection to %s:%d failed: %s", _address.host.c_str(), _address.port,
            in ? static_cast<const char*>(in) : "no reason given");
        fail();
        break;
    case LWS_CALLBACK_CLIENT_ESTABLISHED:
    {
        _wsi = wsi;
        State expected = State::CONNECTING;
        if (_readyState.compare_exchange_strong(expected, State::OPEN))
            _helper->sendMessageToMainThread(WsMessage{WsMessage::OPENED, nullptr});
        lws_callback_on_writable(wsi);
        break;
    }
    case LWS_CALLBACK_CLIENT_CLOSED:
        _wsi = nullptr;
        if (_readyState.exchange(State::CLOSED) != State::CLOSED)
            _helper->sendMessageToMainThread(WsMessage{WsMessage::CLOSED, nullptr});
        break;
    case LWS_CALLBACK_CLIENT_RECEIVE:
        return receive(wsi, static_cast<const char*>(in), len);
    case LWS_CALLBACK_CLIENT_WRITEABLE:
        writeNextFragment(wsi);
        break;
    case LWS_CALLBACK_EVENT_WAIT_CANCELLED:
        if (_wsi)
            lws_callback_on_writable(_wsi);
        break;
    case LWS_CALLBACK_WSI_DESTROY:
        // A connection that ended before it opened, without an error of its own.
        if (getReadyState() == State::CONNECTING)
            fail();
        if (wsi == _wsi)
            _wsi = nullptr;
        break;
    default:
        break;
    }
    return 0;
}

int WebSocket::receive(lws* wsi, const char* in, size_t len)
{
    if (!_receivingMessage)
    {
        _receivingMessage = true;
        _receivedIsBinary = lws_frame_is_binary(wsi) != 0;
        _received.clear();
    }
    if (len > _maxMessageSize - std::min(_maxMessageSize, _received.size()))
    {
        log("WebSocket: a message from %s is longer than %zu bytes; closing", _address.host.c_str(),
            _maxMessageSize);
        std::vector<char>().swap(_received);
        _receivingMessage = false;
        lws_close_reason(wsi, LWS_CLOSE_STATUS_MESSAGE_TOO_LARGE, nullptr, 0);
        fail();
        return -1;
    }
    if (len > 0)
        _received.insert(_received.end(), in, in + len);
    if (lws_remaining_packet_payload(wsi) == 0 && lws_is_final_fragment(wsi))
    {
        _helper->sendMessageToMainThread(WsMessage::withCopy(WsMessage::RECEIVED, _received.data(),
                                                             _received.size(), _receivedIsBinary));
        _received.clear();
        _receivingMessage = false;
    }
    return 0;
}

void WebSocket::writeNextFragment(lws* wsi)
{
    std::lock_guard<std::mutex> lock(_helper->subThreadMutex());
    std::list<WsMessage>& queue = _helper->subThreadQueue();
    if (queue.empty())
        return;
    Data& data = *queue.front().obj;
    const size_t remaining = static_cast<size_t>(data.len - data.issued);
    const size_t size = std::min(remaining, kFragmentSize);
    std::vector<unsigned char> buffer(LWS_PRE + size);
    std::copy(data.bytes + data.issued, data.bytes + data.issued + size, buffer.begin() + LWS_PRE);
    int mode = LWS_WRITE_CONTINUATION;
    if (data.issued == 0)
        mode = data.isBinary ? LWS_WRITE_BINARY : LWS_WRITE_TEXT;
    if (size < remaining)
        mode |= LWS_WRITE_NO_FIN;
    const int written =
        lws_write(wsi, buffer.data() + LWS_PRE, size, static_cast<lws_write_protocol>(mode));
    if (written < static_cast<int>(size))
        log("WebSocket: writing to %s failed", _address.host.c_str());
    else if (size < remaining)
        data.issued += static_cast<ssize_t>(size);
    else
        queue.pop_front();
    if (!queue.empty())
        lws_callback_on_writable(wsi);
}

void WebSocket::handleMainThreadMessage(WsMessage& message)
{
    switch (message.what)
    {
    case WsMessage::OPENED:
        _delegate->onOpen(this);
        break;
    case WsMessage::RECEIVED:
        _delegate->onMessage(this, *message.obj);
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
