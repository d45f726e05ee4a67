#include "kite/network/HttpAsynConnection.h"

#include "kite/platform/BoundedAppend.h"
#include "kite/runtime/Log.h"

#include <algorithm>

namespace kite::network {

namespace {

// The URL as log lines show it: without a user and password or a query, which may carry secrets.
std::string loggableUrl(const std::string& url)
{
    std::string shown = url.substr(0, url.find_first_of("?#"));
    const size_t hostStart = shown.find("://");
    const size_t at = shown.find('@', hostStart == std::string::npos ? 0 : hostStart);
    if (hostStart != std::string::npos && at != std::string::npos
        && at < shown.find('/', hostStart + 3))
        shown.erase(hostStart + 3, at - hostStart - 2);
    return shown;
}

} // namespace

bool HttpAsynConnection::onHeaderLine(const char* line, size_t size)
{
    _headerBytes += size;
    if (_headerBytes > kMaxHeaderBytes)
        return false;
    // A new response (after a redirect or an interim "100 Continue") drops the earlier body, and
    // its own status alone says whether it is an error.
    if (_headers.addLine(line, size))
    {
        _responseData.clear();
        _responseError.reset();
        const long status = _headers.getStatusCode();
        if (status < 200 || status >= 300)
            _responseError = HttpResponseError{"KTBackendDomain", status, "Bad HTTP Response Code"};
    }
    return true;
}

bool HttpAsynConnection::onBody(const char* bytes, size_t size)
{
    // The announced length is room made once, not a promise: it is capped, and the body grows
    // past it as it comes. A length past the limit makes no room: that body fails anyway.
    const long long announced = _responseData.empty() ? _transfer->announcedLength() : -1;
    if (announced > 0
        && (_maxResponseBytes == 0
            || static_cast<unsigned long long>(announced) <= _maxResponseBytes))
        _responseData.reserve(static_cast<size_t>(std::min(announced, kMaxReservedBody)));
    appendWithinLimit(_responseData, bytes, size, _maxResponseBytes);
    return true;
}

void HttpAsynConnection::setSrcURL(const std::string& url)
{
    _srcURL = loggableUrl(url);
}

void HttpAsynConnection::startRequest(const UrlRequest& request)
{
    _finish = false;
    _connError.clear();
    _responseError.reset();
    _responseData.clear();
    _headers = HttpResponseHeaders();
    _headerBytes = 0;
    _maxResponseBytes = request.maxResponseBytes;

    TransferOptions options;
    options.url = request.url;
    options.method = request.method;
    options.headerLines = request.headerLines;
    // The request goes as one, without asking for "100 Continue" before a large body.
    options.headerLines.push_back("Expect:");
    options.hasBody = request.hasBody;
    options.body = request.body;
    if (!request.hasBody && (request.method == "POST" || request.method == "PUT"))
        options.hasBody = true;
    options.sharedCookies = true;
    options.pinnedPem = _pinnedPem;
    // Connecting, and any stretch without a byte, may take at most the timeout.
    options.connectTimeoutSeconds = request.timeoutSeconds;
    options.stallSeconds = request.timeoutSeconds;
    options.maxBodyBytes = request.maxResponseBytes;
    options.abort = _abort;

    CurlTransfer transfer;
    _transfer = &transfer;
    if (!transfer.prepare(std::move(options), *this))
    {
        _connError = "the request was refused";
        _transfer = nullptr;
        _finish = true;
        return;
    }
    log("Starting to load %s", _srcURL.c_str());
    const TransferOutcome outcome = transfer.perform();
    if (!outcome.ok())
    {
        _connError = _headerBytes > kMaxHeaderBytes ? "the response's header is too large"
                                                    : outcome.explanation();
        log("HttpAsynConnection: the request to %s failed: %s", _srcURL.c_str(),
            _connError.c_str());
    }
    else
    {
        log("Received response from request to url %s", _srcURL.c_str());
    }
    _transfer = nullptr;
    _finish = true;
}

} // namespace kite::network
