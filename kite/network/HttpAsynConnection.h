#pragma once

#include "kite/network/HttpResponseHeaders.h"

#include <atomic>
#include <string>
#include <vector>

namespace kite::network {

// What a transfer sends: the URL, the method ("" for libcurl's default, GET), the header lines
// as libcurl takes them, the body when there is one, and the idle timeout.
struct UrlRequest
{
    std::string url;
    std::string method;
    std::vector<std::string> headerLines;
    bool hasBody = false;
    std::vector<char> body;
    int timeoutSeconds = 30;
};

// One HTTP transfer, run to its end on the calling thread as a libcurl easy transfer, collecting
// the final response's status, header fields and body. The server is always verified: against the
// pinned certificate when one is given, otherwise against the system's authorities.
class HttpAsynConnection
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
    long getResponseCode() const { return _headers.getStatusCode(); }
    const HttpResponseHeaders& getResponseHeaders() const { return _headers; }
    std::vector<char>& getResponseData() { return _responseData; }

private:
    static size_t onHeader(char* data, size_t size, size_t count, void* self);
    static size_t onData(char* data, size_t size, size_t count, void* self);
    static int onProgress(void* self, long long, long long, long long, long long);

    // The most room a body gets before its bytes arrive, whatever length the server announces.
    static constexpr long long kMaxReservedBody = 256LL << 20;

    std::string _srcURL;
    std::string _pinnedPem;
    const std::atomic<bool>* _abort = nullptr;
    HttpResponseHeaders _headers;
    std::vector<char> _responseData;
    std::string _connError;
    bool _finish = false;
    bool _bodyTooLarge = false;
    // The running transfer, for the body's announced length.
    void* _easy = nullptr;
};

} // namespace kite::network
