/*
 * Sends requests from the HTTP client to a local test server and checks what comes back: status,
 * header text, body, error, callback count and the thread it ran on. Tests that need the whole
 * result use the fixture's get or fetch and compare the outcome; others start a request or build
 * one by hand, to watch callback order, reference counts or what happens when the client or the
 * Director goes away first. Callbacks of those requests are waited for by stepping frames, so a
 * count means little until frames have run. The size limit and the timeout are set on the client
 * before the request they are to affect.
 */
#include "tests/network/HttpClientFixture.h"
#include "tests/support/ProcessWatch.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace kite {
namespace {

using network::HttpClient;
using network::HttpRequest;
using network::HttpResponse;
using Type = HttpRequest::Type;

class HttpClientTest : public test::HttpClientFixture
{};

// A port nothing listens on: bound, then closed.
int closedPort()
{
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The zeroed address leaves the port at 0, which asks the system to pick a free one;
    // getsockname then reads back which it chose. listen is not called, so a later connection to
    // that port finds nobody.
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    // The port is held in network byte order and has to be converted before it goes into a URL:
    // 8080 is stored as the bytes 1F 90, which a little-endian machine would read as 36895.
    return ntohs(address.sin_port);
}

TEST_F(HttpClientTest, ResponsesCarryTheFinalStatusHeadersAndBodyOnTheMainThread)
{
    struct Case
    {
        std::string path;
        long code;
        const char* body;
        // The header text starts with it, or equals it when `whole`.
        const char* header;
        bool whole;
        // The header text must not hold it (a redirect's own fields).
        const char* absent;
    };
    // Escapes in a query belong to the address inside it: "/status/202%3Fbody%3Dpage" decodes to
    // "/status/202?body=page", so the body is asked of the redirect's target. In the raw reply,
    // %0D%0A%0D%0A is the line end plus the blank line that closes a header without fields.
    const std::vector<Case> cases = {
        {"/status/404?body=gone", 404, "gone", "HTTP/1.1 404 Not Found\n", false, nullptr},
        // "OK" whatever the server's wording.
        {"/status/200?reason=Fine&body=x", 200, "x", "HTTP/1.1 200 OK\n", false, nullptr},
        {"/status/201?body=made", 201, "made", "HTTP/1.1 201 Created\n", false, nullptr},
        // A code without a standard reason keeps the server's.
        {"/status/299?reason=Quite%20Fine", 299, "", "HTTP/1.1 299 Quite Fine\n", false, nullptr},
        {"/http10", 200, "old", "HTTP/1.1 200 OK\n", false, nullptr},
        {"/raw?text=HTTP/1.1%20200%20OK%0D%0A%0D%0Ahello", 200, "hello", "HTTP/1.1 200 OK", true,
         nullptr},
        {"/redirect?to=/status/202%3Fbody%3Dpage", 202, "page", "HTTP/1.1 202 Accepted\n", false,
         "Location"},
        {"/redirect/chain/3", 200, "end", "HTTP/1.1 200 OK\n", false, "Location"},
    };
    for (const Case& tested : cases)
    {
        const test::HttpOutcome outcome = get(server.url(tested.path));
        SCOPED_TRACE(tested.path);
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_TRUE(outcome.onMainThread);
        EXPECT_TRUE(outcome.succeed);
        EXPECT_EQ(outcome.code, tested.code);
        EXPECT_EQ(outcome.body, tested.body);
        EXPECT_EQ(outcome.error, "");
        // rfind from position 0 can match only at the start, so it gives 0 for a header that
        // begins with the text and npos otherwise, without searching the rest.
        if (tested.whole)
            EXPECT_EQ(outcome.header, tested.header);
        else
            EXPECT_EQ(outcome.header.rfind(tested.header, 0), 0u) << outcome.header;
        // The last line carries no line break, which is why the reply without fields must equal
        // the bare status line "HTTP/1.1 200 OK".
        EXPECT_NE(outcome.header.back(), '\n');
        if (tested.absent)
            EXPECT_EQ(outcome.header.find(tested.absent), std::string::npos) << outcome.header;
    }
}

TEST_F(HttpClientTest, RepeatedFieldsJoinAndKeepTheirOrder)
{
    // The names differ in case yet count as one field. The joined line stays where the first of
    // them stood and keeps its spelling, so "x-two: b" moves up before X-One. The leading line
    // break in the expected text ties the match to the start of a line.
    const test::HttpOutcome outcome =
        get(server.url("/status/200?header=X-Two:a&header=X-One:1&header=x-two:b"));
    EXPECT_NE(outcome.header.find("\nX-Two: a, b\nX-One: 1"), std::string::npos) << outcome.header;
}

TEST_F(HttpClientTest, MethodsBodiesAndHeadersAsSent)
{
    struct Case
    {
        Type type;
        std::vector<std::string> headers;
        std::string data;
        const char* method;
        long bodyLength;
        // The echo holds it, or (after '!') must not.
        std::vector<std::string> echoed;
    };
    // Data given to a GET, UNSET or DELETE request is dropped, so "ignored" arrives as 0 bytes.
    // The explicit length 3 keeps the zero byte in the POST body; built from the bare literal, the
    // string would end after "a". A header without a colon is sent with its own name as value, and
    // one with nothing after the colon is sent empty instead of being left out.
    const std::vector<Case> cases = {
        {Type::POST, {}, "", "POST", 0, {}},
        {Type::POST, {}, std::string("a\0b", 3), "POST", 3, {}},
        {Type::GET, {}, "ignored", "GET", 0, {}},
        {Type::UNSET, {}, "ignored", "GET", 0, {}},
        {Type::DELETE, {}, "ignored", "DELETE", 0, {}},
        {Type::PUT,
         {"Content-Type: text/plain"},
         "v=1",
         "PUT",
         3,
         {"Content-Type: application/x-www-form-urlencoded\n", "!text/plain"}},
        {Type::GET,
         {"X-Flag", "A: 1", "X-Empty:"},
         "",
         "GET",
         0,
         {"X-Flag: X-Flag\n", "A: 1\n", "X-Empty: \n"}},
    };
    for (size_t index = 0; index < cases.size(); ++index)
    {
        const Case& tested = cases[index];
        SCOPED_TRACE(index);
        const test::HttpOutcome outcome =
            fetch(tested.type, server.url("/echo?case=" + std::to_string(index)), tested.headers,
                  tested.data);
        EXPECT_EQ(outcome.body.rfind(std::string(tested.method) + "\n", 0), 0u) << outcome.body;
        for (const std::string& expected : tested.echoed)
        {
            // The mark is cut off before the search: "!text/plain" checks that "text/plain" is
            // nowhere in the echo, which shows that the form type replaced the caller's content
            // type and was not added beside it.
            if (expected[0] == '!')
                EXPECT_EQ(outcome.body.find(expected.substr(1)), std::string::npos) << outcome.body;
            else
                EXPECT_NE(outcome.body.find(expected), std::string::npos) << outcome.body;
        }
        const auto logged = server.requests();
        // Stops the test here, because back() on an empty log would be undefined. The newest entry
        // belongs to this case, as its outcome has already come back.
        ASSERT_FALSE(logged.empty());
        EXPECT_EQ(logged.back().method, tested.method);
        EXPECT_EQ(logged.back().bodyLength, tested.bodyLength);
    }
}

TEST_F(HttpClientTest, FailedTransfersReportMinusOneAndStillCallBack)
{
    // The failures come at different stages: no connection at all, a redirect to a scheme other
    // than HTTP, and a body cut off after 10 of 100 bytes. The later ones fail after a reply has
    // begun, yet their outcome must not carry its header either.
    const std::vector<std::string> urls = {
        "http://127.0.0.1:" + std::to_string(closedPort()) + "/",
        server.url("/redirect?to=ftp://127.0.0.1/file"),
        server.url("/redirect?to=file:///etc/passwd"),
        server.url("/cut?length=100&send=10"),
    };
    for (const std::string& url : urls)
    {
        const test::HttpOutcome outcome = get(url);
        SCOPED_TRACE(url);
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_TRUE(outcome.onMainThread);
        EXPECT_FALSE(outcome.succeed);
        EXPECT_EQ(outcome.code, -1);
        EXPECT_NE(outcome.error, "");
        EXPECT_EQ(outcome.header, "");
    }
}

TEST_F(HttpClientTest, ABodyPastTheLimitFailsItsRequestWithoutBeingKept)
{
    // 1 << 20 is 1048576 bytes, and the limit itself is still allowed: a body of exactly that size
    // succeeds and one byte more fails. The 10 GiB case also needs a size wider than 32 bits,
    // since 10737418240 cut to a signed 32-bit number is -2147483648, which would seem to be below
    // the limit.
    client()->setMaxResponseSize(1 << 20);
    const std::pair<const char*, bool> cases[] = {
        {"/big?size=1048576", true},
        {"/big?size=1048577", false},
        // 10 GiB announced, and a body without end: each stops at the limit.
        {"/big?size=10737418240", false},
        {"/chunked?size=1000000000000000", false},
    };
    for (const auto& [path, succeeds] : cases)
    {
        const test::HttpOutcome outcome = get(server.url(path));
        SCOPED_TRACE(path);
        EXPECT_EQ(outcome.succeed, succeeds);
        if (succeeds)
            EXPECT_EQ(outcome.body.size(), 1u << 20);
        else
            EXPECT_EQ(outcome.error, "the response is larger than 1048576 bytes");
    }
}

TEST_F(HttpClientTest, HeaderLinesThatWouldAddLinesOfTheirOwnAreRefusedUnsent)
{
    // The server's log is compared before and after, because the error text alone would not show
    // that nothing was sent.
    const size_t before = server.requests().size();
    // The length 10 takes in the zero byte: six characters for "X-Nul:", then the space, "a", the
    // zero and "b". Without it the string would end at "a" and be an ordinary header.
    const std::string headers[] = {"X-A: 1\r\nX-Injected: 1", "X-Injected\r\n: 1", "Bad Name: 1",
                                   std::string("X-Nul: a\0b", 10)};
    for (const std::string& header : headers)
    {
        const test::HttpOutcome outcome = fetch(Type::GET, server.url("/echo"), {header});
        EXPECT_FALSE(outcome.succeed);
        EXPECT_EQ(outcome.error, "the request was refused");
    }
    EXPECT_EQ(server.requests().size(), before);
}

TEST_F(HttpClientTest, AServerThatStallsTimesOut)
{
    // Kept as a duration so that the elapsed time can be divided by it, which gives a plain
    // number: 2.5 seconds over a timeout of 1 second is 2.5.
    const std::chrono::seconds timeout(1);
    client()->setTimeout(int(timeout.count()));
    const auto started = std::chrono::steady_clock::now();
    const test::HttpOutcome outcome = get(server.url("/stall"));
    EXPECT_EQ(outcome.code, -1);
    // Its own timeout ended it, not the client's default one nor the server's close, both 30 s
    // away: within ten of its timeouts however busy the machine.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - started) / timeout,
              10);
}

TEST_F(HttpClientTest, CallbacksComeInCompletionOrder)
{
    std::vector<std::string> order;
    auto collect = [&](const std::string& path) {
        auto* request = new HttpRequest();
        request->setRequestType(Type::GET);
        request->setUrl(server.url(path));
        // The list is captured by reference, so it has to outlive the waits below. The path is
        // copied, because the parameter refers to a temporary string that is gone long before the
        // callback runs.
        request->setResponseCallback(
            [&order, path](HttpClient*, HttpResponse*) { order.push_back(path); });
        client()->sendImmediate(request);
        // Gives up the reference that new created. The callback still comes later, so the client
        // has to hold the request itself while it is in flight.
        request->release();
    };
    collect("/slow?ms=800");
    collect("/status/200?body=b");
    // The third request waits until the second has reported, which fixes the order of those two.
    // The first, sent before both, needs 800 ms and so comes last; sending order would have put it
    // first.
    ASSERT_TRUE(test::stepFramesUntil([&] { return order.size() == 1; }));
    collect("/status/200?body=c");
    ASSERT_TRUE(test::stepFramesUntil([&] { return order.size() == 3; }));
    EXPECT_EQ(order, (std::vector<std::string>{"/status/200?body=b", "/status/200?body=c",
                                               "/slow?ms=800"}));
}

// The older callback form, on a target the request retains.
class Receiver : public Ref
{
public:
    void onResponse(HttpClient* client, HttpResponse* response)
    {
        ++calls;
        code = response->getResponseCode();
    }
    int calls = 0;
    long code = 0;
};

TEST_F(HttpClientTest, TheTargetFormIsCalledWhenNoFunctionIsSetAndItsTargetReleased)
{
    client()->sendImmediate(nullptr);
    auto* receiver = new Receiver();
    auto* request = new HttpRequest();
    request->setUrl(server.url("/status/204"));
    request->setResponseCallback(receiver, httpresponse_selector(Receiver::onResponse));
    // One reference comes from new and one from the request. The count falls back to 1 when the
    // request is destroyed, which takes both the release below and the client letting go of it
    // after the callback.
    EXPECT_EQ(receiver->getReferenceCount(), 2u);
    client()->sendImmediate(request);
    request->release();
    ASSERT_TRUE(test::stepFramesUntil([&] { return receiver->calls > 0; }));
    EXPECT_EQ(receiver->code, 204);
    EXPECT_EQ(receiver->getReferenceCount(), 1u);
    receiver->release();
}

TEST_F(HttpClientTest, DestroyingTheClientStopsTransfersAndDropsTheirCallbacks)
{
    const std::chrono::seconds slowReply(30);
    auto outcome = start(Type::GET, server.url("/stall"));
    auto other =
        start(Type::GET, server.url("/slow?ms=" + std::to_string(slowReply.count() * 1000)));
    const auto started = std::chrono::steady_clock::now();
    HttpClient::destroyInstance();
    // Stopped, not waited for: the client went before either reply could have come.
    EXPECT_LT(std::chrono::steady_clock::now() - started, slowReply);
    // Gives a callback that was wrongly left in a queue the chance to run; without these frames
    // the zero counts would prove nothing.
    stepFrames(3);
    EXPECT_EQ(outcome->calls, 0);
    EXPECT_EQ(other->calls, 0);
}

TEST_F(HttpClientTest, ATransferOutlivingTheDirectorNeverReachesIt)
{
    // Taken before the request starts, so that the difference afterwards holds the threads that
    // came with the transfer and not those already running.
    const std::set<std::string> before = test::threadIds();
    // The 300 ms delay keeps the transfer under way while the Director ends, so its reply arrives
    // afterwards.
    auto outcome = start(Type::GET, server.url("/slow?ms=300"));
    const std::set<std::string> transfer = test::threadsSince(before);
    Director::getInstance()->end();
    Director::getInstance()->mainLoop();
    // The transfer ends with no Director, its thread with it, having handed the reply to the ended
    // Director's scheduler.
    EXPECT_TRUE(test::waitUntil([&] { return test::threadsEnded(transfer); }));
    HttpClient::destroyInstance();
    EXPECT_EQ(outcome->calls, 0);
}

} // namespace
} // namespace kite
