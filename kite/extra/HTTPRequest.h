#pragma once

#include "kite/runtime/Ref.h"

#include <curl/curl.h>

#include <atomic>
#include <map>
#include <string>
#include <vector>

namespace kite {

class Scheduler;

namespace extra {

class HTTPRequestDelegate;

enum
{
    kKTHTTPRequestMethodGET = 0,
    kKTHTTPRequestMethodPOST = 1,
};

enum
{
    kKTHTTPRequestAcceptEncodingIdentity = 0,
    kKTHTTPRequestAcceptEncodingGzip = 1,
    kKTHTTPRequestAcceptEncodingDeflate = 2,
};

enum
{
    kKTHTTPRequestStateIdle = 0,
    kKTHTTPRequestStateCleared = 1,
    kKTHTTPRequestStateInProgress = 2,
    kKTHTTPRequestStateCompleted = 3,
    kKTHTTPRequestStateCancelled = 4,
    kKTHTTPRequestStateFailed = 5,
};

// One HTTP transfer that a game sets up, starts once and follows frame by frame: the transfer runs
// on a worker thread of its own, and every frame on the main thread the request tells its Lua
// listener (a handler id) how far it got, then how it ended; a native caller may use a delegate
// instead. The response (status, header lines, body, cookies, error) stays for the game to read
// once the transfer is over.
class HTTPRequest : public Ref
{
public:
    static HTTPRequest* createWithUrl(HTTPRequestDelegate* delegate, const char* url, int method);
    static HTTPRequest* createWithUrl(int listener, const char* url, int method);

    ~HTTPRequest() override;

    void setRequestUrl(const char* url);
    const std::string& getRequestUrl() const { return _url; }

    // A whole header line ("Name: value").
    void addRequestHeader(const char* header);
    // A form field sent URL-encoded as the body; it replaces any data setPOSTData gave.
    void addPOSTValue(const char* key, const char* value);
    // The body as given, zero bytes included (a length of 0 takes the text up to its zero byte);
    // it drops the form fields.
    void setPOSTData(const char* data, size_t length);
    // Multipart parts: a file's content, or a value.
    void addFormFile(const char* name, const char* filePath, const char* contentType);
    void addFormContents(const char* name, const char* value);

    void setCookieString(const char* cookie);
    // The cookies the response set, one line each, "\n"-terminated.
    std::string getCookieString() const;
    void setAcceptEncoding(int acceptEncoding);
    // For the connection and for the whole transfer; 10 s each until set.
    void setTimeout(int seconds);

    // Starts the transfer on a worker thread and follows it on the scheduler every frame. Once
    // only, on a request that is idle: anything else is refused with a log line and false.
    bool start(Scheduler* scheduler);
    // Forgets the delegate and, while the transfer is idle or running, marks it cancelled: the
    // worker aborts it at its next progress report.
    void cancel();

    int getState() const { return _state; }
    // The response's fields are the worker's until it has closed the transfer: before that they
    // read as empty.
    int getResponseStatusCode() const;
    std::string getResponseHeadersString() const;
    // The body up to its first zero byte.
    std::string getResponseString() const;
    // The whole body, zero bytes included.
    const std::string& getResponseData() const;
    int getResponseDataLength() const;
    // Writes the body to the file, replacing it, and returns the body's length; 0, writing
    // nothing, when the file cannot be opened.
    int saveResponseData(const char* filename) const;
    int getErrorCode() const;
    std::string getErrorMessage() const;

    // The per-frame poll.
    void update(float dt);

private:
    enum TransferState : int
    {
        kTransferIdle = 0,
        kTransferBusy = 1,
        kTransferClosed = 2,
    };

    HTTPRequest() = default;
    bool init(HTTPRequestDelegate* delegate, int listener, const char* url, int method);
    void runTransfer();
    void waitForWorkerThenRelease();
    void tellListener(const char* name, bool withProgress);
    bool responseReadable() const { return _transferState == kTransferClosed; }

    static size_t writeData(char* data, size_t size, size_t count, void* request);
    static size_t writeHeader(char* data, size_t size, size_t count, void* request);
    static int progress(void* request, curl_off_t downloadTotal, curl_off_t downloaded,
                        curl_off_t uploadTotal, curl_off_t uploaded);

    std::string _url;
    HTTPRequestDelegate* _delegate = nullptr;
    int _listener = 0;
    std::atomic<int> _transferState{kTransferIdle};
    CURL* _curl = nullptr;
    curl_mime* _form = nullptr;
    std::atomic<int> _state{kKTHTTPRequestStateIdle};
    int _errorCode = 0;
    std::string _errorMessage;
    std::map<std::string, std::string> _postFields;
    std::vector<std::string> _headers;
    std::string _postData;
    long _responseCode = 0;
    std::vector<std::string> _responseHeaders;
    std::string _responseData;
    std::string _responseCookies;
    std::atomic<double> _dltotal{0};
    std::atomic<double> _dlnow{0};
    std::atomic<double> _ultotal{0};
    std::atomic<double> _ulnow{0};
    Scheduler* _scheduler = nullptr;
};

} // namespace extra
} // namespace kite
