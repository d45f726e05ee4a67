#include "kite/extra/HTTPRequest.h"
#include "kite/extra/HTTPRequestDelegate.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/FrameWait.h"
#include "tests/support/LocalServer.h"

#include <thread>

namespace kite::extra {
namespace {

// A native owner that notes how and where it was told.
struct NotedDelegate : HTTPRequestDelegate
{
    void requestFinished(HTTPRequest* request) override { note("finished", request); }
    void requestFailed(HTTPRequest* request) override { note("failed", request); }

    void note(const char* what, HTTPRequest* request)
    {
        outcome += what;
        onMainThread = std::this_thread::get_id() == mainThread;
        status = request->getResponseStatusCode();
    }

    std::thread::id mainThread = std::this_thread::get_id();
    std::string outcome;
    bool onMainThread = false;
    int status = 0;
};

class ExtraHTTPRequestTest : public test::DirectorFixture
{
protected:
    test::LocalServer& server = test::LocalServer::shared();
};

TEST_F(ExtraHTTPRequestTest, DelegatesHearTheOutcomeOnTheMainThread)
{
    struct Case
    {
        std::string url;
        const char* outcome;
        int status;
    };
    for (const Case& tested : {Case{server.url("/status/201"), "finished", 201},
                               Case{"http://127.0.0.1:1/", "failed", 0}})
    {
        NotedDelegate delegate;
        HTTPRequest* request =
            HTTPRequest::createWithUrl(&delegate, tested.url.c_str(), kKTHTTPRequestMethodGET);
        ASSERT_NE(request, nullptr);
        EXPECT_TRUE(request->start(director->getScheduler()));
        EXPECT_FALSE(request->start(director->getScheduler()));
        EXPECT_TRUE(test::stepFramesUntil([&] { return !delegate.outcome.empty(); })) << tested.url;
        EXPECT_EQ(delegate.outcome, tested.outcome);
        EXPECT_TRUE(delegate.onMainThread);
        EXPECT_EQ(delegate.status, tested.status);
        // Let the request go before its delegate does.
        stepFrames(3);
    }
}

// The state read done or failed a frame before the response it announces: the status, the body's
// length and the error code still read 0 then. Looked at between every two frames until the
// outcome is heard, the state and the fields change together.
TEST_F(ExtraHTTPRequestTest, TheStateAndTheFieldsItAnnouncesChangeTogether)
{
    struct Case
    {
        std::string url;
        int state;
        const char* outcome;
    };
    for (const Case& tested :
         {Case{server.url("/status/201?body=hello"), kKTHTTPRequestStateCompleted, "finished"},
          Case{"http://127.0.0.1:1/", kKTHTTPRequestStateFailed, "failed"}})
    {
        SCOPED_TRACE(tested.url);
        NotedDelegate delegate;
        HTTPRequest* request =
            HTTPRequest::createWithUrl(&delegate, tested.url.c_str(), kKTHTTPRequestMethodGET);
        ASSERT_NE(request, nullptr);
        // Read after its outcome, when the request no longer holds itself.
        request->retain();
        ASSERT_TRUE(request->start(director->getScheduler()));
        int looks = 0;
        EXPECT_TRUE(test::stepFramesUntil([&] {
            const int state = request->getState();
            if (state == kKTHTTPRequestStateCompleted)
            {
                ++looks;
                EXPECT_EQ(request->getResponseStatusCode(), 201);
                EXPECT_EQ(request->getResponseDataLength(), 5);
                EXPECT_EQ(request->getErrorCode(), 0);
            }
            else if (state == kKTHTTPRequestStateFailed)
            {
                ++looks;
                EXPECT_NE(request->getErrorCode(), 0);
                EXPECT_FALSE(request->getErrorMessage().empty());
            }
            else
            {
                EXPECT_EQ(state, kKTHTTPRequestStateInProgress);
                EXPECT_TRUE(delegate.outcome.empty()) << "no outcome before its state";
            }
            return !delegate.outcome.empty();
        }));
        EXPECT_EQ(request->getState(), tested.state);
        EXPECT_EQ(delegate.outcome, tested.outcome);
        EXPECT_GE(looks, 1);
        stepFrames(3);
        request->release();
    }
}

} // namespace
} // namespace kite::extra
