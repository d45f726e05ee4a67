#include "kite/network/LwsAdapter.h"

#include "kite/network/Utf8Checker.h"
#include "kite/runtime/FileReader.h"

#include <libwebsockets.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <new>

namespace kite::network {

namespace {

// The longest opening answer kept.
constexpr unsigned short kMaxAnswerBytes = 16 * 1024;
// Descriptors one connection's context needs: the socket and the wake pipe, with room to spare.
constexpr unsigned kDescriptorsPerContext = 16;

// The name of each context's one host, by which its TLS is set up.
constexpr const char* kHostName = "kite";

// The library's process-wide TLS set-up, made once, under the TLS contexts' lock. Every context
// made with the library's global TLS option does it again and renumbers the slot in which each TLS
// connection keeps its owner: a handshake under way on another thread then finds no owner, and its
// verification refuses the server. So one context with no host does it, and the connections'
// contexts never do.
bool setUpTlsLibrary()
{
    static bool done = false;
    if (done)
        return true;
    lws_context_creation_info info{};
    info.port = CONTEXT_PORT_NO_LISTEN;
    info.options = LWS_SERVER_OPTION_DO_SSL_GLOBAL_INIT | LWS_SERVER_OPTION_EXPLICIT_VHOSTS;
    info.fd_limit_per_thread = kDescriptorsPerContext;
    info.gid = -1;
    info.uid = -1;
    lws_context* context = lws_create_context(&info);
    done = context != nullptr;
    if (context != nullptr)
        lws_context_destroy(context);
    return done;
}

// The certificates and revocation lists in a PEM file's bytes, added to the context's store as
// loading the file by its path would add them; false when it holds none.
bool addAuthorities(SSL_CTX* context, const std::string& pem)
{
    if (pem.size() > size_t(INT_MAX))
        return false;
    std::unique_ptr<BIO, decltype(&BIO_free)> bytes(
        BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free);
    STACK_OF(X509_INFO)* entries =
        bytes ? PEM_X509_INFO_read_bio(bytes.get(), nullptr, nullptr, nullptr) : nullptr;
    if (!entries)
    {
        // Nothing of this failure may be mistaken later for a connection's own error.
        ERR_clear_error();
        return false;
    }
    X509_STORE* store = SSL_CTX_get_cert_store(context);
    int added = 0;
    for (int i = 0; i < sk_X509_INFO_num(entries); ++i)
    {
        const X509_INFO* entry = sk_X509_INFO_value(entries, i);
        added += entry->x509 && X509_STORE_add_cert(store, entry->x509) == 1;
        added += entry->crl && X509_STORE_add_crl(store, entry->crl) == 1;
    }
    sk_X509_INFO_pop_free(entries, X509_INFO_free);
    return added > 0;
}

// One TLS context per authority file, shared by every connection that trusts it: loading the
// system's authorities takes tens of milliseconds, once rather than for each connection. The
// library takes it as it is, and the TLS library lets any number of threads make connections of
// one context that nothing changes.
std::shared_ptr<SSL_CTX> tlsContextFor(const std::string& authorityFile, std::string* error)
{
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<SSL_CTX>> contexts;
    std::lock_guard<std::mutex> lock(mutex);
    if (!setUpTlsLibrary())
    {
        *error = "the library cannot set up TLS";
        return nullptr;
    }
    auto found = contexts.find(authorityFile);
    if (found != contexts.end())
        return found->second;
    // Read by the file reader and handed over as bytes: the TLS library never opens the path, so
    // a FIFO put there cannot hold it. A refusal names the path in the reader's line already.
    std::string pem;
    if (FileReader::readText(authorityFile, FileReader::kAssetLimit, "WebSocket", &pem)
        == FileReader::Kind::Refused)
    {
        *error = "the file of trusted authorities was refused";
        return nullptr;
    }
    std::shared_ptr<SSL_CTX> context(SSL_CTX_new(TLS_client_method()), SSL_CTX_free);
    if (!context || !addAuthorities(context.get(), pem))
    {
        *error = "the authorities in " + authorityFile + " cannot be read";
        return nullptr;
    }
    SSL_CTX_set_verify(context.get(), SSL_VERIFY_PEER, nullptr);
    SSL_CTX_set_min_proto_version(context.get(), TLS1_2_VERSION);
    contexts.emplace(authorityFile, context);
    return context;
}

// Has the context's host make its TLS connections of `tls`. The option asks for that here alone:
// the process-wide set-up was made once.
bool useTls(lws_context* context, SSL_CTX* tls)
{
    lws_context_creation_info info{};
    info.options = LWS_SERVER_OPTION_DO_SSL_GLOBAL_INIT;
    info.provided_client_ssl_ctx = tls;
    lws_vhost* host = lws_get_vhost_by_name(context, kHostName);
    return host != nullptr && lws_init_vhost_client_ssl(&info, host) == 0;
}

// The status of a close frame's payload, or why it has none the listener may take.
int closeStatus(const char* payload, size_t size)
{
    if (size == 0)
        return LwsAdapter::Listener::kNoStatus;
    if (size == 1)
        return LwsAdapter::Listener::kMalformedStatus;
    if (!Utf8Checker::isText(payload + 2, size - 2))
        return LwsAdapter::Listener::kReasonNotText;
    return static_cast<unsigned char>(payload[0]) << 8 | static_cast<unsigned char>(payload[1]);
}

void quietLibrary()
{
    static std::once_flag once;
    // Every refusal is the engine's one log line; the library's own would repeat it.
    std::call_once(once, [] { lws_set_log_level(0, nullptr); });
}

} // namespace

// The library's timer, and whose it is: the timer comes first, so the library's pointer to it is
// one to the whole.
struct LwsTimer
{
    lws_sorted_usec_list_t timer;
    LwsAdapter* adapter;
};

struct LwsCallback
{
    static int call(lws* connection, lws_callback_reasons reason, void* user, void* in, size_t len)
    {
        auto* adapter = static_cast<LwsAdapter*>(lws_context_user(lws_get_context(connection)));
        if (adapter == nullptr)
            return 0;
        // No exception may cross the library, which would be left half way through its work:
        // memory that cannot be had fails the connection instead.
        try
        {
            return adapter->handle(connection, reason, user, in, len);
        }
        catch (const std::bad_alloc&)
        {
            return failForMemory(*adapter);
        }
    }

    static int failForMemory(LwsAdapter& adapter)
    {
        try
        {
            if (adapter._listener != nullptr)
                adapter._listener->onConnectionError("out of memory");
        }
        catch (const std::bad_alloc&)
        {
            // Its owner may not hear of it; the connection ends all the same.
        }
        return -1;
    }

    static void timerPassed(lws_sorted_usec_list_t* timer)
    {
        reinterpret_cast<LwsTimer*>(timer)->adapter->timerPassed();
    }
};

// What the library keeps pointers to while the context lives.
struct LwsAdapter::Library
{
    LwsTimer timer{};
    std::vector<std::string> names;
    std::vector<lws_protocols> protocols;
    std::string protocolList;
    lws_retry_bo_t idlePolicy{};
    std::shared_ptr<SSL_CTX> tls;
    Request request;
    // The server's certificate must name this IPv6 address; empty when the library checks the
    // name itself.
    std::string ipv6Address;
};

LwsAdapter::LwsAdapter()
    : _frame(LWS_PRE + kFragmentBytes)
{
}

LwsAdapter::~LwsAdapter()
{
    destroy();
}

bool LwsAdapter::connect(const Request& request, Listener& listener, std::string* error)
{
    quietLibrary();
    _listener = &listener;
    auto library = std::make_unique<Library>();
    library->timer.adapter = this;
    library->request = request;
    const Request& kept = library->request;
    if (kept.secure)
    {
        library->tls = tlsContextFor(kept.authorityFile, error);
        if (!library->tls)
            return false;
    }
    library->names = kept.protocols;
    for (const std::string& name : library->names)
    {
        lws_protocols protocol{};
        protocol.name = name.c_str();
        protocol.callback = &LwsCallback::call;
        protocol.rx_buffer_size = kReadBytes;
        library->protocols.push_back(protocol);
        library->protocolList += (library->protocolList.empty() ? "" : ", ") + name;
    }
    library->protocols.push_back(lws_protocols{});
    library->idlePolicy.secs_since_valid_ping = static_cast<uint16_t>(kept.pingSeconds);
    library->idlePolicy.secs_since_valid_hangup = static_cast<uint16_t>(kept.hangUpSeconds);

    // No extension is offered: this library's permessage-deflate lets a server steer its writes
    // and loop its reads (a doubled offer, an uncompressed message once it is agreed), and an
    // answer naming an extension not offered is the library's to refuse.
    lws_context_creation_info info{};
    info.port = CONTEXT_PORT_NO_LISTEN;
    info.protocols = library->protocols.data();
    info.gid = -1;
    info.uid = -1;
    info.user = this;
    info.options =
        LWS_SERVER_OPTION_JUST_USE_RAW_ORIGIN | LWS_SERVER_OPTION_SKIP_SERVER_CANONICAL_NAME;
    info.vhost_name = kHostName;
    info.fd_limit_per_thread = kDescriptorsPerContext;
    info.pt_serv_buf_size = kReadBytes;
    info.max_http_header_data = kMaxAnswerBytes;
    info.timeout_secs = kept.openingSeconds;
    info.connect_timeout_secs = kept.openingSeconds;
    info.retry_and_idle_policy = &library->idlePolicy;
    if (!kept.proxy.empty())
        info.http_proxy_address = kept.proxy.c_str();
    {
        std::lock_guard<std::mutex> lock(_contextMutex);
        _context = lws_create_context(&info);
    }
    if (_context == nullptr)
    {
        *error = "the library cannot make a context";
        return false;
    }
    _library = library.release();
    if (kept.secure && !useTls(_context, _library->tls.get()))
    {
        *error = "the library cannot take the TLS context";
        return false;
    }

    lws_client_connect_info connection{};
    connection.context = _context;
    connection.address = kept.host.c_str();
    connection.port = kept.port;
    connection.ssl_connection = kept.secure ? LCCSCF_USE_SSL : 0;
    // The library checks the certificate against the Host field cut at its first colon, which
    // leaves "[" of an IPv6 address: that address is checked here instead.
    if (kept.secure && kept.host.find(':') != std::string::npos)
    {
        connection.ssl_connection |= LCCSCF_SKIP_SERVER_CERT_HOSTNAME_CHECK;
        _library->ipv6Address = kept.host;
    }
    connection.path = kept.path.c_str();
    connection.host = kept.hostField.c_str();
    connection.origin = kept.origin.c_str();
    connection.protocol = _library->protocolList.c_str();
    connection.ietf_version_or_minus_one = -1;
    connection.retry_and_idle_policy = &_library->idlePolicy;
    connection.pwsi = &_connection;
    // A failure to start is reported through the connection-error callback as well.
    if (lws_client_connect_via_info(&connection) == nullptr && _connection == nullptr)
    {
        *error = "the library refused the connection";
        return false;
    }
    return true;
}

void LwsAdapter::service()
{
    if (_context != nullptr)
        lws_service(_context, 0);
}

void LwsAdapter::destroy()
{
    // A TLS connection still open is told that it ends, as the end of a secure connection must be
    // (the server can tell it from one cut off); the library drops the socket without that. One
    // still in its handshake has nothing to end.
    SSL* tls =
        _connection != nullptr && lws_is_ssl(_connection) ? lws_get_ssl(_connection) : nullptr;
    if (tls != nullptr && SSL_is_init_finished(tls))
        SSL_shutdown(tls);
    // No wake() reaches the context once it is taken here.
    lws_context* context = nullptr;
    {
        std::lock_guard<std::mutex> lock(_contextMutex);
        std::swap(context, _context);
    }
    // The library's list of timers goes with the context.
    stopTimer();
    if (context != nullptr)
        lws_context_destroy(context);
    _connection = nullptr;
    _established = false;
    _closing = false;
    _closeStarted = false;
    delete _library;
    _library = nullptr;
}

void LwsAdapter::wake()
{
    std::lock_guard<std::mutex> lock(_contextMutex);
    if (_context != nullptr)
        lws_cancel_service(_context);
}

bool LwsAdapter::write(const char* bytes, size_t size, Frame kind, bool last)
{
    if (_connection == nullptr || size > kFragmentBytes)
        return false;
    int mode = kind == Frame::TEXT     ? LWS_WRITE_TEXT
               : kind == Frame::BINARY ? LWS_WRITE_BINARY
                                       : LWS_WRITE_CONTINUATION;
    if (!last)
        mode |= LWS_WRITE_NO_FIN;
    if (size > 0)
        std::memcpy(_frame.data() + LWS_PRE, bytes, size);
    return lws_write(_connection, _frame.data() + LWS_PRE, size,
                     static_cast<lws_write_protocol>(mode))
           >= static_cast<int>(size);
}

bool LwsAdapter::choked() const
{
    return _connection == nullptr || lws_send_pipe_choked(_connection) != 0;
}

void LwsAdapter::askToWrite()
{
    if (_connection != nullptr)
        lws_callback_on_writable(_connection);
}

void LwsAdapter::setReading(bool reading)
{
    if (_connection != nullptr)
        lws_rx_flow_control(_connection, reading ? 1 : 0);
}

void LwsAdapter::closeWith(int status)
{
    if (_connection == nullptr)
        return;
    lws_close_reason(_connection, static_cast<lws_close_status>(status), nullptr, 0);
    _closing = true;
    lws_callback_on_writable(_connection);
}

void LwsAdapter::setTimer(unsigned milliseconds)
{
    if (_context != nullptr && _library != nullptr)
        lws_sul_schedule(_context, 0, &_library->timer.timer, &LwsCallback::timerPassed,
                         static_cast<lws_usec_t>(milliseconds) * LWS_US_PER_MS);
}

void LwsAdapter::stopTimer()
{
    if (_library != nullptr)
        lws_sul_cancel(&_library->timer.timer);
}

int LwsAdapter::answer(bool keepOpen)
{
    // An answer of -1 has the library close the connection, with the status closeWith set.
    _closeStarted = _closeStarted || !keepOpen;
    return keepOpen ? 0 : -1;
}

void LwsAdapter::timerPassed()
{
    if (_listener != nullptr)
        _listener->onTimer();
    // The service call would otherwise wait on for the library's next timer.
    if (_context != nullptr)
        lws_cancel_service(_context);
}

size_t LwsAdapter::framePayloadToCome() const
{
    return _established && _connection != nullptr ? lws_remaining_packet_payload(_connection) : 0;
}

bool LwsAdapter::frameIsBinary() const
{
    return _established && _connection != nullptr && lws_frame_is_binary(_connection) != 0;
}

int LwsAdapter::handle(lws* connection, int reason, void* user, void* in, size_t len)
{
    if (_listener == nullptr)
        return 0;
    switch (reason)
    {
    case LWS_CALLBACK_CLIENT_CONNECTION_ERROR:
        _connection = nullptr;
        // The service call would otherwise wait on for the library's next timer (and a context
        // being destroyed has no wait left).
        if (_context != nullptr)
            lws_cancel_service(_context);
        _listener->onConnectionError(!_refusal.empty() ? _refusal
                                     : in != nullptr   ? std::string(static_cast<char*>(in))
                                                       : "the connection failed");
        return 0;
    case LWS_CALLBACK_OPENSSL_PERFORM_SERVER_CERT_VERIFICATION:
    {
        auto* store = static_cast<X509_STORE_CTX*>(user);
        // A certificate the library accepts must still name the IPv6 address; an answer of 1
        // refuses it. Otherwise the library's verdict stands, and only its reason is kept.
        const bool addressRefused = len != 0 && _library != nullptr
                                    && !_library->ipv6Address.empty()
                                    && X509_STORE_CTX_get_error_depth(store) == 0
                                    && X509_check_ip_asc(X509_STORE_CTX_get_current_cert(store),
                                                         _library->ipv6Address.c_str(), 0)
                                           != 1;
        if (addressRefused)
            X509_STORE_CTX_set_error(store, X509_V_ERR_IP_ADDRESS_MISMATCH);
        if ((len == 0 || addressRefused) && _refusal.empty())
            _refusal = std::string("the server is not trusted: ")
                       + X509_verify_cert_error_string(X509_STORE_CTX_get_error(store));
        return addressRefused ? 1 : 0;
    }
    case LWS_CALLBACK_CLIENT_FILTER_PRE_ESTABLISH:
        // The library compares the first Sec-WebSocket-Accept alone: a second one, right or wrong,
        // is no answer to this opening.
        if (lws_hdr_total_length(connection, WSI_TOKEN_ACCEPT)
            != lws_hdr_fragment_length(connection, WSI_TOKEN_ACCEPT, 0))
        {
            _refusal = "the answer names Sec-WebSocket-Accept twice";
            return 1;
        }
        return 0;
    case LWS_CALLBACK_CLIENT_ESTABLISHED:
        _established = true;
        _listener->onEstablished();
        return 0;
    case LWS_CALLBACK_CLIENT_RECEIVE:
    {
        const size_t rest = lws_remaining_packet_payload(connection);
        const bool ends = rest == 0 && lws_is_final_fragment(connection);
        // A refused piece ends the connection through the writeable callback, never by answering
        // -1 here: the library would keep the buffer it has just handed over counted as full, and
        // as it reads on for the answer to its close it would write what follows past its end.
        if (!_listener->onReceive(static_cast<const char*>(in), len,
                                  lws_frame_is_binary(connection) != 0, rest, ends)
            && !_closing)
            closeWith(LWS_CLOSE_STATUS_PROTOCOL_ERR);
        return 0;
    }
    case LWS_CALLBACK_CLIENT_WRITEABLE:
        // Once the library is closing, it writes its close frame itself; one closeWith set out of
        // a listener call goes now.
        if (_closeStarted)
            return 0;
        return answer(!_closing && _listener->onWriteable());
    case LWS_CALLBACK_WS_PEER_INITIATED_CLOSE:
    {
        return answer(_listener->onPeerClosing(closeStatus(static_cast<const char*>(in), len)));
    }
    case LWS_CALLBACK_CLIENT_CLOSED:
        _connection = nullptr;
        _established = false;
        if (_context != nullptr)
            lws_cancel_service(_context);
        _listener->onClosed();
        return 0;
    case LWS_CALLBACK_EVENT_WAIT_CANCELLED:
        _listener->onWoken();
        return 0;
    default:
        return 0;
    }
}

} // namespace kite::network
