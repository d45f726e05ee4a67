#include "kite/extra/HTTPRequest.h"

#include "kite/events/Scheduler.h"
#include "kite/extra/ExtraScriptListeners.h"
#include "kite/extra/HTTPRequestDelegate.h"
#include "kite/platform/BoundedAppend.h"
#include "kite/platform/HttpFieldText.h"
#include "kite/runtime/Log.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace kite {
namespace extra {

namespace {

constexpr long kDefaultTimeoutSeconds = 10;

} // namespace

HTTPRequest* HTTPRequest::createWithUrl(HTTPRequestDelegate* delegate, const char* url, int method)
{
    auto* request = new (std::nothrow) HTTPRequest();
    if (request && request->init(delegate, 0, url, method))
    {
        request->autorelease();
        return request;
    }
    delete request;
    return nullptr;
}

HTTPRequest* HTTPRequest::createWithUrl(int listener, const char* url, int method)
{
    auto* request = new (std::nothrow) HTTPRequest();
    if (request && request->init(nullptr, listener, url, method))
    {
        request->autorelease();
        return request;
    }
    // The request owns the handler from here on, made or not.
    if (request)
        delete request;
    else if (ExtraScriptListeners* listeners = ExtraScriptListeners::installed();
             listeners && listener)
        listeners->remove(listener);
    return nullptr;
}

bool HTTPRequest::init(HTTPRequestDelegate* delegate, int listener, const char* url, int method)
{
    _delegate = delegate;
    _listener = listener;
    _transfer = std::make_unique<network::CurlTransfer>();
    if (!_transfer->valid())
    {
        log("HTTPRequest: libcurl could not make a transfer");
        return false;
    }
    setRequestUrl(url);
    _options.userAgent = "libcurl";
    _options.ownCookies = true;
    _options.maxBodyBytes = network::kDefaultMaxResponseBytes;
    setTimeout(kDefaultTimeoutSeconds);
    if (method == kKTHTTPRequestMethodPOST)
    {
        // A POST without data sends an empty body.
        _options.method = "POST";
        _options.hasBody = true;
    }
    return true;
}

HTTPRequest::~HTTPRequest()
{
    _state = kKTHTTPRequestStateCleared;
    if (_scheduler)
        _scheduler->release();
    if (_listener)
    {
        if (ExtraScriptListeners* listeners = ExtraScriptListeners::installed())
            listeners->remove(_listener);
    }
}

void HTTPRequest::setRequestUrl(const char* url)
{
    if (_transferState != kTransferIdle)
        return;
    _url = url ? url : "";
    _options.url = _url;
}

void HTTPRequest::addRequestHeader(const char* header)
{
    // What the worker reads stays as it was once the transfer started.
    if (header == nullptr || !editable())
        return;
    if (!network::HttpFieldText::isHeaderLine(header))
    {
        log("HTTPRequest: a header line for %s holds a line break, a zero byte or no field name; "
            "refused",
            _url.c_str());
        return;
    }
    _options.headerLines.emplace_back(header);
}

void HTTPRequest::addPOSTValue(const char* key, const char* value)
{
    if (key && editable())
        _postFields[key] = value ? value : "";
}

void HTTPRequest::setPOSTData(const char* data, size_t length)
{
    if (!editable())
        return;
    _postFields.clear();
    if (length == 0 && data)
        length = std::strlen(data);
    if (length == 0)
        return;
    _options.method = "POST";
    _options.hasBody = true;
    _options.body.assign(data, length);
}

void HTTPRequest::addFormFile(const char* name, const char* filePath, const char* contentType)
{
    if (name == nullptr || filePath == nullptr || !editable())
        return;
    _options.form.push_back(
        {name, "", filePath, contentType ? contentType : "application/octet-stream"});
}

void HTTPRequest::addFormContents(const char* name, const char* value)
{
    if (name == nullptr || !editable())
        return;
    _options.form.push_back({name, value ? value : "", "", ""});
}

void HTTPRequest::setCookieString(const char* cookie)
{
    if (!editable())
        return;
    const std::string text = cookie ? cookie : "";
    if (!network::HttpFieldText::isValue(text))
    {
        log("HTTPRequest: the cookie for %s holds a line break or a zero byte; refused",
            _url.c_str());
        return;
    }
    _options.cookie = text;
}

std::string HTTPRequest::getCookieString() const
{
    return responseReadable() ? _responseCookies : std::string();
}

void HTTPRequest::setAcceptEncoding(int acceptEncoding)
{
    if (!editable())
        return;
    _options.acceptEncoding = acceptEncoding == kKTHTTPRequestAcceptEncodingGzip      ? "gzip"
                              : acceptEncoding == kKTHTTPRequestAcceptEncodingDeflate ? "deflate"
                                                                                      : "identity";
}

void HTTPRequest::setTimeout(int seconds)
{
    if (!editable())
        return;
    _options.connectTimeoutSeconds = seconds;
    _options.totalTimeoutSeconds = seconds;
}

void HTTPRequest::setMaxResponseSize(double bytes)
{
    if (editable())
        _options.maxBodyBytes = bytes > 0 ? static_cast<unsigned long long>(bytes) : 0;
}

bool HTTPRequest::start(Scheduler* scheduler)
{
    if (_state != kKTHTTPRequestStateIdle || !editable() || scheduler == nullptr)
    {
        log("HTTPRequest: %s is not an idle request; it starts once", _url.c_str());
        return false;
    }
    _state = kKTHTTPRequestStateInProgress;
    _transferState = kTransferBusy;
    // The worker's end and the poll's report both come before this hold is let go.
    retain();
    _scheduler = scheduler;
    _scheduler->retain();
    if (!WorkerThreads::start("the request to " + _url, _scheduler, [this] { runTransfer(); }))
    {
        _state = kKTHTTPRequestStateFailed;
        _transferState = kTransferClosed;
        _errorMessage = "no thread could be started";
        release();
        return false;
    }
    _scheduler->scheduleUpdate(this, 0, false);
    return true;
}

std::string HTTPRequest::formBody() const
{
    // Key order, each URL-encoded, each ending with "&".
    std::string body;
    for (const auto& [key, value] : _postFields)
    {
        body.append(network::CurlTransfer::escape(key)).append("=");
        body.append(network::CurlTransfer::escape(value)).append("&");
    }
    return body;
}

void HTTPRequest::runTransfer()
{
    network::TransferOutcome outcome;
    bool prepared = false;
    _bodyLimit = _options.maxBodyBytes;
    try
    {
        // Form fields win over data set before them.
        if (!_postFields.empty())
        {
            _options.method = "POST";
            _options.hasBody = true;
            _options.body = formBody();
        }
        prepared = _transfer->prepare(std::move(_options), *this);
    }
    catch (const std::bad_alloc&)
    {
        log("HTTPRequest: the form of %s does not fit in memory", _url.c_str());
    }
    try
    {
        if (prepared)
        {
            outcome = _transfer->perform();
            _responseCode = _transfer->responseCode();
            for (const std::string& cookie : _transfer->cookieLines())
                _responseCookies.append(cookie).append("\n");
        }
        else
        {
            outcome.code = -1;
            outcome.message = "the request was refused";
        }
    }
    catch (const std::bad_alloc&)
    {
        log("HTTPRequest: the request to %s ran out of memory", _url.c_str());
        outcome = {};
        outcome.code = -1;
        outcome.message = "out of memory";
        outcome.outOfMemory = true;
    }
    _transfer.reset();

    _errorCode = outcome.code;
    _errorMessage = outcome.ok() ? "" : outcome.tooLarge ? outcome.explanation() : outcome.message;
    // The outcome shows on the main thread together with the response it announces. Kept alive by
    // this thread's registration until it has ended.
    const int finalState = outcome.ok() ? kKTHTTPRequestStateCompleted : kKTHTTPRequestStateFailed;
    _scheduler->performFunctionInMainThread([this, finalState] { onTransferClosed(finalState); });
}

bool HTTPRequest::onBody(const char* bytes, size_t size)
{
    network::appendWithinLimit(_responseData, bytes, size, _bodyLimit);
    return true;
}

bool HTTPRequest::onHeaderLine(const char* line, size_t size)
{
    _responseHeaders.emplace_back(line, size);
    return true;
}

bool HTTPRequest::onProgress(long long downloadTotal, long long downloaded, long long uploadTotal,
                             long long uploaded)
{
    _dltotal = downloadTotal;
    _dlnow = downloaded;
    _ultotal = uploadTotal;
    _ulnow = uploaded;
    // A cancelled request's transfer aborts.
    return _state != kKTHTTPRequestStateCancelled;
}

void HTTPRequest::cancel()
{
    _delegate = nullptr;
    int expected = kKTHTTPRequestStateIdle;
    if (!_state.compare_exchange_strong(expected, kKTHTTPRequestStateCancelled))
    {
        expected = kKTHTTPRequestStateInProgress;
        if (_state.compare_exchange_strong(expected, kKTHTTPRequestStateCancelled))
            network::CurlTransfer::wakeAll();
    }
}

void HTTPRequest::update(float)
{
    const int state = _state;
    if (state == kKTHTTPRequestStateInProgress)
    {
        tellListener("progress", true);
        return;
    }
    // Done or failed, the response is the main thread's to read; a cancel is reported at once.
    _scheduler->unscheduleAllForTarget(this);
    _outcomeReported = true;
    if (_delegate)
    {
        if (state == kKTHTTPRequestStateCompleted)
            _delegate->requestFinished(this);
        else
            _delegate->requestFailed(this);
    }
    const char* name = state == kKTHTTPRequestStateCompleted   ? "completed"
                       : state == kKTHTTPRequestStateCancelled ? "cancelled"
                       : state == kKTHTTPRequestStateFailed    ? "failed"
                                                               : "unknown";
    tellListener(name, false);
    if (_transferState == kTransferClosed)
        releaseTransferHold();
}

void HTTPRequest::onTransferClosed(int finalState)
{
    _transferState = kTransferClosed;
    // A cancel stands: the aborted transfer's failure must not overwrite it.
    int running = kKTHTTPRequestStateInProgress;
    _state.compare_exchange_strong(running, finalState);
    if (_outcomeReported)
        return releaseTransferHold();
    // The game is ending: no frame will report the outcome, and the request is let go unheard.
    if (WorkerThreads::stopRequested())
    {
        _scheduler->unscheduleAllForTarget(this);
        _outcomeReported = true;
        releaseTransferHold();
    }
}

void HTTPRequest::releaseTransferHold()
{
    // Balances start; this may free the request.
    release();
}

void HTTPRequest::tellListener(const char* name, bool withProgress)
{
    ExtraScriptListeners* listeners = ExtraScriptListeners::installed();
    if (_listener == 0 || listeners == nullptr)
        return;
    ValueMap fields;
    fields["name"] = Value(name);
    if (withProgress)
    {
        // Lua numbers: a count past 2^31 reads as itself.
        fields["total"] = Value(static_cast<double>(_dltotal.load()));
        fields["dltotal"] = Value(static_cast<double>(_dlnow.load()));
    }
    listeners->call(_listener, fields, "request", this, "HTTPRequest");
}

int HTTPRequest::getResponseStatusCode() const
{
    return responseReadable() ? static_cast<int>(_responseCode) : 0;
}

std::string HTTPRequest::getResponseHeadersString() const
{
    std::string joined;
    if (responseReadable())
    {
        for (const std::string& line : _responseHeaders)
            joined += line;
    }
    return joined;
}

std::string HTTPRequest::getResponseString() const
{
    return responseReadable() ? std::string(_responseData.c_str()) : std::string();
}

const std::string& HTTPRequest::getResponseData() const
{
    static const std::string kNothing;
    return responseReadable() ? _responseData : kNothing;
}

int HTTPRequest::getResponseDataLength() const
{
    return static_cast<int>(getResponseData().size());
}

int HTTPRequest::saveResponseData(const char* filename) const
{
    if (!responseReadable())
    {
        log("HTTPRequest: %s has no response to save yet", _url.c_str());
        return 0;
    }
    const std::string& data = _responseData;
    std::FILE* file = filename ? std::fopen(filename, "wb") : nullptr;
    if (file == nullptr)
    {
        log("HTTPRequest: cannot open %s to save the response", filename ? filename : "(null)");
        return 0;
    }
    const bool written =
        data.empty() || std::fwrite(data.data(), 1, data.size(), file) == data.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed)
    {
        log("HTTPRequest: could not write the response to %s", filename);
        return 0;
    }
    return static_cast<int>(data.size());
}

int HTTPRequest::getErrorCode() const
{
    return responseReadable() ? _errorCode : 0;
}

std::string HTTPRequest::getErrorMessage() const
{
    return responseReadable() ? _errorMessage : std::string();
}

} // namespace extra
} // namespace kite
