#include "kite/network/HttpAsynConnection.h"

#include "kite/network/CookieShare.h"
#include "kite/platform/CurlTransferSettings.h"
#include "kite/runtime/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <new>

namespace kite::network {

namespace {

struct ListDeleter
{
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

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

size_t HttpAsynConnection::onHeader(char* data, size_t size, size_t count, void* self)
{
    auto* connection = static_cast<HttpAsynConnection*>(self);
    // A new response (after a redirect or an interim "100 Continue") drops the earlier body.
    if (connection->_headers.addLine(data, size * count))
        connection->_responseData.clear();
    return size * count;
}

size_t HttpAsynConnection::onData(char* data, size_t size, size_t count, void* self)
{
    auto* connection = static_cast<HttpAsynConnection*>(self);
    std::vector<char>& body = connection->_responseData;
    try
    {
        // The announced length is room made once, not a promise: it is capped, and the body
        // grows past it as it comes.
        curl_off_t announced = -1;
        if (body.empty()
            && curl_easy_getinfo(connection->_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced)
                   == CURLE_OK
            && announced > 0)
            body.reserve(static_cast<size_t>(std::min<curl_off_t>(announced, kMaxReservedBody)));
        body.insert(body.end(), data, data + size * count);
    }
    catch (const std::bad_alloc&)
    {
        connection->_bodyTooLarge = true;
        return 0;
    }
    return size * count;
}

int HttpAsynConnection::onProgress(void* self, long long, long long, long long, long long)
{
    const auto* connection = static_cast<HttpAsynConnection*>(self);
    return connection->_abort != nullptr && connection->_abort->load() ? 1 : 0;
}

void HttpAsynConnection::setSrcURL(const std::string& url)
{
    _srcURL = loggableUrl(url);
}

void HttpAsynConnection::startRequest(const UrlRequest& request)
{
    _finish = false;
    _connError.clear();
    _responseData.clear();
    _headers = HttpResponseHeaders();
    _bodyTooLarge = false;
    CurlTransferSettings::initializeOnce();
    CurlEasyHandle easy(curl_easy_init());
    if (!easy)
    {
        _connError = "cannot start a transfer";
        _finish = true;
        return;
    }
    CURL* handle = easy.get();
    _easy = handle;
    CurlTransferSettings::applySafeDefaults(handle, request.url);
    CurlTransferSettings::applyAuthority(handle, _pinnedPem);
    CookieShare::attach(handle);
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    // Connecting, and any stretch without a byte, may take at most the timeout.
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, static_cast<long>(request.timeoutSeconds));
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, static_cast<long>(request.timeoutSeconds));

    if (request.method == "POST")
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
    else if (!request.method.empty() && request.method != "GET")
        curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (request.hasBody)
    {
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.data());
    }
    else if (request.method == "POST" || request.method == "PUT")
    {
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE, 0L);
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, "");
    }

    std::unique_ptr<curl_slist, ListDeleter> headerList;
    for (const std::string& line : request.headerLines)
        headerList.reset(curl_slist_append(headerList.release(), line.c_str()));
    // libcurl would ask for "100 Continue" before a large body; the request goes as one.
    headerList.reset(curl_slist_append(headerList.release(), "Expect:"));
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headerList.get());

    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, this);
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);

    log("Starting to load %s", _srcURL.c_str());
    const CURLcode result = curl_easy_perform(handle);
    if (result != CURLE_OK)
    {
        _connError = _bodyTooLarge          ? "the response body does not fit in memory"
                     : errorText[0] != '\0' ? errorText
                                            : curl_easy_strerror(result);
        log("HttpAsynConnection: the request to %s failed: %s", _srcURL.c_str(),
            _connError.c_str());
    }
    else
    {
        log("Received response from request to url %s", _srcURL.c_str());
    }
    _easy = nullptr;
    _finish = true;
}

} // namespace kite::network
