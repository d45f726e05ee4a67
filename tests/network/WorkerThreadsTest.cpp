#include "kite/extra/HTTPRequest.h"
#include "kite/extra/HTTPRequestDelegate.h"
#include "kite/network/Downloader.h"
#include "kite/platform/WorkerThreads.h"
#include "tests/network/HttpClientFixture.h"
#include "tests/network/WebSocketFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryPath.h"

#include <dirent.h>

#include <filesystem>
#include <memory>

namespace kite {
namespace {

using network::HttpClient;
using network::HttpRequest;
using network::HttpResponse;

// The threads the process runs now.
int threadCount()
{
    int count = 0;
    if (DIR* tasks = opendir("/proc/self/task"))
    {
        while (const dirent* entry = readdir(tasks))
            count += entry->d_name[0] != '.';
        closedir(tasks);
    }
    return count;
}

// A target the request retains: its count shows whether the request was let go.
class Receiver : public Ref
{
public:
    void onResponse(HttpClient*, HttpResponse* response)
    {
        ++calls;
        succeed = response->isSucceed();
    }
    int calls = 0;
    bool succeed = true;
};

struct NotedDelegate : extra::HTTPRequestDelegate
{
    void requestFinished(extra::HTTPRequest*) override { outcome = "finished"; }
    void requestFailed(extra::HTTPRequest*) override { outcome = "failed"; }
    std::string outcome;
};

class WorkerThreadsTest : public test::HttpClientFixture
{
protected:
    void TearDown() override
    {
        WorkerThreads::refuseForTesting(false);
        HttpClientFixture::TearDown();
    }

    // Sends a request whose target tells whether it was answered and let go.
    Receiver* send(const std::string& url)
    {
        auto* receiver = new Receiver();
        auto* request = new HttpRequest();
        request->setRequestType(HttpRequest::Type::GET);
        request->setUrl(url);
        request->setResponseCallback(receiver, httpresponse_selector(Receiver::onResponse));
        client()->sendImmediate(request);
        request->release();
        return receiver;
    }
};

TEST_F(WorkerThreadsTest, WorkRefusedAThreadIsLetGoWithOneLogLineAndReportedAsAFailure)
{
    WorkerThreads::refuseForTesting(true);
    test::LogCapture log;

    // An HTTP request is let go unanswered.
    Receiver* receiver = send(server.url("/status/200"));
    EXPECT_EQ(receiver->getReferenceCount(), 1u);

    // A script request does not start, reads as failed and keeps no hold of its own.
    NotedDelegate delegate;
    extra::HTTPRequest* request = extra::HTTPRequest::createWithUrl(
        &delegate, server.url("/status/200").c_str(), extra::kKTHTTPRequestMethodGET);
    const uint32_t held = request->getReferenceCount();
    EXPECT_FALSE(request->start(director->getScheduler()));
    EXPECT_EQ(request->getState(), extra::kKTHTTPRequestStateFailed);
    EXPECT_EQ(request->getReferenceCount(), held);

    // A download is reported failed at once and leaves no partial file.
    const std::string folder = test::temporaryPath("refused-download") + "/";
    std::filesystem::create_directories(folder);
    auto downloader = std::make_shared<extension::Downloader>();
    std::vector<extension::Downloader::ErrorCode> errors;
    int batchesEnded = 0;
    downloader->errorCallback = [&](const extension::Downloader::Error& error) {
        errors.push_back(error.code);
    };
    downloader->successCallback = [&](const std::string&, const std::string&,
                                      const std::string& id) { batchesEnded += id == "batch"; };
    downloader->downloadAsync(server.url("/status/200"), folder + "file", "one");
    EXPECT_EQ(errors, std::vector<extension::Downloader::ErrorCode>{
                          extension::Downloader::ErrorCode::EASY_ERROR});
    EXPECT_FALSE(std::filesystem::exists(folder + "file.temp"));
    // A batch is reported as its batch would be: its error, then its end.
    downloader->batchDownloadAsync({{"u", {server.url("/status/200"), folder + "u", "u"}}},
                                   "batch");

    // A socket hears of a failed connection.
    test::WebSocketRecorder recorder;
    network::WebSocket socket;
    socket.init(recorder, server.webSocketUrl("/ws"));

    stepFrames(3);
    EXPECT_EQ(receiver->calls, 0);
    EXPECT_EQ(delegate.outcome, "");
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(batchesEnded, 1);
    EXPECT_EQ(recorder.errors, 1);
    EXPECT_EQ(recorder.closes, 1);
    EXPECT_EQ(recorder.opens, 0);
    // One line for each, from where threads are started.
    EXPECT_EQ(log.count("WorkerThreads: no thread could be started for"), 5) << log.text();
    receiver->release();
}

// Transfers that would wait for minutes are stopped and waited for; each owner then hears of the
// failure, and lets go of what it held.
TEST_F(WorkerThreadsTest, StoppingAbortsEveryTransferAndWaitsForItsThread)
{
    // The process's own threads (the GL driver's, the library's resolver) are up before counting.
    get(server.url("/status/200"));
    const int threadsBefore = threadCount();

    std::vector<Receiver*> receivers;
    std::vector<NotedDelegate> delegates(20);
    for (NotedDelegate& delegate : delegates)
    {
        receivers.push_back(send(server.url("/stall")));
        extra::HTTPRequest* request = extra::HTTPRequest::createWithUrl(
            &delegate, server.url("/stall").c_str(), extra::kKTHTTPRequestMethodGET);
        request->setTimeout(600);
        ASSERT_TRUE(request->start(director->getScheduler()));
    }
    test::WebSocketRecorder recorder;
    network::WebSocket socket;
    socket.init(recorder, server.webSocketUrl("/ws"));
    ASSERT_TRUE(test::stepFramesUntil([&] { return recorder.opens == 1; }));
    ASSERT_GT(threadCount(), threadsBefore);

    WorkerThreads::stopAll();
    EXPECT_EQ(threadCount(), threadsBefore);
    // The HTTP client's answers came with the stop; the script requests' and the socket's at the
    // next frame.
    for (Receiver* receiver : receivers)
    {
        EXPECT_EQ(receiver->calls, 1);
        EXPECT_FALSE(receiver->succeed);
        EXPECT_EQ(receiver->getReferenceCount(), 1u);
        receiver->release();
    }
    stepFrames(2);
    for (const NotedDelegate& delegate : delegates)
        EXPECT_EQ(delegate.outcome, "failed");
    EXPECT_EQ(recorder.closes, 1);
    // Work starts again afterwards.
    EXPECT_EQ(get(server.url("/status/200?body=again")).body, "again");
}

} // namespace
} // namespace kite
