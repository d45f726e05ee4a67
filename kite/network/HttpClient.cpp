#include "kite/network/HttpClient.h"

#include "kite/network/CookieShare.h"
#include "kite/network/HttpAsynConnection.h"
#include "kite/network/HttpCookie.h"
#include "kite/network/PinnedCertificate.h"
#include "kite/runtime/Log.h"
#include "kite/events/Scheduler.h"
#include "kite/platform/WorkerThreads.h"
#include "kite/scene/NodeServices.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace kite::network {

namespace {

HttpClient* instance = nullptr;

// A response that failed before any answer came, with the reason its callback hears.
void failResponse(HttpResponse& response, const std::string& why)
{
    response.setResponseCode(-1);
    response.setSucceed(false);
    response.setErrorBuffer(why);
}

const char* methodName(HttpRequest::Type type)
{
    switch (type)
    {
    case HttpRequest::Type::GET:
        return "GET";
    case HttpRequest::Type::POST:
        return "POST";
    case HttpRequest::Type::PUT:
        return "PUT";
    case HttpRequest::Type::DELETE:
        return "DELETE";
    default:
        return "";
    }
}

// "Name:value" as libcurl sends it: a string without a colon names the field and is its value;
// an empty value takes libcurl's "Name;" form, as "Name:" would remove the field.
std::string headerLine(const std::string& header)
{
    const size_t colon = header.find(':');
    const std::string name = colon == std::string::npos ? header : header.substr(0, colon);
    const std::string value = colon == std::string::npos ? header : header.substr(colon + 1);
    if (value.find_first_not_of(" \t") == std::string::npos)
        return name + ';';
    return name + ':' + value;
}

bool namesField(const std::string& line, const char* name)
{
    const size_t length = std::strlen(name);
    return line.size() > length && strncasecmp(line.c_str(), name, length) == 0
           && (line[length] == ':' || line[length] == ';');
}

} // namespace

// What one request thread and the main thread share. The main thread alone touches `delivered`
// and releases the objects; the thread only fills the response.
struct HttpClient::Transfer
{
    HttpRequest* request = nullptr;
    HttpResponse* response = nullptr;
    // Kept alive by the thread's registration until the thread has ended.
    Scheduler* scheduler = nullptr;
    // Taken on the main thread when the request was sent.
    int timeoutSeconds = 30;
    unsigned long long maxResponseBytes = 0;
    std::string pinnedPem;
    std::string trustError;
    std::shared_ptr<HttpCookie> cookieStore;
    std::shared_ptr<std::mutex> cookieStoreMutex;
    std::atomic<bool> abort{false};
    WorkerThreads::Handle thread;
    bool delivered = false;
};

HttpClient* HttpClient::getInstance()
{
    if (instance == nullptr)
        instance = new (std::nothrow) HttpClient();
    return instance;
}

void HttpClient::destroyInstance()
{
    delete instance;
}

HttpClient::~HttpClient()
{
    for (auto& transfer : _transfers)
        transfer->abort = true;
    CurlTransfer::wakeAll();
    for (auto& transfer : _transfers)
    {
        if (transfer->thread)
            transfer->thread->wait();
        finish(*transfer);
    }
    _transfers.clear();
    if (_cookieStore)
    {
        std::lock_guard<std::mutex> lock(*_cookieStoreMutex);
        _cookieStore->writeFile();
    }
    instance = nullptr;
}

void HttpClient::setCookieFile(const std::string& path)
{
    _cookieFileName = path;
    if (path.empty())
    {
        _cookieStore.reset();
        return;
    }
    auto store = std::make_shared<HttpCookie>(path);
    store->readFile();
    // The jar sends what matches each URL; it must hold every kept cookie before any transfer
    // copies its contents back into the store.
    CookieShare::add(store->getCookies());
    _cookieStore = std::move(store);
}

void HttpClient::setTrustedCertificate(const std::string& fileName)
{
    _trustedCertificate = fileName;
}

void HttpClient::sendImmediate(HttpRequest* request)
{
    if (request == nullptr)
        return;
    auto transfer = std::make_shared<Transfer>();
    request->retain();
    transfer->request = request;
    transfer->response = new HttpResponse(request);
    transfer->scheduler = NodeServices::get().scheduler;
    transfer->timeoutSeconds = _timeoutSeconds;
    transfer->maxResponseBytes = _maxResponseBytes;
    transfer->cookieStore = _cookieStore;
    transfer->cookieStoreMutex = _cookieStoreMutex;
    if (!_trustedCertificate.empty())
    {
        const std::string baseName =
            _trustedCertificate.substr(0, _trustedCertificate.find_last_of('.'));
        PinnedCertificate::load(baseName, &transfer->pinnedPem, &transfer->trustError);
    }
    transfer->thread = WorkerThreads::start(
        "an HTTP request", transfer->scheduler, [this, transfer] { networkThreadAlone(transfer); },
        {}, WorkerThreads::kNetworkStackBytes);
    if (!transfer->thread && WorkerThreads::stopRequested())
    {
        // Refused as the game ends: nothing is delivered.
        finish(*transfer);
        return;
    }
    if (!transfer->thread)
    {
        // The system has no thread left (the start logged why): the game hears of a failed
        // transfer at the next frame, as of any other.
        failResponse(*transfer->response, "no thread could be started");
        queueDelivery(transfer);
    }
    _transfers.push_back(transfer);
}

void HttpClient::networkThreadAlone(const std::shared_ptr<Transfer>& transfer)
{
    std::string errorBuffer;
    try
    {
        processTask(*transfer, errorBuffer);
    }
    catch (const std::bad_alloc&)
    {
        // The transfer let go of what it held on the way out: the failure can be told.
        log("HttpClient: the request to %s ran out of memory", transfer->request->getUrl());
        failResponse(*transfer->response, "out of memory");
    }
    queueDelivery(transfer);
}

void HttpClient::queueDelivery(const std::shared_ptr<Transfer>& transfer)
{
    // A client destroyed meanwhile has already stopped the transfer and dropped its callback.
    transfer->scheduler->performFunctionInMainThread([transfer] {
        if (!transfer->delivered && instance != nullptr)
            instance->deliver(transfer);
    });
}

void HttpClient::processTask(Transfer& transfer, std::string& errorBuffer)
{
    HttpRequest& request = *transfer.request;
    HttpResponse& response = *transfer.response;
    UrlRequest urlRequest;
    urlRequest.url = request.getUrl();
    urlRequest.method = methodName(request.getRequestType());
    urlRequest.timeoutSeconds = transfer.timeoutSeconds;
    urlRequest.maxResponseBytes = transfer.maxResponseBytes;
    const bool sendsBody = urlRequest.method == "POST" || urlRequest.method == "PUT";
    for (const std::string& header : request.getHeaders())
    {
        // A PUT's content type is always the form type.
        if (urlRequest.method != "PUT" || !namesField(headerLine(header), "Content-Type"))
            urlRequest.headerLines.push_back(headerLine(header));
    }
    if (urlRequest.method == "PUT")
        urlRequest.headerLines.push_back("Content-Type: application/x-www-form-urlencoded");
    if (sendsBody && request.getRequestDataSize() > 0)
    {
        urlRequest.hasBody = true;
        urlRequest.body.assign(request.getRequestData(),
                               request.getRequestData() + request.getRequestDataSize());
    }

    HttpAsynConnection connection;
    connection.setSrcURL(urlRequest.url);
    connection.setPinnedPem(transfer.pinnedPem);
    connection.setAbortFlag(&transfer.abort);
    if (transfer.trustError.empty())
        connection.startRequest(urlRequest);

    if (transfer.cookieStore)
    {
        // The jar now holds what this response set or removed; the store keeps the jar's state.
        std::vector<CookieInfo> cookies = CookieShare::cookies();
        std::lock_guard<std::mutex> lock(*transfer.cookieStoreMutex);
        transfer.cookieStore->setCookies(std::move(cookies));
    }

    errorBuffer = !transfer.trustError.empty() ? transfer.trustError : connection.getConnError();
    if (!errorBuffer.empty())
    {
        failResponse(response, errorBuffer);
        return;
    }
    response.setResponseCode(connection.getResponseCode());
    const std::string headerText = connection.getResponseHeaders().headerText();
    response.getResponseHeader()->assign(headerText.begin(), headerText.end());
    std::vector<char>& body = connection.getResponseData();
    response.getResponseData()->swap(body);
    response.setSucceed(true);
}

void HttpClient::deliver(const std::shared_ptr<Transfer>& transfer)
{
    _transfers.erase(std::remove(_transfers.begin(), _transfers.end(), transfer), _transfers.end());
    HttpRequest* request = transfer->request;
    HttpResponse* response = transfer->response;
    if (request->getCallback())
        request->getCallback()(this, response);
    else if (request->getTarget() != nullptr && request->getSelector() != nullptr)
        (request->getTarget()->*request->getSelector())(this, response);
    finish(*transfer);
}

void HttpClient::finish(Transfer& transfer)
{
    if (transfer.delivered)
        return;
    transfer.delivered = true;
    transfer.response->release();
    transfer.request->release();
}

} // namespace kite::network
