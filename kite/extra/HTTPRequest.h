#pragma once

#include "kite/platform/CurlAdapter.h"
#include "kite/platform/WorkerThreads.h"
#include "kite/runtime/Ref.h"

#include <atomic>
#include <map>
#include <memory>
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
// on a worker thread of its own (one of the engine's WorkerThreads, stopped at the game's end),
// and every frame on the main thread the request tells its Lua listener (a handler id) how far it
// got, then how it ended; a native caller may use a delegate instead. The response (status, header
// lines, body, cookies, error) stays for the game to read once the transfer is over. A body longer
// than the request's limit (after decoding) fails the transfer.
class HTTPRequest : public Ref, private network::TransferListener
{
public:
    static HTTPRequest* createWithUrl(HTTPRequestDelegate* delegate, const char* url, int method);
    static HTTPRequest* createWithUrl(int listener, const char* url, int method);

    ~HTTPRequest() override;

    void setRequestUrl(const char* url);
    const std::string& getRequestUrl() const { return _url; }

    // A whole header line ("Name: value"); one holding CR, LF or NUL, or without a field name, is
    // refused with a log line.
    void addRequestHeader(const char* header);
    // A form field sent URL-encoded as the body; it replaces any data setPOSTData gave.
    void addPOSTValue(const char* key, const char* value);
    // The body as given, zero bytes included (a length of 0 takes the text up to its zero byte);
    // it drops the form fields.
    void setPOSTData(const char* data, size_t length);
    // Multipart parts: a file's content, or a value.
    void addFormFile(const char* name, const char* filePath, const char* contentType);
    void addFormContents(const char* name, const char* value);

    // Refused with a log line when it holds CR, LF or NUL.
    void setCookieString(const char* cookie);
    // The cookies the response set, one line each, "\n"-terminated.
    std::string getCookieString() const;
    void setAcceptEncoding(int acceptEncoding);
    // For the connection and for the whole transfer; 10 s each until set.
    void setTimeout(int seconds);
    // The most body bytes taken, counted after decoding (128 MiB until set; 0: no limit).
    void setMaxResponseSize(double bytes);
    double getMaxResponseSize() const { return static_cast<double>(_options.maxBodyBytes); }

    // Starts the transfer on a worker thread and follows it on the scheduler every frame. Once
    // only, on a request that is idle: anything else is refused with a log line and false, as is a
    // start for which no thread can be made (the request then reads as failed).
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
    // The form fields as a URL-encoded body.
    std::string formBody() const;
    // On the main thread once the worker is done with the response: the response becomes readable
    // and the state turns to `finalState` (unless cancelled) at once.
    void onTransferClosed(int finalState);
    // Lets go of the hold `start` took, once the outcome is reported and the worker done.
    void releaseTransferHold();
    void tellListener(const char* name, bool withProgress);
    bool responseReadable() const { return _transferState == kTransferClosed; }
    bool editable() const { return _transferState == kTransferIdle && _transfer != nullptr; }

    bool onHeaderLine(const char* line, size_t size) override;
    bool onBody(const char* bytes, size_t size) override;
    bool onProgress(long long downloadTotal, long long downloaded, long long uploadTotal,
                    long long uploaded) override;

    std::string _url;
    HTTPRequestDelegate* _delegate = nullptr;
    int _listener = 0;
    std::atomic<int> _transferState{kTransferIdle};
    std::unique_ptr<network::CurlTransfer> _transfer;
    // What the transfer will ask for, set up until it starts.
    network::TransferOptions _options;
    std::atomic<int> _state{kKTHTTPRequestStateIdle};
    int _errorCode = 0;
    std::string _errorMessage;
    std::map<std::string, std::string> _postFields;
    long _responseCode = 0;
    std::vector<std::string> _responseHeaders;
    std::string _responseData;
    std::string _responseCookies;
    // The options' limit, read by the worker once they are handed to the transfer.
    unsigned long long _bodyLimit = 0;
    // 64-bit: a download of gigabytes counts right.
    std::atomic<long long> _dltotal{0};
    std::atomic<long long> _dlnow{0};
    std::atomic<long long> _ultotal{0};
    std::atomic<long long> _ulnow{0};
    Scheduler* _scheduler = nullptr;
    bool _outcomeReported = false;
};

} // namespace extra
} // namespace kite
