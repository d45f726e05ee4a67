#pragma once

#include "kite/network/HttpResponseError.h"
#include "kite/network/HttpResponseHeaders.h"
#include "kite/platform/CurlAdapter.h"

#include <atomic>
#include <optional>
#include <string>
#include <vector>

namespace kite::network {

// What a transfer sends: the URL, the method ("" for GET), the header lines as the transfer takes
// them, the body when there is one, the idle timeout and the most body bytes taken.
struct UrlRequest
{
    std::string url;
    std::string method;
    std::vector<std::string> headerLines;
    bool hasBody = false;
    std::string body;
    int timeoutSeconds = 30;
    unsigned long long maxResponseBytes = 0;
};

// One HTTP transfer, run to its end on the calling thread, collecting the final response's status,
// header fields and body. The server is always verified: against the pinned certificate when one
// is given, otherwise against the system's authorities. A body past the request's limit, or one
// that does not fit in memory, fails the transfer.
class HttpAsynConnection : public TransferListener
{
public:
    // For log lines only, which leave out a password and a query.
    void setSrcURL(const std::string& url);
    // The pinned certificate as PEM; empty for the system's authorities.
    void setPinnedPem(const std::string& pem) { _pinnedPem = pem; }
    // Set from another thread to stop the transfer; it then fails.
    void setAbortFlag(const std::atomic<bool>* abort) { _abort = abort; }

    // Runs the transfer; `isFinished` is true afterwards, and `getConnError` is empty unless it
    // failed.
    void startRequest(const UrlRequest& request);

    bool isFinished() const { return _finish; }
    const std::string& getConnError() const { return _connError; }
    // Set while the last response received has a status outside 2xx: domain "KTBackendDomain",
    // the status as code, "Bad HTTP Response Code". The transfer itself may still succeed.
    const std::optional<HttpResponseError>& getResponseError() const { return _responseError; }
    long getResponseCode() const { return _headers.getStatusCode(); }
    const HttpResponseHeaders& getResponseHeaders() const { return _headers; }
    std::vector<char>& getResponseData() { return _responseData; }

    bool onHeaderLine(const char* line, size_t size) override;
    bool onBody(const char* bytes, size_t size) override;

    // The most room a body gets before its bytes arrive, whatever length the server announces.
    static constexpr long long kMaxReservedBody = 256LL << 20;
    // The most header bytes a transfer takes, redirects included.
    static constexpr size_t kMaxHeaderBytes = 1 << 20;

private:
    std::string _srcURL;
    std::string _pinnedPem;
    const std::atomic<bool>* _abort = nullptr;
    HttpResponseHeaders _headers;
    size_t _headerBytes = 0;
    std::vector<char> _responseData;
    unsigned long long _maxResponseBytes = 0;
    std::string _connError;
    std::optional<HttpResponseError> _responseError;
    bool _finish = false;
    // The running transfer, for the body's announced length.
    CurlTransfer* _transfer = nullptr;
};

} // namespace kite::network
