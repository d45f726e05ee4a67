/*
 * Runs HTTP transfers over libcurl, alone or several at once, and keeps one cookie jar for the
 * process. prepare() checks the options, opens the form files and sets up the easy handle; then
 * perform() drives it to its end on the calling thread, or a CurlTransferGroup takes it and run()
 * reports its end through a callback. Body, headers and progress go from libcurl through static
 * callbacks to the listener, and outcomeOf() turns the result code into a TransferOutcome. A stop
 * is noticed by the progress callback and by perform()'s loop, which wakeAll() rouses from its
 * wait.
 */
#include "kite/platform/CurlAdapter.h"

#include "kite/platform/HttpFieldText.h"
#include "kite/platform/WorkerThreads.h"
#include "kite/runtime/FileReader.h"
#include "kite/runtime/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <exception>
#include <mutex>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace kite::network {

namespace {

struct SlistDeleter
{
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, SlistDeleter>;

struct MimeDeleter
{
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};

struct EasyDeleter
{
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;

// A form file goes up from the descriptor the file reader checked, through these callbacks: libcurl
// never opens the path, so a FIFO put there cannot hold the transfer.
int formFileDescriptor(void* argument)
{
    // The descriptor travels as the pointer value itself, so there is nothing to allocate or free
    // for it.
    return static_cast<int>(reinterpret_cast<intptr_t>(argument));
}

// Returns 0 at the end of the file, which libcurl takes as the end of the data. A read interrupted
// by a signal is tried again; any other error aborts the upload, so a broken read is not mistaken
// for the file's end.
size_t readFormFile(char* buffer, size_t size, size_t count, void* argument)
{
    for (;;)
    {
        const ssize_t got = read(formFileDescriptor(argument), buffer, size * count);
        if (got >= 0)
            return size_t(got);
        if (errno != EINTR)
            return CURL_READFUNC_ABORT;
    }
}

// libcurl rewinds through this when it has to send the form again, for example after a redirect
// that repeats the request.
int seekFormFile(void* argument, curl_off_t offset, int origin)
{
    return lseek(formFileDescriptor(argument), off_t(offset), origin) < 0 ? CURL_SEEKFUNC_FAIL
                                                                          : CURL_SEEKFUNC_OK;
}

// Called by libcurl when the part is freed, so the descriptor lives as long as the form that reads
// it.
void closeFormFile(void* argument)
{
    close(formFileDescriptor(argument));
}

// The file name the server is shown: "a/b.png" gives "b.png", and a path without a slash is kept
// whole.
std::string baseName(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// libcurl asks for one lock per kind of shared data.
std::mutex shareLocks[CURL_LOCK_DATA_LAST];

// The kind of access is ignored: a reader takes the same exclusive lock as a writer.
void lockShare(CURL*, curl_lock_data data, curl_lock_access, void*)
{
    shareLocks[data].lock();
}

void unlockShare(CURL*, curl_lock_data data, void*)
{
    shareLocks[data].unlock();
}

// The cookie jar's share, made on first use and kept for the process: transfers on any thread may
// use it until exit.
CURLSH* cookieShare()
{
    // Initialising a local static runs once even when several threads arrive together, and the
    // global set-up comes before the first share call.
    static CURLSH* const handle = [] {
        CurlTransfer::initializeOnce();
        CURLSH* made = curl_share_init();
        curl_share_setopt(made, CURLSHOPT_LOCKFUNC, lockShare);
        curl_share_setopt(made, CURLSHOPT_UNLOCKFUNC, unlockShare);
        curl_share_setopt(made, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
        return made;
    }();
    return handle;
}

void joinCookieJar(CURL* easy)
{
    curl_easy_setopt(easy, CURLOPT_SHARE, cookieShare());
    // An empty file name turns the cookie engine on without reading any file.
    curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");
}

// A transfer that never runs, to reach the jar through.
EasyHandle jarHandle()
{
    CurlTransfer::initializeOnce();
    EasyHandle easy(curl_easy_init());
    if (easy)
        joinCookieJar(easy.get());
    return easy;
}

// The groups of transfers running now, so that a stop can end their waits at once rather than at
// their next progress report.
std::mutex runningGroupsMutex;
// Guarded by runningGroupsMutex. A group is listed only while perform() runs it and leaves before
// its clean-up, so wakeAll() never meets a freed handle.
std::vector<CURLM*> runningGroups;

void addRunningGroup(CURLM* multi)
{
    std::lock_guard<std::mutex> lock(runningGroupsMutex);
    runningGroups.push_back(multi);
}

// The group must be listed, since erasing at end() is undefined; perform() pairs each add with one
// remove.
void removeRunningGroup(CURLM* multi)
{
    std::lock_guard<std::mutex> lock(runningGroupsMutex);
    runningGroups.erase(std::find(runningGroups.begin(), runningGroups.end(), multi));
}

// Takes over the list and frees it, so the caller must not touch it afterwards. A null list gives
// no lines.
std::vector<std::string> linesOf(curl_slist* list)
{
    std::vector<std::string> lines;
    for (curl_slist* line = list; line != nullptr; line = line->next)
        lines.emplace_back(line->data);
    curl_slist_free_all(list);
    return lines;
}

} // namespace

// The state behind one transfer. libcurl holds raw pointers into it (the object itself, the error
// buffer, the body, the header list), so it must stay at one address, with those members
// unchanged, while a transfer runs.
struct CurlTransfer::Impl
{
    EasyHandle easy;
    TransferOptions options;
    TransferListener* listener = nullptr;
    HeaderList headers;
    std::unique_ptr<curl_mime, MimeDeleter> form;
    // The form's files, opened and checked (-1 for a value): each passes to its part of the form,
    // which closes it.
    std::vector<int> formFiles;
    char errorText[CURL_ERROR_SIZE] = {};
    // Body bytes of the current attempt. perform(), add() and setResumeFrom() set it back to 0, so
    // maxBodyBytes bounds each attempt and not the sum of a resumed download.
    unsigned long long received = 0;
    bool tooLarge = false;
    bool outOfMemory = false;

    // Whether the owner or the game's end asks the transfer to stop.
    bool stopped() const
    {
        // The abort flag is optional and read through a pointer, so whatever it points to must
        // outlive the transfer.
        return (options.abort != nullptr && options.abort->load())
               || WorkerThreads::stopRequested();
    }

    // Runs a listener call; an exception ends the transfer instead of crossing the library.
    template <class Call>
    bool guarded(Call call)
    {
        try
        {
            return call();
        }
        catch (const std::bad_alloc&)
        {
            // libcurl will only report that a callback failed; this flag lets outcomeOf() tell
            // that memory ran out.
            outOfMemory = true;
        }
        catch (const std::exception& error)
        {
            log("CurlTransfer: a transfer of %s stopped: %s", options.url.c_str(), error.what());
        }
        return false;
    }

    static size_t onBody(char* data, size_t size, size_t count, void* self)
    {
        auto& impl = *static_cast<Impl*>(self);
        const size_t bytes = size * count;
        // Counted before the listener sees the piece: with a limit of 100 and 90 received, a piece
        // of 20 makes 110 and none of it is handed on. Exactly 100 still passes, and a limit of 0
        // means none.
        impl.received += bytes;
        if (impl.options.maxBodyBytes != 0 && impl.received > impl.options.maxBodyBytes)
        {
            impl.tooLarge = true;
            return CURL_WRITEFUNC_ERROR;
        }
        // Failure has its own value rather than 0, because 0 would read as success for a call that
        // brings no bytes.
        return impl.guarded([&] { return impl.listener->onBody(data, bytes); })
                   ? bytes
                   : CURL_WRITEFUNC_ERROR;
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* self)
    {
        auto& impl = *static_cast<Impl*>(self);
        const size_t bytes = size * count;
        return impl.guarded([&] { return impl.listener->onHeaderLine(data, bytes); })
                   ? bytes
                   : CURL_WRITEFUNC_ERROR;
    }

    static int onProgress(void* self, curl_off_t downloadTotal, curl_off_t downloaded,
                          curl_off_t uploadTotal, curl_off_t uploaded)
    {
        auto& impl = *static_cast<Impl*>(self);
        // Any nonzero answer makes libcurl end with CURLE_ABORTED_BY_CALLBACK, the same code
        // perform() gives when its own loop notices the stop first.
        if (impl.stopped())
            return 1;
        return impl.guarded([&] {
            return impl.listener->onProgress(downloadTotal, downloaded, uploadTotal, uploaded);
        })
                   ? 0
                   : 1;
    }

    // False, with one log line, when the options hold text that would change the request itself.
    bool refusesOptions() const
    {
        // True from here on means refused, and prepare() then stops before setting anything on the
        // handle. An empty method passes, as applyRequest() then sets no method of its own.
        if (!options.method.empty() && !HttpFieldText::isToken(options.method))
        {
            log("CurlTransfer: the method \"%s\" is not an HTTP token; %s is not requested",
                options.method.c_str(), options.url.c_str());
            return true;
        }
        for (const std::string& line : options.headerLines)
        {
            if (!HttpFieldText::isHeaderLine(line))
            {
                log("CurlTransfer: a header line holds a line break, a zero byte or no field "
                    "name; %s is not requested",
                    options.url.c_str());
                return true;
            }
        }
        if (!HttpFieldText::isValue(options.cookie) || !HttpFieldText::isValue(options.userAgent))
        {
            log("CurlTransfer: the cookie or user agent holds a line break or a zero byte; %s is "
                "not requested",
                options.url.c_str());
            return true;
        }
        return false;
    }

    // Closes only what is still owned here: descriptors libcurl took over are marked -1 and go
    // with the form.
    ~Impl() { closeFormFiles(); }

    void closeFormFiles()
    {
        for (int descriptor : formFiles)
            if (descriptor >= 0)
                close(descriptor);
        formFiles.clear();
    }

    // Opens every form file through the file reader; false, after one line (the reader's for a
    // file it refused), when one cannot be read: the transfer is then not made.
    bool opensFormFiles()
    {
        // Drops descriptors an earlier prepare() opened but did not hand over.
        closeFormFiles();
        for (const FormPart& part : options.form)
        {
            int descriptor = -1;
            if (!part.filePath.empty())
            {
                FileReader::Kind kind = FileReader::Kind::Missing;
                descriptor = FileReader::openRegular(part.filePath, FileReader::kNoLimit,
                                                     "CurlTransfer", &kind);
                if (descriptor < 0)
                {
                    if (kind == FileReader::Kind::Missing)
                        log("CurlTransfer: cannot read the form file %s: no such file; %s is not "
                            "requested",
                            part.filePath.c_str(), options.url.c_str());
                    // Files opened so far stay listed, and the next call or the destructor closes
                    // them.
                    return false;
                }
            }
            // Every part gets an entry, -1 included, so a part's index in options.form also finds
            // its descriptor.
            formFiles.push_back(descriptor);
        }
        return true;
    }

    // Hands the form file of that part to libcurl, which reads it as the upload runs.
    void attachFormFile(curl_mimepart* added, size_t index)
    {
        const int descriptor = formFiles[index];
        struct stat status = {};
        // A size of -1 tells libcurl that the length is not known in advance.
        const curl_off_t size = fstat(descriptor, &status) == 0 ? curl_off_t(status.st_size) : -1;
        void* argument = reinterpret_cast<void*>(intptr_t(descriptor));
        // Ownership passes only on success. Without the -1 the descriptor would be closed twice,
        // the second time perhaps hitting an unrelated file that got the same number; on failure
        // it stays here to be closed.
        if (curl_mime_data_cb(added, size, readFormFile, seekFormFile, closeFormFile, argument)
            == CURLE_OK)
            formFiles[index] = -1;
        // A part fed by callbacks has no file name of its own, and without one the server would
        // see an ordinary value.
        curl_mime_filename(added, baseName(options.form[index].filePath).c_str());
    }

    void applyFixedSettings()
    {
        CURL* handle = easy.get();
        // Keeps libcurl from using signals for its timeouts, which does not work in a process with
        // several threads.
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        // The first setting checks that the certificate leads to a known authority, the second
        // that it was issued for the host being asked. Either one alone would accept another
        // server's certificate.
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
        // With 0 redirects following is switched off, so a 3xx answer is itself the result;
        // following with a maximum of 0 would make it an error.
        curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, options.maxRedirects > 0 ? 1L : 0L);
        curl_easy_setopt(handle, CURLOPT_MAXREDIRS, options.maxRedirects);
        // A transfer that starts over TLS may only be redirected to TLS: the first hop down to
        // plain http fails the transfer, so no later hop can come back up either.
        const bool startsSecure = curl_strnequal(options.url.c_str(), "https:", 6) != 0;
        curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR,
                         startsSecure ? "https" : "http,https");
        curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, onBody);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, onHeader);
        curl_easy_setopt(handle, CURLOPT_HEADERDATA, this);
        // libcurl calls the progress function only when this is off; without it onProgress would
        // neither report nor see a stop.
        curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, onProgress);
        curl_easy_setopt(handle, CURLOPT_XFERINFODATA, this);
    }

    void applyAuthority()
    {
        // Without a pinned PEM libcurl's default authorities apply; with one, only those it holds
        // count.
        if (options.pinnedPem.empty())
            return;
        curl_blob blob;
        blob.data = options.pinnedPem.data();
        blob.len = options.pinnedPem.size();
        blob.flags = CURL_BLOB_COPY;
        curl_easy_setopt(easy.get(), CURLOPT_CAINFO_BLOB, &blob);
        // The system's folder of authorities would otherwise still be searched.
        curl_easy_setopt(easy.get(), CURLOPT_CAPATH, nullptr);
        curl_easy_setopt(easy.get(), CURLOPT_CAINFO, nullptr);
    }

    void applyRequest()
    {
        CURL* handle = easy.get();
        curl_easy_setopt(handle, CURLOPT_URL, options.url.c_str());
        // CUSTOMREQUEST merely replaces the word sent, whereas POST also changes how libcurl
        // handles the request. GET is its default and needs no option.
        if (options.method == "POST")
            curl_easy_setopt(handle, CURLOPT_POST, 1L);
        else if (!options.method.empty() && options.method != "GET")
            curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, options.method.c_str());
        if (options.hasBody)
        {
            // The explicit size lets the body contain zero bytes. libcurl does not copy POSTFIELDS
            // data, so options.body must stay as it is until the transfer ends.
            curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(options.body.size()));
            curl_easy_setopt(handle, CURLOPT_POSTFIELDS, options.body.data());
        }
        for (const std::string& line : options.headerLines)
            headers.reset(curl_slist_append(headers.release(), line.c_str()));
        // libcurl keeps this very list, not a copy, which is why the Impl owns it beyond this
        // call.
        if (headers)
            curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
        if (!options.form.empty())
        {
            form.reset(curl_mime_init(handle));
            for (size_t index = 0; index < options.form.size(); ++index)
            {
                const FormPart& part = options.form[index];
                curl_mimepart* added = curl_mime_addpart(form.get());
                curl_mime_name(added, part.name.c_str());
                // A -1 here can only mean a plain value, as opensFormFiles() has already refused
                // the request if a named file could not be opened.
                if (formFiles[index] >= 0)
                    attachFormFile(added, index);
                else
                    curl_mime_data(added, part.value.data(), part.value.size());
                if (!part.contentType.empty())
                    curl_mime_type(added, part.contentType.c_str());
            }
            curl_easy_setopt(handle, CURLOPT_MIMEPOST, form.get());
        }
        if (!options.cookie.empty())
            curl_easy_setopt(handle, CURLOPT_COOKIE, options.cookie.c_str());
        // The shared jar wins when both kinds of cookies are asked for.
        if (options.sharedCookies)
            joinCookieJar(handle);
        else if (options.ownCookies)
            curl_easy_setopt(handle, CURLOPT_COOKIEFILE, "");
        if (!options.acceptEncoding.empty())
            curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, options.acceptEncoding.c_str());
        if (!options.userAgent.empty())
            curl_easy_setopt(handle, CURLOPT_USERAGENT, options.userAgent.c_str());
        // A status of 400 or more then ends the transfer with an error instead of delivering the
        // server's error page as the body.
        if (options.failOnHttpError)
            curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
        if (options.headersOnly)
            curl_easy_setopt(handle, CURLOPT_NOBODY, 1L);
        if (!options.range.empty())
            curl_easy_setopt(handle, CURLOPT_RANGE, options.range.c_str());
        if (options.resumeFrom > 0)
            curl_easy_setopt(handle, CURLOPT_RESUME_FROM_LARGE,
                             static_cast<curl_off_t>(options.resumeFrom));
        if (options.receiveBufferBytes > 0)
            curl_easy_setopt(handle, CURLOPT_BUFFERSIZE, options.receiveBufferBytes);
    }

    // A value of 0 leaves libcurl's default in place, which for the whole transfer is no limit at
    // all.
    void applyTimeouts()
    {
        CURL* handle = easy.get();
        if (options.connectTimeoutSeconds > 0)
            curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
        if (options.totalTimeoutSeconds > 0)
            curl_easy_setopt(handle, CURLOPT_TIMEOUT, options.totalTimeoutSeconds);
        if (options.stallSeconds > 0)
        {
            // Measures silence, not slowness: with stallSeconds at 30, a download that keeps
            // trickling may last for hours, but one below 1 byte a second for 30 seconds ends as
            // timed out.
            curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
            curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, options.stallSeconds);
        }
    }

    TransferOutcome outcomeOf(CURLcode code) const
    {
        TransferOutcome outcome;
        outcome.code = code;
        outcome.tooLarge = tooLarge;
        outcome.outOfMemory = outOfMemory || code == CURLE_OUT_OF_MEMORY;
        outcome.cutShort = code == CURLE_PARTIAL_FILE;
        outcome.rangeRefused = code == CURLE_RANGE_ERROR;
        if (code != CURLE_OK)
        {
            outcome.message = curl_easy_strerror(code);
            // The buffer holds the particulars of this failure when libcurl wrote any; otherwise
            // the general text for the code serves.
            outcome.detail = errorText[0] != '\0' ? errorText : outcome.message;
        }
        // For a refused piece of body libcurl knows only a write error, so its text is replaced by
        // the real cause.
        if (tooLarge)
            outcome.detail =
                "the response is larger than " + std::to_string(options.maxBodyBytes) + " bytes";
        else if (outcome.outOfMemory)
            outcome.detail = "the response does not fit in memory";
        return outcome;
    }
};

// Builds, without a transfer, the outcome a CURLE_PARTIAL_FILE gives. The detail stays empty, so
// explanation() returns the message.
TransferOutcome TransferOutcome::cutShortBody()
{
    TransferOutcome outcome;
    outcome.code = CURLE_PARTIAL_FILE;
    outcome.message = curl_easy_strerror(CURLE_PARTIAL_FILE);
    outcome.cutShort = true;
    return outcome;
}

std::string TransferOutcome::explanation() const
{
    return detail.empty() ? message : detail;
}

// Every constructor and jar access comes through here. A thread arriving during the first call
// waits for it to finish, so no handle is made before the global set-up is done.
void CurlTransfer::initializeOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        WorkerThreads::addStopHook(wakeAll);
    });
}

CurlTransfer::CurlTransfer()
    : _impl(std::make_unique<Impl>())
{
    initializeOnce();
    _impl->easy.reset(curl_easy_init());
}

CurlTransfer::~CurlTransfer() = default;

bool CurlTransfer::valid() const
{
    return _impl->easy != nullptr;
}

// The listener is kept by address and must outlive the transfer. The options move in first because
// the checks, the log lines and libcurl's body pointer all use this copy.
bool CurlTransfer::prepare(TransferOptions options, TransferListener& listener)
{
    Impl& impl = *_impl;
    impl.options = std::move(options);
    impl.listener = &listener;
    if (!impl.easy)
    {
        log("CurlTransfer: libcurl could not make a transfer for %s", impl.options.url.c_str());
        return false;
    }
    // The text is checked first, so a request refused for it opens no file.
    if (impl.refusesOptions() || !impl.opensFormFiles())
        return false;
    impl.applyFixedSettings();
    impl.applyAuthority();
    impl.applyRequest();
    impl.applyTimeouts();
    return true;
}

TransferOutcome CurlTransfer::perform()
{
    Impl& impl = *_impl;
    impl.received = 0;
    // Run as a group of one, which wakeAll can wake: a stopped transfer then ends at once.
    CURLM* multi = curl_multi_init();
    if (multi == nullptr || curl_multi_add_handle(multi, impl.easy.get()) != CURLM_OK)
    {
        if (multi != nullptr)
            curl_multi_cleanup(multi);
        // Without a group the transfer still runs, but a stop is then noticed only at a progress
        // report.
        return impl.outcomeOf(curl_easy_perform(impl.easy.get()));
    }
    addRunningGroup(multi);
    CURLcode result = CURLE_OK;
    for (;;)
    {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK)
        {
            // A group that fails as a whole gives no result for the transfer, so it is reported as
            // out of memory.
            result = CURLE_OUT_OF_MEMORY;
            break;
        }
        int left = 0;
        const CURLMsg* message = curl_multi_info_read(multi, &left);
        if (message != nullptr && message->msg == CURLMSG_DONE)
        {
            result = message->data.result;
            break;
        }
        // Asked after the finished message, so a transfer that ended just as the stop came keeps
        // its real result. A wake-up between this check and the poll is not lost: libcurl
        // remembers it and the poll returns at once. Setting options.abort wakes nothing by
        // itself, so the wait is kept to 1000 ms.
        if (impl.stopped())
        {
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        // The library's own timers end the wait earlier when they are due.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // The order matters: off the list first, so wakeAll() cannot reach a group being freed, then
    // the easy handle out, so it outlives the group and can be used again.
    removeRunningGroup(multi);
    curl_multi_remove_handle(multi, impl.easy.get());
    curl_multi_cleanup(multi);
    return impl.outcomeOf(result);
}

void CurlTransfer::wakeAll()
{
    // Held through the whole loop, so no perform() can free its group meanwhile. Only perform()'s
    // groups are listed; a CurlTransferGroup has to be roused through its own wake().
    std::lock_guard<std::mutex> lock(runningGroupsMutex);
    for (CURLM* multi : runningGroups)
        curl_multi_wakeup(multi);
}

// Prepares another attempt on the same handle with the other settings kept. Unlike applyRequest(),
// it also passes on 0, which takes back an earlier offset.
void CurlTransfer::setResumeFrom(long long offset)
{
    _impl->options.resumeFrom = offset;
    _impl->received = 0;
    curl_easy_setopt(_impl->easy.get(), CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(offset));
}

// Stays 0 when no response has come.
long CurlTransfer::responseCode() const
{
    long status = 0;
    curl_easy_getinfo(_impl->easy.get(), CURLINFO_RESPONSE_CODE, &status);
    return status;
}

// The answer is -1 when the server announced no length, so 0 really means an empty body.
long long CurlTransfer::announcedLength() const
{
    curl_off_t announced = -1;
    if (curl_easy_getinfo(_impl->easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced)
        != CURLE_OK)
        return -1;
    return announced;
}

std::vector<std::string> CurlTransfer::cookieLines() const
{
    curl_slist* cookies = nullptr;
    if (curl_easy_getinfo(_impl->easy.get(), CURLINFO_COOKIELIST, &cookies) != CURLE_OK)
        return {};
    return linesOf(cookies);
}

// Percent-encodes all but unreserved characters: "a b" becomes "a%20b". The text libcurl returns
// is its own allocation and must go back through curl_free.
std::string CurlTransfer::escape(const std::string& text)
{
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    if (escaped == nullptr)
        throw std::bad_alloc();
    std::string result(escaped);
    curl_free(escaped);
    return result;
}

CurlTransferGroup::CurlTransferGroup()
{
    CurlTransfer::initializeOnce();
    _multi = curl_multi_init();
}

CurlTransferGroup::~CurlTransferGroup()
{
    if (_multi != nullptr)
        curl_multi_cleanup(_multi);
}

bool CurlTransferGroup::valid() const
{
    return _multi != nullptr;
}

// The transfer must already be prepared, and must stay alive at this address until it ends or is
// removed: run() finds it again through the pointer stored here. The result is a CURLMcode, which
// errorText() puts into words.
int CurlTransferGroup::add(CurlTransfer& transfer)
{
    if (_multi == nullptr)
        return CURLM_OUT_OF_MEMORY;
    CURL* easy = transfer._impl->easy.get();
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    transfer._impl->received = 0;
    return curl_multi_add_handle(_multi, easy);
}

// A transfer taken out before its end is dropped without a call to run()'s callback.
void CurlTransferGroup::remove(CurlTransfer& transfer)
{
    if (_multi != nullptr)
        curl_multi_remove_handle(_multi, transfer._impl->easy.get());
}

// Does the work that is ready and returns without waiting, so the caller alternates it with
// wait(). The group must be valid().
int CurlTransferGroup::run(const std::function<void(CurlTransfer&, const TransferOutcome&)>& ended)
{
    const CURLMcode code = curl_multi_perform(_multi, &_running);
    if (code != CURLM_OK)
        return code;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(_multi, &left))
    {
        if (message->msg != CURLMSG_DONE)
            continue;
        CurlTransfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // Read before the handle is removed, because the message does not survive the removal.
        const TransferOutcome outcome = transfer->_impl->outcomeOf(message->data.result);
        curl_multi_remove_handle(_multi, message->easy_handle);
        // The transfer is already out of the group, so the callback may add it again, for instance
        // after setResumeFrom(); nothing here touches it afterwards.
        ended(*transfer, outcome);
    }
    return CURLM_OK;
}

// Returns early on network activity, when a libcurl timer is due, or after wake().
int CurlTransferGroup::wait(int milliseconds)
{
    return curl_multi_poll(_multi, nullptr, 0, milliseconds, nullptr);
}

void CurlTransferGroup::wake()
{
    // Unlike the other calls on a group, this one may come from another thread while wait()
    // blocks.
    curl_multi_wakeup(_multi);
}

std::string CurlTransferGroup::errorText(int code)
{
    return curl_multi_strerror(static_cast<CURLMcode>(code));
}

std::vector<std::string> CurlCookieJar::lines()
{
    EasyHandle easy = jarHandle();
    curl_slist* cookies = nullptr;
    if (!easy || curl_easy_getinfo(easy.get(), CURLINFO_COOKIELIST, &cookies) != CURLE_OK)
        return {};
    return linesOf(cookies);
}

void CurlCookieJar::add(const std::vector<std::string>& lines)
{
    EasyHandle easy = jarHandle();
    if (!easy)
        return;
    // Each line goes through the temporary handle into the share, so the cookies remain after the
    // handle is gone.
    for (const std::string& line : lines)
        curl_easy_setopt(easy.get(), CURLOPT_COOKIELIST, line.c_str());
}

void CurlCookieJar::clear()
{
    EasyHandle easy = jarHandle();
    // Empties the jar for every transfer that shares it, not just for this handle.
    if (easy)
        curl_easy_setopt(easy.get(), CURLOPT_COOKIELIST, "ALL");
}

} // namespace kite::network
