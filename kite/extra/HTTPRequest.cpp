#include "kite/extra/HTTPRequest.h"

#include "kite/extra/ExtraScriptListeners.h"
#include "kite/extra/HTTPRequestDelegate.h"
#include "kite/platform/CurlTransferSettings.h"
#include "kite/runtime/Log.h"
#include "kite/events/Scheduler.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <thread>

namespace kite {
namespace extra {

namespace {

constexpr long kDefaultTimeoutSeconds = 10;
const char kCloseCheckKey[] = "HTTPRequest.closeCheck";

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
    network::CurlTransferSettings::initializeOnce();
    _curl = curl_easy_init();
    if (_curl == nullptr)
    {
        log("HTTPRequest: libcurl could not make a transfer");
        return false;
    }
    setRequestUrl(url);
    curl_easy_setopt(_curl, CURLOPT_USERAGENT, "libcurl");
    setTimeout(kDefaultTimeoutSeconds);
    if (method == kKTHTTPRequestMethodPOST)
    {
        // A POST without data sends an empty body.
        curl_easy_setopt(_curl, CURLOPT_POST, 1L);
        curl_easy_setopt(_curl, CURLOPT_POSTFIELDSIZE, 0L);
        curl_easy_setopt(_curl, CURLOPT_COPYPOSTFIELDS, "");
    }
    return true;
}

HTTPRequest::~HTTPRequest()
{
    _state = kKTHTTPRequestStateCleared;
    // Set only while the transfer never started: the worker releases what it used.
    if (_curl)
        curl_easy_cleanup(_curl);
    if (_form)
        curl_mime_free(_form);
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
    _url = url ? url : "";
    if (_transferState != kTransferIdle || _curl == nullptr)
        return;
    curl_easy_setopt(_curl, CURLOPT_URL, _url.c_str());
    // Verification on, http and https only, redirects kept to them; they depend on the scheme.
    network::CurlTransferSettings::applySafeDefaults(_curl, _url);
}

void HTTPRequest::addRequestHeader(const char* header)
{
    // What the worker reads stays as it was once the transfer started.
    if (header && _transferState == kTransferIdle)
        _headers.emplace_back(header);
}

void HTTPRequest::addPOSTValue(const char* key, const char* value)
{
    if (key && _transferState == kTransferIdle)
        _postFields[key] = value ? value : "";
}

void HTTPRequest::setPOSTData(const char* data, size_t length)
{
    if (_transferState != kTransferIdle)
        return;
    _postFields.clear();
    if (length == 0 && data)
        length = std::strlen(data);
    if (length == 0 || _transferState != kTransferIdle || _curl == nullptr)
        return;
    _postData.assign(data, length);
    curl_easy_setopt(_curl, CURLOPT_POST, 1L);
    curl_easy_setopt(_curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_postData.size()));
    curl_easy_setopt(_curl, CURLOPT_POSTFIELDS, _postData.data());
}

void HTTPRequest::addFormFile(const char* name, const char* filePath, const char* contentType)
{
    if (name == nullptr || filePath == nullptr || _transferState != kTransferIdle
        || _curl == nullptr)
        return;
    if (_form == nullptr)
        _form = curl_mime_init(_curl);
    curl_mimepart* part = curl_mime_addpart(_form);
    curl_mime_name(part, name);
    curl_mime_filedata(part, filePath);
    curl_mime_type(part, contentType ? contentType : "application/octet-stream");
}

void HTTPRequest::addFormContents(const char* name, const char* value)
{
    if (name == nullptr || _transferState != kTransferIdle || _curl == nullptr)
        return;
    if (_form == nullptr)
        _form = curl_mime_init(_curl);
    curl_mimepart* part = curl_mime_addpart(_form);
    curl_mime_name(part, name);
    curl_mime_data(part, value ? value : "", CURL_ZERO_TERMINATED);
}

void HTTPRequest::setCookieString(const char* cookie)
{
    if (_transferState == kTransferIdle && _curl)
        curl_easy_setopt(_curl, CURLOPT_COOKIE, cookie ? cookie : "");
}

std::string HTTPRequest::getCookieString() const
{
    return responseReadable() ? _responseCookies : std::string();
}

void HTTPRequest::setAcceptEncoding(int acceptEncoding)
{
    if (_transferState != kTransferIdle || _curl == nullptr)
        return;
    const char* encoding = acceptEncoding == kKTHTTPRequestAcceptEncodingGzip      ? "gzip"
                           : acceptEncoding == kKTHTTPRequestAcceptEncodingDeflate ? "deflate"
                                                                                   : "identity";
    curl_easy_setopt(_curl, CURLOPT_ACCEPT_ENCODING, encoding);
}

void HTTPRequest::setTimeout(int seconds)
{
    if (_transferState != kTransferIdle || _curl == nullptr)
        return;
    curl_easy_setopt(_curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(seconds));
    curl_easy_setopt(_curl, CURLOPT_TIMEOUT, static_cast<long>(seconds));
}

bool HTTPRequest::start(Scheduler* scheduler)
{
    if (_state != kKTHTTPRequestStateIdle || _transferState != kTransferIdle || _curl == nullptr
        || scheduler == nullptr)
    {
        log("HTTPRequest: %s is not an idle request; it starts once", _url.c_str());
        return false;
    }
    _state = kKTHTTPRequestStateInProgress;
    _transferState = kTransferBusy;
    // The worker and the poll hold the request until the outcome is reported.
    retain();
    _scheduler = scheduler;
    _scheduler->retain();

    curl_easy_setopt(_curl, CURLOPT_HTTP_CONTENT_DECODING, 1L);
    curl_easy_setopt(_curl, CURLOPT_WRITEFUNCTION, &HTTPRequest::writeData);
    curl_easy_setopt(_curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(_curl, CURLOPT_HEADERFUNCTION, &HTTPRequest::writeHeader);
    curl_easy_setopt(_curl, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(_curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(_curl, CURLOPT_XFERINFOFUNCTION, &HTTPRequest::progress);
    curl_easy_setopt(_curl, CURLOPT_XFERINFODATA, this);
    // Cookies live in memory, for this transfer only.
    curl_easy_setopt(_curl, CURLOPT_COOKIEFILE, "");

    std::thread([this] { runTransfer(); }).detach();
    _scheduler->scheduleUpdate(this, 0, false);
    return true;
}

void HTTPRequest::runTransfer()
{
    std::string fieldsBody;
    if (!_postFields.empty())
    {
        for (const auto& [key, value] : _postFields)
        {
            char* escapedKey = curl_easy_escape(_curl, key.data(), static_cast<int>(key.size()));
            char* escapedValue =
                curl_easy_escape(_curl, value.data(), static_cast<int>(value.size()));
            fieldsBody.append(escapedKey ? escapedKey : "").append("=");
            fieldsBody.append(escapedValue ? escapedValue : "").append("&");
            curl_free(escapedKey);
            curl_free(escapedValue);
        }
        curl_easy_setopt(_curl, CURLOPT_POST, 1L);
        curl_easy_setopt(_curl, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(fieldsBody.size()));
        curl_easy_setopt(_curl, CURLOPT_COPYPOSTFIELDS, fieldsBody.c_str());
    }
    curl_slist* headers = nullptr;
    for (const std::string& header : _headers)
        headers = curl_slist_append(headers, header.c_str());
    if (headers)
        curl_easy_setopt(_curl, CURLOPT_HTTPHEADER, headers);
    if (_form)
        curl_easy_setopt(_curl, CURLOPT_MIMEPOST, _form);

    const CURLcode result = curl_easy_perform(_curl);

    curl_easy_getinfo(_curl, CURLINFO_RESPONSE_CODE, &_responseCode);
    curl_slist* cookies = nullptr;
    if (curl_easy_getinfo(_curl, CURLINFO_COOKIELIST, &cookies) == CURLE_OK)
    {
        for (curl_slist* cookie = cookies; cookie; cookie = cookie->next)
            _responseCookies.append(cookie->data).append("\n");
        curl_slist_free_all(cookies);
    }
    curl_easy_cleanup(_curl);
    _curl = nullptr;
    if (_form)
        curl_mime_free(_form);
    _form = nullptr;
    curl_slist_free_all(headers);

    _errorCode = result;
    _errorMessage = result == CURLE_OK ? "" : curl_easy_strerror(result);
    // A cancel stands: the aborted transfer's failure must not overwrite it.
    int running = kKTHTTPRequestStateInProgress;
    _state.compare_exchange_strong(running, result == CURLE_OK ? kKTHTTPRequestStateCompleted
                                                               : kKTHTTPRequestStateFailed);
    // Last: from here on the main thread owns every field and may free the request.
    _transferState = kTransferClosed;
}

size_t HTTPRequest::writeData(char* data, size_t size, size_t count, void* request)
{
    static_cast<HTTPRequest*>(request)->_responseData.append(data, size * count);
    return size * count;
}

size_t HTTPRequest::writeHeader(char* data, size_t size, size_t count, void* request)
{
    static_cast<HTTPRequest*>(request)->_responseHeaders.emplace_back(data, size * count);
    return size * count;
}

int HTTPRequest::progress(void* request, curl_off_t downloadTotal, curl_off_t downloaded,
                          curl_off_t uploadTotal, curl_off_t uploaded)
{
    auto* self = static_cast<HTTPRequest*>(request);
    self->_dltotal = static_cast<double>(downloadTotal);
    self->_dlnow = static_cast<double>(downloaded);
    self->_ultotal = static_cast<double>(uploadTotal);
    self->_ulnow = static_cast<double>(uploaded);
    // Non-zero aborts the transfer.
    return self->_state == kKTHTTPRequestStateCancelled ? 1 : 0;
}

void HTTPRequest::cancel()
{
    _delegate = nullptr;
    int expected = kKTHTTPRequestStateIdle;
    if (!_state.compare_exchange_strong(expected, kKTHTTPRequestStateCancelled))
    {
        expected = kKTHTTPRequestStateInProgress;
        _state.compare_exchange_strong(expected, kKTHTTPRequestStateCancelled);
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
    // The worker records its outcome just before it closes the transfer: the outcome is reported
    // once the response is the main thread's to read.
    if (state != kKTHTTPRequestStateCancelled && _transferState == kTransferBusy)
        return;
    _scheduler->unscheduleAllForTarget(this);
    if (_transferState != kTransferIdle)
        _scheduler->schedule([this](float) { waitForWorkerThenRelease(); }, this, 0, false,
                             kCloseCheckKey);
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
}

void HTTPRequest::waitForWorkerThenRelease()
{
    if (_transferState == kTransferBusy)
        return;
    _scheduler->unscheduleAllForTarget(this);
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
        fields["total"] = Value(static_cast<int>(_dltotal.load()));
        fields["dltotal"] = Value(static_cast<int>(_dlnow.load()));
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
