#include "tests/network/WebSocketFixture.h"
#include "tests/platform/FileUtilsFixture.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/FileAccessWatch.h"
#include "tests/support/LocalServerProcess.h"
#include "kite/network/WsThreadHelper.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RawWebSocketServer.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/SilentListener.h"
#include "tests/support/TemporaryPath.h"
#include "tests/support/TestInChild.h"

#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sys/stat.h>
#include <thread>

namespace kite::test {
namespace {

using network::WebSocket;
using network::WsThreadHelper;
using Frames = std::vector<std::vector<std::string>>;
using Raw = RawWebSocketServer;

TEST(WebSocketUrlTest, TheHostPortAndPathComeFromTheUrl)
{
    struct Case
    {
        const char* url;
        const char* host;
        int port;
        const char* path;
        bool secure;
    };
    const Case cases[] = {
        {"ws://host:9000/chat?room=1", "host", 9000, "/chat?room=1", false},
        {"host", "host", 80, "/", false},
        {"ws://host", "host", 80, "/", false},
        {"ws://host/", "host", 80, "/", false},
        // A colon in the path is no port separator.
        {"ws://host/a:b", "host", 80, "/a:b", false},
        {"wss://host", "host", 443, "/", true},
        {"wss://host:8443/x", "host", 8443, "/x", true},
        // An IPv6 address stands in brackets, its colons no port separators.
        {"ws://[::1]:9000/chat", "::1", 9000, "/chat", false},
        {"wss://[2001:db8::7]/", "2001:db8::7", 443, "/", true},
        // A port past the largest is no port.
        {"ws://host:99999999999999999999/", "host", 0, "/", false},
    };
    for (const Case& c : cases)
    {
        const WebSocket::Address address = WebSocket::parseUrl(c.url);
        EXPECT_EQ(address.host, c.host) << c.url;
        EXPECT_EQ(address.port, c.port) << c.url;
        EXPECT_EQ(address.path, c.path) << c.url;
        EXPECT_EQ(address.secure, c.secure) << c.url;
    }
}

class WebSocketTest : public WebSocketFixture
{
protected:
    // A socket to `url`, stepped until it opens or fails. One that opens carries a message there
    // and back; one that is refused gives one log line naming `hostAndPort` and `reason`.
    void expectOpening(const std::string& url, bool opens, const std::string& hostAndPort,
                       const std::string& reason)
    {
        test::LogCapture log;
        WebSocketRecorder recorder;
        WebSocket socket;
        socket.init(recorder, url);
        ASSERT_TRUE(stepFramesUntil([&] { return recorder.opens + recorder.errors > 0; }));
        ASSERT_EQ(recorder.opens, opens ? 1 : 0) << log.text();
        if (!opens)
        {
            EXPECT_EQ(log.count("WebSocket: "), 1) << log.text();
            EXPECT_TRUE(log.contains(hostAndPort + " failed: the server is not trusted: " + reason))
                << log.text();
            return;
        }
        socket.send("secret");
        ASSERT_TRUE(stepFramesUntil([&] { return !recorder.messages.empty(); }));
        EXPECT_EQ(recorder.messages[0].first, "secret");
    }
};

// A server that misbehaves on purpose, and what one socket to it must come to: the messages it
// hears (each once), whether it fails (an error before the closing), and the close frames the
// server gets from it.
struct HostileServerCase
{
    std::string what;
    Raw::Script script;
    std::vector<std::string> heard;
    bool fails;
    std::vector<int> serverSaw;
    // Sent once the socket opens.
    std::vector<std::string> sends = {};
};

Raw::Script sending(const std::string& afterOpening)
{
    Raw::Script script;
    script.afterOpening = afterOpening;
    return script;
}

Raw::Script answeringWith(const std::string& extraFields, const std::string& afterOpening = "")
{
    Raw::Script script = sending(afterOpening);
    script.extraFields = extraFields;
    return script;
}

// Steps frames until the socket to the case's server has closed and the server's connection has
// ended, then checks what both sides saw, and that no frame handed over more than its share.
void expectCase(const HostileServerCase& c)
{
    SCOPED_TRACE(c.what);
    Raw server(c.script);
    WebSocketRecorder recorder;
    WebSocket socket;
    socket.init(recorder, server.url());
    size_t mostInAFrame = 0;
    size_t before = 0;
    bool sent = false;
    ASSERT_TRUE(stepFramesUntil([&] {
        mostInAFrame = std::max(mostInAFrame, recorder.messages.size() - before);
        before = recorder.messages.size();
        if (recorder.opens == 1 && !sent)
        {
            sent = true;
            for (const std::string& text : c.sends)
                socket.send(text);
        }
        return recorder.closes == 1 && server.ended();
    }));
    std::vector<std::string> heard;
    for (const auto& message : recorder.messages)
        heard.push_back(message.first);
    EXPECT_EQ(heard, c.heard);
    EXPECT_EQ(recorder.errors, c.fails ? 1 : 0);
    EXPECT_EQ(recorder.closes, 1);
    EXPECT_EQ(server.closeStatuses(), c.serverSaw);
    EXPECT_LE(mostInAFrame, WsThreadHelper::kMessagesPerFrame);
}

// Runs the disabled test `name` of this suite in a child process: a row that could crash the
// program fails the test instead.
void expectChildPasses(const std::string& name)
{
    const pid_t child = startTestInChild("WebSocketTest.DISABLED_" + name);
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name << ": " << status;
}

// Whether this machine has an IPv6 loopback to serve on.
bool hasIPv6Loopback()
{
    const int probe = socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    address.sin6_addr = in6addr_loopback;
    const bool bound =
        probe >= 0 && bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    if (probe >= 0)
        close(probe);
    return bound;
}

TEST_F(WebSocketTest, MessagesGoOutAsFramesOfAtMost2048BytesAndComeBackWhole)
{
    // Until a server answers, a socket is connecting and sends nothing it is given: a server
    // that never answers gets the opening request alone.
    {
        SilentListener silent;
        WebSocketRecorder waiting;
        WebSocket connecting;
        connecting.init(waiting, silent.url("ws"));
        ASSERT_TRUE(stepFramesUntil(
            [&] { return silent.received().find("\r\n\r\n") != std::string::npos; }));
        EXPECT_EQ(connecting.getReadyState(), WebSocket::State::CONNECTING);
        connecting.send("too early");
        connecting.close();
        const std::string& sent = silent.received();
        EXPECT_EQ(sent.size(), sent.find("\r\n\r\n") + 4) << "something followed the request";
        EXPECT_EQ(waiting.opens, 0);
    }

    WebSocketRecorder recorder;
    auto socket = open(recorder);
    ASSERT_TRUE(stepFramesUntil([&] { return recorder.opens == 1; }));
    EXPECT_EQ(socket->getReadyState(), WebSocket::State::OPEN);

    std::vector<unsigned char> binary(5000);
    for (size_t i = 0; i < binary.size(); ++i)
        binary[i] = static_cast<unsigned char>(i * 7);
    socket->send(binary.data(), static_cast<unsigned int>(binary.size()));
    socket->send("one");
    socket->send("two");
    socket->send("three");
    ASSERT_TRUE(stepFramesUntil([&] { return recorder.messages.size() == 4; }));

    EXPECT_EQ(recorder.messages[0].first,
              std::string(reinterpret_cast<const char*>(binary.data()), binary.size()));
    EXPECT_TRUE(recorder.messages[0].second);
    EXPECT_EQ(recorder.messages[1], std::make_pair(std::string("one"), false));
    EXPECT_EQ(recorder.messages[3], std::make_pair(std::string("three"), false));
    EXPECT_TRUE(recorder.textEndsWithZero);
    const Frames expected = {{"2", "0", "2048"}, {"0", "0", "2048"}, {"0", "1", "904"},
                             {"1", "1", "3"},    {"1", "1", "3"},    {"1", "1", "5"}};
    EXPECT_EQ(frames(), expected);

    socket->close();
    EXPECT_EQ(socket->getReadyState(), WebSocket::State::CLOSED);
    socket->send("too late");
    EXPECT_TRUE(stepFramesUntil([&] { return connectionsEnded() == 1; }));
    // The server is told of the closing, and nothing follows it.
    Frames closed = expected;
    closed.push_back({"8", "1", "2", "1000"});
    EXPECT_EQ(frames(), closed);
    EXPECT_EQ(recorder.closes, 1);
}

// A socket of a derived class that watches the worker's steps: startInSubThread once, then
// serviceInSubThread until one answers 1; endInSubThread is never called. It closes first thing in
// its destructor, so no step meets it half destroyed.
class SteppedSocket : public WebSocket
{
public:
    ~SteppedSocket() override { close(); }

    void startInSubThread() override
    {
        steps += 's';
        WebSocket::startInSubThread();
    }
    int serviceInSubThread() override
    {
        const int answer = WebSocket::serviceInSubThread();
        steps += answer == 0 ? 'v' : 'e';
        return answer;
    }
    void endInSubThread() override { steps += 'x'; }

    // Written by the worker; read once close() has waited for it.
    std::string steps;
};

TEST_F(WebSocketTest, TheWorkerRunsADerivedSocketsStepsInOrder)
{
    WebSocketRecorder recorder;
    SteppedSocket socket;
    socket.init(recorder, server.webSocketUrl("/ws"));
    ASSERT_TRUE(stepFramesUntil([&] { return recorder.opens == 1; }));
    socket.close();
    ASSERT_GE(socket.steps.size(), 3u);
    EXPECT_EQ(socket.steps.front(), 's');
    EXPECT_EQ(socket.steps.back(), 'e');
    EXPECT_EQ(socket.steps.find_first_not_of('v', 1), socket.steps.size() - 1) << socket.steps;
}

TEST_F(WebSocketTest, AMessageSentInFragmentsArrivesOnceWhole)
{
    WebSocketRecorder recorder;
    auto socket = open(recorder, "?fragments");
    ASSERT_TRUE(stepFramesUntil([&] { return !recorder.messages.empty(); }));
    stepFramesWithPauses(30);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0], std::make_pair(std::string("alpha-beta-gamma"), false));
}

TEST_F(WebSocketTest, AMessageOverItsLimitEndsTheConnectionWithStatus1009)
{
    // Over every limit, and over the binary one alone.
    for (const size_t size : {size_t(20) << 20, (size_t(1) << 20) + 1})
    {
        SCOPED_TRACE(size);
        const int endedBefore = connectionsEnded();
        const size_t framesBefore = frames().size();
        WebSocketRecorder recorder;
        auto socket = open(recorder, "?size=" + std::to_string(size));
        ASSERT_TRUE(stepFramesUntil([&] { return recorder.closes == 1; }));
        EXPECT_EQ(recorder.errors, 1);
        EXPECT_TRUE(recorder.messages.empty());
        EXPECT_EQ(socket->getReadyState(), WebSocket::State::CLOSED);
        ASSERT_TRUE(stepFramesUntil([&] { return connectionsEnded() == endedBefore + 1; }));
        // The close frame carries 1009, and gets through: the client reads on after it, so the
        // connection is not reset before the server has read it.
        const Frames all = frames();
        const Frames sent(all.begin() + static_cast<long>(framesBefore), all.end());
        EXPECT_EQ(sent, (Frames{{"8", "1", "2", "1009"}}));
    }
}

// What no server may send fails the connection: text that is not UTF-8, in a message or a close
// frame's reason, with a close frame of status 1007; reserved bits and opcodes by dropping the
// connection at once, as the library does. A masked frame the library unmasks and delivers.
TEST_F(WebSocketTest, FramesNoServerMaySendFailTheConnection)
{
    struct Case
    {
        const char* query;
        const char* closeStatus; // empty: no close frame
    };
    const Case cases[] = {
        {"?bad=utf8", "1007"}, {"?bad=reason", "1007"}, {"?bad=opcode", ""}, {"?bad=reserved", ""}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.query);
        const size_t framesBefore = frames().size();
        const int endedBefore = connectionsEnded();
        WebSocketRecorder recorder;
        auto socket = open(recorder, c.query);
        ASSERT_TRUE(stepFramesUntil([&] { return recorder.closes == 1; }));
        EXPECT_EQ(recorder.errors, 1);
        EXPECT_TRUE(recorder.messages.empty());
        ASSERT_TRUE(stepFramesUntil([&] { return connectionsEnded() == endedBefore + 1; }));
        const Frames all = frames();
        const Frames sent(all.begin() + static_cast<long>(framesBefore), all.end());
        const Frames expected = *c.closeStatus == '\0' ? Frames{} : Frames{{c.closeStatus}};
        Frames statuses;
        for (const auto& frame : sent)
            statuses.push_back({frame.back()});
        EXPECT_EQ(statuses, expected);
    }

    WebSocketRecorder recorder;
    auto socket = open(recorder, "?bad=masked");
    ASSERT_TRUE(stepFramesUntil([&] { return !recorder.messages.empty(); }));
    EXPECT_EQ(recorder.messages[0], std::make_pair(std::string("masked"), false));
    EXPECT_EQ(recorder.errors, 0);
}

// No extension is offered, so an answer that names one is refused before anything it would bring:
// the doubled offer that steered the extension's writes, and the messages it looped on once agreed
// (one uncompressed, one with the second reserved bit, one masked, an empty text sent after
// another). The independent python3-websockets server agrees the extension when it is offered;
// it echoes the empty text. In a child process, as a client that took the extension could crash.
TEST_F(WebSocketTest, AnAnswerNamingAnExtensionIsRefused)
{
    expectChildPasses("AnAnswerNamingAnExtensionIsRefused");
}

TEST_F(WebSocketTest, DISABLED_AnAnswerNamingAnExtensionIsRefused)
{
    const std::string agreed = "Sec-WebSocket-Extensions: permessage-deflate\r\n";
    const HostileServerCase cases[] = {
        {"named twice",
         answeringWith("Sec-WebSocket-Extensions: permessage-deflate, permessage-deflate\r\n"),
         {},
         true,
         {}},
        {"agreed, then an uncompressed message",
         answeringWith(agreed, Raw::frame(0x81, "plain")),
         {},
         true,
         {}},
        {"agreed, then a frame with the second reserved bit",
         answeringWith(agreed, Raw::frame(0xA1, "rsv2")),
         {},
         true,
         {}},
        {"agreed, then a masked frame",
         answeringWith(agreed, Raw::frame(0x81, "masked", true)),
         {},
         true,
         {}},
        {"agreed, then an empty text after another",
         answeringWith(agreed),
         {},
         true,
         {},
         {"a", ""}},
    };
    for (const HostileServerCase& c : cases)
        expectCase(c);

    test::LocalServerProcess echo;
    std::string error;
    ASSERT_TRUE(echo.startWebSocketsEcho(test::temporaryPath("websockets-echo.stderr"), &error))
        << error;
    WebSocketRecorder recorder;
    WebSocket socket;
    socket.init(recorder, echo.webSocketUrl("/"));
    ASSERT_TRUE(stepFramesUntil([&] { return recorder.opens + recorder.errors > 0; }));
    socket.send("first");
    socket.send("");
    socket.send("last");
    ASSERT_TRUE(stepFramesUntil([&] { return recorder.messages.size() >= 3; }));
    const std::vector<std::pair<std::string, bool>> echoed = {
        {"first", false}, {"", false}, {"last", false}};
    EXPECT_EQ(recorder.messages, echoed);
    EXPECT_EQ(recorder.errors, 0);
}

// A close status the protocol leaves to no server, or a close payload too short for one, fails the
// connection: the server gets 1002 in answer, and the socket's error comes before its closing. A
// status a server may send is a clean close, answered with the same status.
TEST_F(WebSocketTest, CloseStatusesNoServerMaySendFailTheConnectionWith1002)
{
    const std::string before = Raw::frame(0x81, "before");
    std::vector<HostileServerCase> cases;
    for (const int status : {0, 999, 1004, 1005, 1006, 1015, 2999, 5000, 65535})
        cases.push_back({"status " + std::to_string(status),
                         sending(before + Raw::closeFrame(status)),
                         {"before"},
                         true,
                         {1002}});
    cases.push_back({"one byte",
                     sending(before + Raw::frame(0x88, std::string(1, '\x03'))),
                     {"before"},
                     true,
                     {1002}});
    for (const int status : {1000, 1011, 4999})
        cases.push_back({"status " + std::to_string(status),
                         sending(before + Raw::closeFrame(status)),
                         {"before"},
                         false,
                         {status}});
    cases.push_back({"no status", sending(before + Raw::frame(0x88, "")), {"before"}, false, {-1}});
    for (const HostileServerCase& c : cases)
        expectCase(c);
}

// A frame header that claims more than the message may hold is refused, whatever follows it (a few
// bytes, nothing, or the whole frame, which the library reads on into a full buffer once told to end
// the connection there), and the server gets 1009.
TEST_F(WebSocketTest, AFrameHeaderClaimingMoreThanTheLimitFailsTheConnectionWith1009)
{
    const std::string fragment(700 << 10, 'f');
    const HostileServerCase cases[] = {
        {"2^63-1 bytes, then three",
         sending(Raw::header(0x82, (uint64_t(1) << 63) - 1) + "abc"),
         {},
         true,
         {1009}},
        {"2^32+5 bytes, then nothing",
         sending(Raw::header(0x81, (uint64_t(1) << 32) + 5)),
         {},
         true,
         {1009}},
        // 700 KiB gathered, and a last fragment that would take the binary message past 1 MiB.
        {"a fragment past the binary limit",
         sending(Raw::frame(0x02, fragment) + Raw::header(0x80, fragment.size()) + "xyz"),
         {},
         true,
         {1009}},
        {"a byte past the binary limit, sent whole",
         sending(Raw::frame(0x82, std::string((1 << 20) + 1, 'z'))),
         {},
         true,
         {1009}},
    };
    for (const HostileServerCase& c : cases)
        expectCase(c);
}

// Control frames out of their shape, and a continuation with no message begun, fail the
// connection; what came before them is heard.
TEST_F(WebSocketTest, FramesOutOfTheirShapeFailTheConnection)
{
    const HostileServerCase cases[] = {
        {"a ping over 125 bytes",
         sending(Raw::frame(0x81, "before") + Raw::frame(0x89, std::string(126, 'p'))),
         {"before"},
         true,
         {}},
        {"a ping in fragments",
         sending(Raw::frame(0x81, "before") + Raw::frame(0x09, "pi") + Raw::frame(0x80, "ng")),
         {"before"},
         true,
         {}},
        {"a continuation with no message begun",
         sending(Raw::frame(0x81, "before") + Raw::frame(0x80, "orphan")),
         {"before"},
         true,
         {}},
    };
    for (const HostileServerCase& c : cases)
        expectCase(c);
}

// Text and close reasons are checked as they arrive: the piece that breaks UTF-8 fails the
// connection with 1007, a character split across fragments is whole. A long frame broken in its
// first block is refused there, before the library reads the rest of it.
TEST_F(WebSocketTest, TextOrACloseReasonThatIsNotUtf8FailsTheConnectionWith1007)
{
    const std::string euro = "\xe2\x82\xac";
    std::string broken(200 << 10, 'a');
    broken[10] = '\xff';
    const HostileServerCase cases[] = {
        {"a character split across fragments",
         sending(Raw::frame(0x01, "pre" + euro.substr(0, 1)) + Raw::frame(0x00, euro.substr(1, 1))
                 + Raw::frame(0x80, euro.substr(2) + "post") + Raw::closeFrame(1000)),
         {"pre" + euro + "post"},
         false,
         {1000}},
        {"a first byte whose next byte, in the next fragment, cannot follow it",
         sending(Raw::frame(0x01, "a\xe0") + Raw::frame(0x80, "\x80")),
         {},
         true,
         {1007}},
        {"a fragment not UTF-8, the message not yet ended",
         sending(Raw::frame(0x01, "ok") + Raw::frame(0x00, "\xc3\x28")),
         {},
         true,
         {1007}},
        {"a message ending inside a character",
         sending(Raw::frame(0x81, "x" + euro.substr(0, 2))),
         {},
         true,
         {1007}},
        {"a long frame broken in its first block",
         sending(Raw::frame(0x81, broken)),
         {},
         true,
         {1007}},
        {"a close reason not UTF-8",
         sending(Raw::frame(0x81, "before") + Raw::frame(0x88, std::string("\x03\xe8\xff", 3))),
         {"before"},
         true,
         {1007}},
    };
    for (const HostileServerCase& c : cases)
        expectCase(c);
}

// The opening answer is bounded: a doubled accept field is refused, and an answer that does not
// come whole within the opening limit (none at all, or one trickling in) fails the socket at the
// limit. The server gets no close frame: nothing was ever open.
TEST_F(WebSocketTest, AnOpeningAnswerNoClientMayTakeFailsTheSocket)
{
    WebSocket::setOpeningLimit(1);
    Raw::Script silent;
    silent.silent = true;
    // A byte every 40 ms: the whole answer takes about five seconds.
    Raw::Script trickled;
    trickled.trickle = std::chrono::milliseconds(40);
    const HostileServerCase cases[] = {
        {"a second, wrong accept after the right one",
         answeringWith("Sec-WebSocket-Accept: AAAAAAAAAAAAAAAAAAAAAAAAAAA=\r\n"),
         {},
         true,
         {}},
        {"a server that never answers", silent, {}, true, {}},
        {"an answer trickling in", trickled, {}, true, {}},
    };
    for (const HostileServerCase& c : cases)
        expectCase(c);
}

// What a frame delivers is bounded: past the cap of bytes waiting for the main thread, the worker
// stops reading until the frame has taken them, so a burst of large messages spreads over frames.
TEST_F(WebSocketTest, ABurstPastTheQueueCapArrivesWholeAFewMessagesAFrame)
{
    constexpr size_t kMessage = 1 << 20;
    constexpr size_t kCount = 40;
    WebSocket::setMaxQueuedBytes(2 * kMessage);
    WebSocketRecorder recorder;
    auto socket = open(recorder, "?pushbinary=" + std::to_string(kCount)
                                     + "&pushsize=" + std::to_string(kMessage));
    size_t mostInAFrame = 0;
    size_t before = 0;
    // Each check follows one frame: how many messages that frame delivered.
    ASSERT_TRUE(stepFramesUntil([&] {
        mostInAFrame = std::max(mostInAFrame, recorder.messages.size() - before);
        before = recorder.messages.size();
        return recorder.messages.size() == kCount;
    }));
    for (size_t i = 0; i < kCount; ++i)
        ASSERT_EQ(recorder.messages[i].first, std::string(kMessage, static_cast<char>(i))) << i;
    // Three pass the cap, and the last read may have completed one more.
    EXPECT_LE(mostInAFrame, 4u);
}

TEST_F(WebSocketTest, AnOpeningThatWouldCarryLinesOfItsOwnIsRefused)
{
    const std::vector<std::string> protocolWithLine = {"chat\r\nX-Injected: 1"};
    const std::pair<std::string, const std::vector<std::string>*> cases[] = {
        {server.webSocketUrl("/ws\r\nX-Injected: 1"), nullptr},
        {server.webSocketUrl("/ws"), &protocolWithLine},
    };
    const size_t eventsBefore = events().size();
    for (const auto& [url, protocols] : cases)
    {
        WebSocketRecorder recorder;
        WebSocket socket;
        socket.init(recorder, url, protocols);
        ASSERT_TRUE(stepFramesUntil([&] { return recorder.closes == 1; }));
        EXPECT_EQ(recorder.errors, 1);
        EXPECT_EQ(recorder.opens, 0);
    }
    EXPECT_EQ(events().size(), eventsBefore);
}

TEST_F(WebSocketTest, TheServerClosingIsReportedOnceAndWhatFollowsItIsDropped)
{
    WebSocketRecorder recorder;
    auto socket = open(recorder, "?close=1000&after=50");
    ASSERT_TRUE(stepFramesUntil([&] { return recorder.closes == 1; }));
    stepFramesWithPauses(30);
    socket->close();
    EXPECT_EQ(recorder.closes, 1);
    EXPECT_EQ(recorder.opens, 1);
    EXPECT_EQ(recorder.errors, 0);
    EXPECT_TRUE(recorder.messages.empty());
}

// Only the upgrade of this very request opens the socket, however slowly it arrives; any other
// answer is refused with one log line naming the server.
TEST_F(WebSocketTest, OnlyAnExactUpgradeOpensTheSocket)
{
    const std::pair<const char*, bool> cases[] = {{"?answer=trickle", true},
                                                  {"?answer=status", false},
                                                  {"?answer=accept", false},
                                                  {"?answer=endless", false}};
    for (const auto& [query, opens] : cases)
    {
        SCOPED_TRACE(query);
        test::LogCapture log;
        WebSocketRecorder recorder;
        auto socket = open(recorder, query);
        ASSERT_TRUE(stepFramesUntil([&] { return recorder.opens + recorder.errors > 0; }));
        EXPECT_EQ(recorder.opens, opens ? 1 : 0);
        if (opens)
            continue;
        ASSERT_TRUE(stepFramesUntil([&] { return recorder.closes == 1; }));
        EXPECT_EQ(log.count("WebSocket: "), 1) << log.text();
        EXPECT_TRUE(log.contains("127.0.0.1:" + std::to_string(server.httpPort()))) << log.text();
    }
}

TEST_F(WebSocketTest, TheOpeningNamesTheHostAndTheOriginWithItsScheme)
{
    WebSocketRecorder recorder;
    auto socket = open(recorder);
    ASSERT_TRUE(stepFramesUntil([&] { return recorder.opens == 1; }));
    const std::string host = "127.0.0.1:" + std::to_string(server.httpPort());
    const auto all = events();
    const auto fields = std::find_if(all.begin(), all.end(),
                                     [](const auto& event) { return event[0] == "FIELDS"; });
    ASSERT_NE(fields, all.end());
    EXPECT_EQ(*fields, (std::vector<std::string>{"FIELDS", host, "http://" + host}));
}

TEST_F(WebSocketTest, ClosingDropsWhatWasNotYetDeliveredAndEndsTheConnection)
{
    WebSocketRecorder recorder;
    auto socket = open(recorder);
    ASSERT_TRUE(stepFramesUntil([&] { return recorder.opens == 1; }));
    socket->send("queued");
    // The echo goes out as soon as the server has the message, and waits in the queue: no frame
    // runs meanwhile.
    ASSERT_TRUE(waitUntil([&] { return frames().size() == 1; }));
    socket->close();
    EXPECT_EQ(recorder.closes, 1);
    EXPECT_TRUE(stepFramesUntil([&] { return connectionsEnded() == 1; }));
    stepFramesWithPauses(30);
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_EQ(recorder.closes, 1);
}

TEST_F(WebSocketTest, ClosingFromTheMessageHandlerDeliversNothingMore)
{
    WebSocketRecorder recorder;
    auto socket = open(recorder, "?push=50");
    recorder.onEachMessage = [&] { socket->close(); };
    ASSERT_TRUE(stepFramesUntil([&] { return recorder.closes == 1; }));
    stepFramesWithPauses(30);
    EXPECT_EQ(recorder.messages.size(), 1u);
}

TEST_F(WebSocketTest, AClosedPortGivesOneErrorAndNeverOpens)
{

    WebSocketRecorder recorder;
    WebSocket socket;
    socket.init(recorder, "ws://127.0.0.1:" + std::to_string(test::closedPort()) + "/");
    ASSERT_TRUE(stepFramesUntil([&] { return recorder.errors == 1 && recorder.closes == 1; }));
    stepFramesWithPauses(30);
    EXPECT_EQ(recorder.errors, 1);
    EXPECT_EQ(recorder.opens, 0);
    socket.send("nothing");
}

TEST_F(WebSocketTest, ASocketCanGoWhileItConnectsOrWhileABurstArrives)
{
    {
        WebSocketRecorder recorder;
        auto socket = open(recorder, "?push=1000");
    }
    WebSocketRecorder recorder;
    auto socket = open(recorder, "?push=1000");
    ASSERT_TRUE(stepFramesUntil([&] { return !recorder.messages.empty(); }));
    socket.reset();
    stepFramesWithPauses(15);
    EXPECT_EQ(recorder.closes, 0);
}

TEST_F(WebSocketTest, ABurstArrivesWholeAndInOrderWithinAFewFrames)
{
    WebSocketRecorder recorder;
    auto socket = open(recorder, "?push=1000");
    ASSERT_TRUE(stepFramesUntil([&] { return recorder.messages.size() == 1000; }));
    for (size_t i = 0; i < recorder.messages.size(); ++i)
        ASSERT_EQ(recorder.messages[i].first, "m" + std::to_string(i));
}

TEST_F(WebSocketTest, SecureSocketsOpenOnlyToAVerifiedServer)
{
    const std::string certificates = LocalServer::certificates();
    struct Case
    {
        const char* serverCertificate;
        const char* trusted; // empty: the system's authorities
        bool opens;
        const char* reason; // of a refusal, as the log gives it
    };
    const Case cases[] = {
        {"server", "server.pem", true, ""},
        // Issued by an authority the file holds.
        {"issued", "ca.pem", true, ""},
        {"server", "", false, "self-signed certificate"},
        // Trusted, but issued to another host name.
        {"otherhost", "otherhost.pem", false, "IP address mismatch"},
        // Issued by a trusted authority to this address, but past its date.
        {"expired", "ca.pem", false, "certificate has expired"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.serverCertificate) + " " + c.trusted);
        WebSocket::setTrustedCertificateFile(*c.trusted ? certificates + "/" + c.trusted : "");
        LocalServer& tlsServer = LocalServer::shared(c.serverCertificate);
        expectOpening(tlsServer.secureWebSocketUrl("/ws"), c.opens,
                      "127.0.0.1:" + std::to_string(tlsServer.httpsPort()), c.reason);
    }
    WebSocket::setTrustedCertificateFile("");
}

// The TLS library reads the authorities' file itself: a FIFO there is refused (one line) before it
// could hold the connection for ever, and the socket reports an error.
TEST_F(WebSocketTest, AFifoInPlaceOfTheAuthoritiesFailsTheSecureSocketAtOnce)
{
    TempFolder folder;
    const std::string fifo = folder.path() + "authorities.pem";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    WebSocket::setTrustedCertificateFile(fifo);
    LogCapture log;
    WebSocketRecorder recorder;
    WebSocket socket;
    socket.init(recorder, LocalServer::shared("server").secureWebSocketUrl("/ws"));
    ASSERT_TRUE(stepFramesUntil([&] { return recorder.opens + recorder.errors > 0; }));
    EXPECT_EQ(recorder.opens, 0);
    EXPECT_TRUE(log.contains(fifo + " refused: a FIFO, not a regular file")) << log.text();
    EXPECT_EQ(log.count(fifo), 1) << log.text();
    WebSocket::setTrustedCertificateFile("");
}

// The engine reads the authorities' file and hands the TLS library its bytes: the file is opened
// once, and never by the library, so nothing put at the path after the check can reach it.
TEST_F(WebSocketTest, TheAuthoritiesAreReadOnceAndNeverOpenedByTheTlsLibrary)
{
    TempFolder folder;
    const std::string authorities = folder.path() + "authorities.pem";
    {
        std::ifstream in(LocalServer::certificates() + "/server.pem", std::ios::binary);
        std::ofstream(authorities, std::ios::binary) << in.rdbuf();
    }
    test::FileAccessWatch watch(authorities);
    ASSERT_TRUE(watch.isWatching());
    WebSocket::setTrustedCertificateFile(authorities);
    WebSocketRecorder recorder;
    WebSocket socket;
    socket.init(recorder, LocalServer::shared("server").secureWebSocketUrl("/ws"));
    ASSERT_TRUE(stepFramesUntil([&] { return recorder.opens + recorder.errors > 0; }));
    EXPECT_EQ(recorder.opens, 1) << "the authorities in the file verify the server";
    EXPECT_EQ(watch.opens(), 1);
    WebSocket::setTrustedCertificateFile("");
}

// "wss://[::1]:PORT/" is verified against the address in brackets.
TEST_F(WebSocketTest, ASecureSocketToAnIPv6AddressOpensOnlyForACertificateNamingIt)
{
    if (!hasIPv6Loopback())
        GTEST_SKIP() << "no IPv6 loopback here";
    WebSocket::setTrustedCertificateFile(LocalServer::certificates() + "/ca.pem");
    // Both issued by the trusted authority: to ::1, and to 127.0.0.1 alone.
    const std::pair<const char*, bool> cases[] = {{"issued6", true}, {"issued", false}};
    for (const auto& [serverCertificate, opens] : cases)
    {
        SCOPED_TRACE(serverCertificate);
        LocalServer tlsServer;
        tlsServer.start(serverCertificate, ".", {"--host", "::1"});
        const std::string port = std::to_string(tlsServer.httpsPort());
        expectOpening("wss://[::1]:" + port + "/ws", opens, "::1:" + port, "IP address mismatch");
    }
}

// Closing a secure socket sends the close frame, then the TLS close: the server sees the
// connection end cleanly, not cut off or reset.
TEST_F(WebSocketTest, ClosingASecureSocketEndsItsTlsCleanly)
{
    LocalServer& tlsServer = LocalServer::shared("issued");
    WebSocket::setTrustedCertificateFile(LocalServer::certificates() + "/ca.pem");
    const size_t eventsBefore = tlsServer.webSocketEvents().size();
    WebSocketRecorder recorder;
    WebSocket socket;
    socket.init(recorder, tlsServer.secureWebSocketUrl("/ws"));
    ASSERT_TRUE(stepFramesUntil([&] { return recorder.opens + recorder.errors > 0; }));
    ASSERT_EQ(recorder.opens, 1);
    socket.close();
    std::vector<std::vector<std::string>> events;
    ASSERT_TRUE(waitUntil([&] {
        events = tlsServer.webSocketEvents();
        events.erase(events.begin(), events.begin() + static_cast<long>(eventsBefore));
        return !events.empty() && events.back()[0] == "END";
    }));
    ASSERT_GE(events.size(), 2u);
    const Frames ending = {{"FRAME", "8", "1", "2", "1000"}, {"END", "close_notify"}};
    EXPECT_EQ(Frames(events.end() - 2, events.end()), ending);
}

// Secure sockets opened in one frame make their TLS handshakes at once, each on its own worker:
// every one is verified and opens, and carries its own message. A few rounds, as a race among the
// handshakes need not show in every one.
TEST_F(WebSocketTest, SecureSocketsOpenedInOneFrameAllOpen)
{
    constexpr size_t kSockets = 8;
    LocalServer& tlsServer = LocalServer::shared("issued");
    WebSocket::setTrustedCertificateFile(LocalServer::certificates() + "/ca.pem");
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE(round);
        test::LogCapture log;
        std::vector<WebSocketRecorder> recorders(kSockets);
        std::vector<std::unique_ptr<WebSocket>> sockets;
        for (WebSocketRecorder& recorder : recorders)
        {
            sockets.push_back(std::make_unique<WebSocket>());
            sockets.back()->init(recorder, tlsServer.secureWebSocketUrl("/ws"));
        }
        const auto all = [&](const auto& heard) {
            return std::all_of(recorders.begin(), recorders.end(), heard);
        };
        ASSERT_TRUE(stepFramesUntil(
            [&] { return all([](const auto& r) { return r.opens + r.errors > 0; }); }));
        for (size_t i = 0; i < kSockets; ++i)
        {
            ASSERT_EQ(recorders[i].opens, 1) << i << ": " << log.text();
            sockets[i]->send("socket " + std::to_string(i));
        }
        ASSERT_TRUE(stepFramesUntil(
            [&] { return all([](const auto& r) { return !r.messages.empty(); }); }));
        for (size_t i = 0; i < kSockets; ++i)
            EXPECT_EQ(recorders[i].messages[0].first, "socket " + std::to_string(i));
    }
}

// A server that reads nothing: past the cap of bytes waiting to be sent, a send is refused with a
// log line, rather than the worker taking every message out of the queue into buffers of its own.
TEST_F(WebSocketTest, SendsToAServerThatReadsNothingAreRefusedPastTheQueueCap)
{
    WebSocket::setMaxQueuedBytes(4u << 20);
    test::LogCapture log;
    WebSocketRecorder recorder;
    auto socket = open(recorder, "?mute");
    ASSERT_TRUE(stepFramesUntil([&] { return recorder.opens == 1; }));
    const std::vector<unsigned char> block(1 << 20, 'b');
    // A megabyte a frame, until one is refused.
    ASSERT_TRUE(stepFramesUntil([&] {
        socket->send(block.data(), static_cast<unsigned int>(block.size()));
        return log.contains("is refused");
    }));
    EXPECT_EQ(log.count("is refused"), 1);
    EXPECT_EQ(socket->getReadyState(), WebSocket::State::OPEN);
}

// A connection heard from within the idle limit stays open (the server answers the pings), past
// the opening limit too; one that goes silent is hung up, and the delegate hears an error and the
// closing.
TEST_F(WebSocketTest, APeerThatGoesSilentIsHungUpAfterTheIdleLimit)
{
    WebSocket::setIdleLimits(1, 2);
    WebSocket::setOpeningLimit(1);
    const auto pings = [&] {
        const Frames all = frames();
        return std::count_if(all.begin(), all.end(),
                             [](const auto& frame) { return frame[0] == "9"; });
    };
    WebSocketRecorder answering;
    auto answered = open(answering);
    ASSERT_TRUE(stepFramesUntil([&] { return pings() >= 2; }));
    EXPECT_EQ(answered->getReadyState(), WebSocket::State::OPEN);
    EXPECT_EQ(answering.errors, 0);

    test::LogCapture log;
    WebSocketRecorder recorder;
    auto silent = open(recorder, "?mute");
    ASSERT_TRUE(stepFramesUntil([&] { return recorder.closes == 1; }));
    EXPECT_EQ(recorder.opens, 1);
    EXPECT_EQ(recorder.errors, 1);
    EXPECT_TRUE(log.contains("ended without a closing handshake")) << log.text();
}

// The process's address space, in bytes.
size_t addressSpaceBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmSize:", 0) == 0)
            return std::stoul(line.substr(7)) * 1024;
    return 0;
}

constexpr const char* kLargeMessageUrl = "KITE_TEST_LARGE_MESSAGE_URL";

// Run by the test below in a process of its own, whose address space is capped just above what it
// uses: a socket hearing a message it has no memory left for fails with its error and its close,
// and one log line, and the process runs on.
class WebSocketWithoutMemory : public DirectorFixture
{};

TEST_F(WebSocketWithoutMemory, DISABLED_AMessageThatCannotBeHeldFailsTheSocket)
{
    attachHeadlessView(director);
    WebSocket::setMaxBinaryMessageSize(size_t(1) << 30);
    LogCapture log;
    rlimit uncapped{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &uncapped), 0);
    rlimit capped = uncapped;
    capped.rlim_cur = addressSpaceBytes() + (48u << 20);
    ASSERT_EQ(setrlimit(RLIMIT_AS, &capped), 0);
    WebSocketRecorder recorder;
    WebSocket socket;
    socket.init(recorder, std::getenv(kLargeMessageUrl));
    const bool closed = stepFramesUntil([&] { return recorder.closes == 1; });
    setrlimit(RLIMIT_AS, &uncapped);
    ASSERT_TRUE(closed);
    EXPECT_EQ(recorder.opens, 1);
    EXPECT_EQ(recorder.errors, 1);
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_EQ(log.count("WebSocket: "), 1) << log.text();
    EXPECT_TRUE(log.contains("out of memory")) << log.text();
}

TEST_F(WebSocketTest, ASocketWithoutMemoryForAMessageFailsAndTheGameRunsOn)
{
    // The sanitizers reserve far more address space than any cap here would leave.
    if (kAddressSanitized || kThreadSanitized)
        GTEST_SKIP() << "the address space cannot be capped under a sanitizer";
    const pid_t child =
        startTestInChild("WebSocketWithoutMemory.DISABLED_AMessageThatCannotBeHeldFailsTheSocket",
                         {{kLargeMessageUrl, server.webSocketUrl("/ws?size=268435456")}});
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// The process's resident bytes.
size_t residentBytes()
{
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<size_t>(resident) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// Pings from a server that reads nothing: the pongs owed cannot go out, and what waits of them
// stays one pong, not one per ping (150,000 pings owe 19 MB of pongs).
TEST_F(WebSocketTest, PingsFromAServerThatReadsNothingOweOnePong)
{
    WebSocketRecorder recorder;
    const size_t residentBefore = residentBytes();
    auto socket = open(recorder, "?mute&pings=150000");
    ASSERT_TRUE(stepFramesUntil([&] { return !recorder.messages.empty(); }));
    EXPECT_EQ(recorder.messages[0].first, "after pings");
    EXPECT_LT(residentBytes(), residentBefore + (8u << 20));
    EXPECT_EQ(socket->getReadyState(), WebSocket::State::OPEN);
}

// "wss" connections go through the proxy https_proxy names, "ws" ones through http_proxy's.
TEST_F(WebSocketTest, ConnectionsGoThroughTheProxyTheEnvironmentNames)
{
    LocalServer& tlsServer = LocalServer::shared("server");
    WebSocket::setTrustedCertificateFile(LocalServer::certificates() + "/server.pem");
    const std::pair<const char*, std::string> cases[] = {
        {"https_proxy", tlsServer.secureWebSocketUrl("/ws")},
        {"http_proxy", server.webSocketUrl("/ws")},
    };
    for (const auto& [variable, url] : cases)
    {
        SCOPED_TRACE(variable);
        const std::string target =
            url.substr(url.find("://") + 3, url.rfind('/') - url.find("://") - 3);
        setenv(variable, ("http://127.0.0.1:" + std::to_string(server.httpPort())).c_str(), 1);
        WebSocketRecorder recorder;
        WebSocket socket;
        socket.init(recorder, url);
        const bool answered = stepFramesUntil([&] { return recorder.opens + recorder.errors > 0; });
        unsetenv(variable);
        ASSERT_TRUE(answered);
        EXPECT_EQ(recorder.opens, 1);
        const auto requests = server.requests();
        EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), [&](const auto& request) {
            return request.method == "CONNECT" && request.path == target;
        })) << target;
    }
}

TEST_F(WebSocketTest, AnIPv6AddressConnectsOverTheLoopback)
{
    test::LocalServerProcess echo;
    std::string error;
    if (!echo.startWebSocketsEcho(test::temporaryPath("websockets-echo-ipv6.stderr"), &error,
                                  {"--host", "::1"}))
        GTEST_SKIP() << "no IPv6 loopback here: " << error;
    WebSocketRecorder recorder;
    WebSocket socket;
    socket.init(recorder, "ws://[::1]:" + std::to_string(echo.httpPort()) + "/");
    ASSERT_TRUE(stepFramesUntil([&] { return recorder.opens + recorder.errors > 0; }));
    ASSERT_EQ(recorder.opens, 1);
    socket.send("over IPv6");
    ASSERT_TRUE(stepFramesUntil([&] { return !recorder.messages.empty(); }));
    EXPECT_EQ(recorder.messages[0], std::make_pair(std::string("over IPv6"), false));
}

} // namespace
} // namespace kite::test
