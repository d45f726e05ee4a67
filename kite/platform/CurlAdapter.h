#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kite::network {

// The most bytes a response body kept in memory may have unless the game sets another limit: a
// generous size for any reply a game reads whole, far below what exhausts a device.
constexpr unsigned long long kDefaultMaxResponseBytes = 128ULL << 20;

// What a running transfer tells its owner, on the transfer's thread. Any of them returning false
// stops the transfer, which then fails. An exception thrown inside one (bad_alloc above all) stops
// the transfer too: it never crosses the library.
class TransferListener
{
public:
    virtual ~TransferListener() = default;
    // One header line as it came, line end included.
    virtual bool onHeaderLine(const char* line, size_t size) { return true; }
    // The next bytes of the body, decoded when an encoding was asked for.
    virtual bool onBody(const char* bytes, size_t size) = 0;
    // Totals (0 while unknown) and counts so far, at least once a second while the transfer runs.
    virtual bool onProgress(long long downloadTotal, long long downloaded, long long uploadTotal,
                            long long uploaded)
    {
        return true;
    }
};

// One part of a multipart form body: a value, or the content of a file.
struct FormPart
{
    std::string name;
    std::string value;
    std::string filePath;
    std::string contentType;
};

// Everything one transfer asks for. Every transfer verifies its server (peer and host name), speaks
// only http and https, follows redirects only to them and never from https down to http, and
// raises no signals, whatever is set here.
struct TransferOptions
{
    std::string url;
    // Empty for GET; "POST"; any other HTTP token is sent as the method.
    std::string method;
    // Whole header lines, "Name: value"; "Name;" sends the field empty, "Name:" leaves it out.
    std::vector<std::string> headerLines;
    bool hasBody = false;
    std::string body;
    std::vector<FormPart> form;
    // The Cookie field's text, sent as given.
    std::string cookie;
    // Joins the process's one cookie jar (see CurlCookieJar), or keeps cookies for this transfer
    // only (read back with CurlTransfer::cookieLines).
    bool sharedCookies = false;
    bool ownCookies = false;
    // Asked for and decoded ("gzip", "deflate", "identity"); empty asks for nothing.
    std::string acceptEncoding;
    std::string userAgent;
    // The one authority the server's chain must end in, as PEM; empty for the system's.
    std::string pinnedPem;
    // 0 leaves the library's own limit, or none.
    long connectTimeoutSeconds = 0;
    long totalTimeoutSeconds = 0;
    // A transfer slower than 1 byte per second for this long fails; 0: never.
    long stallSeconds = 0;
    long maxRedirects = 10;
    // A status of 400 or more fails the transfer.
    bool failOnHttpError = false;
    bool headersOnly = false;
    // "first-last" bytes asked for, and the offset a continued file starts at.
    std::string range;
    long long resumeFrom = 0;
    long receiveBufferBytes = 0;
    // The most body bytes, counted after decoding, a transfer takes before it fails; 0: no limit.
    unsigned long long maxBodyBytes = 0;
    // Set from any thread to stop the transfer at its next progress report.
    const std::atomic<bool>* abort = nullptr;
};

// How a transfer ended.
struct TransferOutcome
{
    // The library's result code, 0 when the transfer went through.
    int code = 0;
    // The library's text for the code, and its detailed account when it gave one.
    std::string message;
    std::string detail;
    bool tooLarge = false;
    bool outOfMemory = false;
    // The body stopped before the length its response announced, or a continued file was refused.
    bool cutShort = false;
    bool rangeRefused = false;

    bool ok() const { return code == 0; }
    // The library's failure for a body that ended before its announced length.
    static TransferOutcome cutShortBody();
    // What went wrong in one line: the size limit, memory, or the library's own account.
    std::string explanation() const;
};

// The one place the engine calls libcurl: an easy transfer, run on the calling thread or in a
// CurlTransferGroup. Refuses (one log line, prepare false) a method that is not an HTTP token and a
// header line or cookie holding CR, LF or NUL, so that no script text can add fields of its own.
class CurlTransfer
{
public:
    CurlTransfer();
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    // False when the library could not make a transfer.
    bool valid() const;

    // Sets the transfer up; the listener must outlive it. False, with one log line, when the
    // library has no transfer or the options are refused.
    bool prepare(TransferOptions options, TransferListener& listener);
    // Runs the transfer to its end on the calling thread.
    TransferOutcome perform();
    // A continued file asked for again from another offset (0: whole).
    void setResumeFrom(long long offset);

    // The last response's status, 0 before one came.
    long responseCode() const;
    // The body length the response announced, -1 when it announced none.
    long long announcedLength() const;
    // The cookies of a transfer with its own, in the Netscape cookie file's line format.
    std::vector<std::string> cookieLines() const;

    // `text` percent-encoded but for letters, digits and "-._~".
    static std::string escape(const std::string& text);

    // Ends the waits of every transfer running now, so that those asked to stop (their abort
    // flag, or the game's end) end at once. Any thread.
    static void wakeAll();

    // libcurl's global state, set up once before the first transfer.
    static void initializeOnce();

private:
    friend class CurlTransferGroup;
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

// Many transfers driven together on one thread, as a batch of downloads is.
class CurlTransferGroup
{
public:
    CurlTransferGroup();
    ~CurlTransferGroup();
    CurlTransferGroup(const CurlTransferGroup&) = delete;
    CurlTransferGroup& operator=(const CurlTransferGroup&) = delete;

    bool valid() const;
    // 0, or the library's multi result code; the transfer must stay alive while it is added.
    int add(CurlTransfer& transfer);
    void remove(CurlTransfer& transfer);
    // Moves every transfer on, then hands each one that ended to `ended`; 0 or a multi code.
    int run(const std::function<void(CurlTransfer&, const TransferOutcome&)>& ended);
    // Waits for activity, for at most `milliseconds` or until `wake`; 0 or a multi code.
    int wait(int milliseconds);
    // Ends a wait from another thread.
    void wake();
    int running() const { return _running; }

    static std::string errorText(int code);

private:
    void* _multi = nullptr;
    int _running = 0;
};

// The process's one cookie jar, shared by every transfer that joins it.
class CurlCookieJar
{
public:
    // Every cookie it holds, one Netscape cookie-file line each.
    static std::vector<std::string> lines();
    // Puts cookie lines in (an expired one removes its match).
    static void add(const std::vector<std::string>& lines);
    static void clear();
};

} // namespace kite::network
