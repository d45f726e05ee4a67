#pragma once

#include "kite/network/HttpRequest.h"
#include "kite/network/HttpResponse.h"
#include "kite/platform/CurlAdapter.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kite {
class Scheduler;
}

namespace kite::network {

class HttpCookie;

// Sends HTTP requests, each on a thread of its own, and hands every response to its request's
// callback on the main thread, once, whatever became of the transfer: a request the system gives
// no thread fails at the next frame (response code -1, "no thread could be started"). Only a
// request sent as the game ends gets no callback; it is let go. Every HTTPS server is verified;
// cookies servers set go back to them for the rest of the process, and, with a cookie file, across
// runs. Main thread only, but for the transfers it starts.
class HttpClient
{
public:
    static HttpClient* getInstance();
    // Stops the running transfers (their callbacks are dropped), waits for their threads, writes
    // the cookie file when there is one and ends the client.
    static void destroyInstance();

    // Starts the transfer and returns at once; a null request does nothing.
    void sendImmediate(HttpRequest* request);

    // Keeps cookies in that file from now on, loading it when it exists (an empty path turns
    // keeping off). The file is readable by its owner only.
    void setCookieFile(const std::string& path);
    const std::string& getCookieFilename() const { return _cookieFileName; }
    // Servers must then present a chain ending in "<name without extension>.der" from the game's
    // folders, and no other; empty for the system's authorities.
    void setTrustedCertificate(const std::string& fileName);
    const std::string& getTrustedCertificate() const { return _trustedCertificate; }
    // How long connecting, or any stretch without data, may last (30 s by default).
    void setTimeout(int seconds) { _timeoutSeconds = seconds; }
    int getTimeout() const { return _timeoutSeconds; }
    // The most bytes a response body may have, counted as it arrives; a longer one fails its
    // request. 128 MiB by default; 0 for no limit. Covers XMLHttpRequest, which sends through here.
    void setMaxResponseSize(unsigned long long bytes) { _maxResponseBytes = bytes; }
    unsigned long long getMaxResponseSize() const { return _maxResponseBytes; }

    // The request thread's body: the transfer, then its hand-off to the main thread.
    struct Transfer;
    void networkThreadAlone(const std::shared_ptr<Transfer>& transfer);
    // Performs the transfer on the calling thread and fills the response.
    void processTask(Transfer& transfer, std::string& errorBuffer);

    virtual ~HttpClient();

private:
    HttpClient() = default;

    // The transfer's response reaches its callback at the next frame.
    void queueDelivery(const std::shared_ptr<Transfer>& transfer);
    void deliver(const std::shared_ptr<Transfer>& transfer);
    // Releases what the transfer holds, once.
    static void finish(Transfer& transfer);

    int _timeoutSeconds = 30;
    unsigned long long _maxResponseBytes = kDefaultMaxResponseBytes;
    std::string _cookieFileName;
    std::string _trustedCertificate;
    // Present while cookies are kept; shared with the transfers that sync it.
    std::shared_ptr<HttpCookie> _cookieStore;
    std::shared_ptr<std::mutex> _cookieStoreMutex = std::make_shared<std::mutex>();
    std::vector<std::shared_ptr<Transfer>> _transfers;
};

} // namespace kite::network
