/*
 * Opens WebSocket connections from Lua and checks them from both ends: scripts note what their
 * handlers hear, and the local server's event list shows what arrived there. Handlers are
 * registered by number, where 0 hears the opening, 1 messages, 2 the close and 3 an error. Their
 * calls come while frames are stepped, so most tests go through notesAfter(), which runs a script
 * and steps until enough notes are there. The server is shared between tests, so the fixture
 * remembers where its own events begin.
 */
#include "kite/scripting/lua-bindings/manual/register_network_module.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/FrameWait.h"
#include "tests/support/LocalServer.h"
#include "tests/support/SilentListener.h"

#include <algorithm>
#include <filesystem>

namespace kite {
namespace {

// kt.WebSocket through the real engine against the local server's WebSocket endpoint, whose URL
// scripts find in the global `url`.
class WebSocketScriptTest : public test::ManualBindingTest
{
protected:
    void SetUp() override
    {
        test::ManualBindingTest::SetUp();
        attachView();
        register_network_module(L);
        run("url = '" + server.webSocketUrl("/ws") + "'");
        _eventsBefore = server.webSocketEvents().size();
    }

    // Runs the statements, then steps frames until the scripts have taken `count` notes.
    std::string notesAfter(const std::string& statements, int count)
    {
        // Reading the notes also empties them, so `count` means new notes since the last read. It
        // is a minimum: a note that arrives in the same frame as the last awaited one is returned
        // too. If the wait runs out, the test fails with the statements shown but still gets the
        // notes taken so far.
        run(statements);
        EXPECT_TRUE(test::stepFramesUntil([&] {
            return std::stoi(eval("return #notes")) >= count;
        })) << statements;
        return notes();
    }

    // The server's events since the test began, each a line of its fields joined by blanks.
    std::vector<std::string> events() const
    {
        std::vector<std::string> found;
        // A copy, so the walk below has a fixed end even if the server records more events
        // meanwhile.
        const auto all = server.webSocketEvents();
        for (size_t i = _eventsBefore; i < all.size(); ++i)
        {
            std::string line;
            for (const std::string& field : all[i])
                line += (line.empty() ? "" : " ") + field;
            found.push_back(line);
        }
        return found;
    }

    // Compares whole lines and does not wait: "OPEN a" would not match "OPEN a, b". Call it after
    // a note that proves the event has happened, or inside stepFramesUntil().
    bool serverSaw(const std::string& line) const
    {
        const auto found = events();
        return std::find(found.begin(), found.end(), line) != found.end();
    }

    test::LocalServer& server = test::LocalServer::shared();

private:
    // Index of the first server event that belongs to the running test.
    size_t _eventsBefore = 0;
};

// The bytes of a string decide how it goes out: "plain" is sent as text, while "a\0b", with its
// zero byte, and "\255\254", which is not UTF-8, are sent as binary. A binary message reaches the
// handler as a table of byte values, here 97 0 98, and a text message as a string. A second
// handler under the same number replaces the first, so "replaced" is never noted.
TEST_F(WebSocketScriptTest, HandlersHearTheSocketAndStringsGoOutAsTextOrBinary)
{
    // A socket is connecting until a server answers, and this one never does.
    test::SilentListener silent;
    EXPECT_EQ(notesAfter("waiting = kt.WebSocket:create('" + silent.url("ws")
                             + "') "
                               "note(waiting:getReadyState()) waiting:close()",
                         1),
              "0");

    // The server first sends a binary message of no bytes, which calls nothing.
    const std::string seen = notesAfter(R"(
        ws = kt.WebSocket:create(url .. "?binary=")
        ws:registerScriptHandler(function() note("replaced") end, 1)
        ws:registerScriptHandler(function(m)
            if type(m) == "table" then note("binary", #m, unpack(m)) else note("text", m) end
        end, 1)
        ws:registerScriptHandler(function(e)
            note("open", e == "", ws:getReadyState())
            ws:sendString("a\0b")
            ws:sendString("plain")
            ws:sendString("\255\254")
        end, 0)
        ws:registerScriptHandler(function(e) note("close", e == "") end, 2))",
                                        4);
    EXPECT_EQ(seen, "open true 1\nbinary 3 97 0 98\ntext plain\nbinary 2 255 254");
    // The close handler runs inside ws:close(), since its note stands before the state 3 that the
    // same script reads right after the call.
    EXPECT_EQ(notesAfter("ws:close() note(ws:getReadyState())", 2), "close true\n3");
    // The first number is the WebSocket opcode, 1 for text and 2 for binary, and the last is the
    // length in bytes: 3, 5 and 2 for the three strings sent above.
    EXPECT_TRUE(serverSaw("FRAME 2 1 3"));
    EXPECT_TRUE(serverSaw("FRAME 1 1 5"));
    EXPECT_TRUE(serverSaw("FRAME 2 1 2"));

    // Unregistered, a handler hears nothing more.
    EXPECT_EQ(notesAfter(R"(
        ws = kt.WebSocket:create(url .. "?text=hi")
        ws:registerScriptHandler(function(m) note(m) end, 1)
        ws:unregisterScriptHandler(1)
        ws:registerScriptHandler(function() note("closed") end, 2)
        ws:registerScriptHandler(function() ws:close() end, 0))",
                         1),
              "closed");
}

TEST_F(WebSocketScriptTest, TheOfferedProtocolsReachTheServer)
{
    // The node in the array is no string and is left out of the offer, which becomes "a, b"; a
    // socket created without a protocol offers "default-protocol". The global `sockets` keeps all
    // three from being collected before they open.
    notesAfter(R"(
        local names = KTArray:create()
        names:addObject(KTString:create("a"))
        names:addObject(kt.Node:create())
        names:addObject(KTString:create("b"))
        sockets = {kt.WebSocket:createByAProtocol(url, "chat"),
                   kt.WebSocket:createByProtocolArray(url, names),
                   kt.WebSocket:create(url)}
        for _, ws in ipairs(sockets) do
            ws:registerScriptHandler(function() note("open") ws:close() end, 0)
        end)",
               3);
    EXPECT_TRUE(serverSaw("OPEN chat"));
    EXPECT_TRUE(serverSaw("OPEN a, b"));
    EXPECT_TRUE(serverSaw("OPEN default-protocol"));
}

TEST_F(WebSocketScriptTest, AClosedPortCallsTheErrorHandler)
{
    // The open handler is there to spoil the result should it ever be called.
    EXPECT_EQ(
        notesAfter("ws = kt.WebSocket:create('ws://127.0.0.1:" + std::to_string(test::closedPort())
                       + "/') ws:registerScriptHandler(function(e) note('error', e == '') end, 3)"
                         " ws:registerScriptHandler(function() note('open') end, 0)",
                   1),
        "error true");
}

TEST_F(WebSocketScriptTest, ACollectedSocketClosesItsConnectionAndCallsNothing)
{
    notesAfter(R"(
        ws = kt.WebSocket:create(url .. "?push=500")
        ws:registerScriptHandler(function() note("open") end, 0)
        ws:registerScriptHandler(function() note("closed") end, 2))",
               1);
    // The global `ws` holds the script's reference to the socket, so clearing it leaves the socket
    // to the collector. The message handler and the close handler registered earlier would both
    // leave a note if they still ran.
    run("notes = {} ws:registerScriptHandler(function() note('message') end, 1) ws = nil "
        "collectgarbage()");
    // The script hears nothing of this end, so the server's event is what shows that the
    // connection has closed.
    EXPECT_TRUE(test::stepFramesUntil([&] { return serverSaw("END"); }));
    test::stepFramesWithPauses(30);
    EXPECT_EQ(notes(), "");
}

// Sockets a script opens and drops by the thousand each end with their connection: no descriptor
// is left behind, and the next socket opens as the first did.
TEST_F(WebSocketScriptTest, ThousandsOfSocketsOpenedAndDroppedLeaveNothingBehind)
{
    // Counts the entries Linux lists for this process. The listing needs a descriptor of its own,
    // which is in both counts and so cancels out.
    const auto descriptors = [] {
        const std::filesystem::directory_iterator open("/proc/self/fd");
        return std::distance(begin(open), end(open));
    };
    const auto before = descriptors();
    // Collecting after every 50th socket, 20 times in the loop, keeps the dropped ones from piling
    // up to a thousand open descriptors.
    run(R"(
        for i = 1, 1000 do
            kt.WebSocket:create(url)
            if i % 50 == 0 then collectgarbage() end
        end
        collectgarbage())");
    // No frame is stepped before this count, so the collection itself has to close the
    // connections. The margin of 4 is far below the 1000 that one lost descriptor per socket would
    // add.
    EXPECT_LE(descriptors(), before + 4);
    EXPECT_EQ(notesAfter(R"(
        ws = kt.WebSocket:create(url)
        ws:registerScriptHandler(function() note("open") ws:close() end, 0))",
                         1),
              "open");
}

TEST_F(WebSocketScriptTest, WrongArgumentsRaiseTheMethodsErrors)
{
    run("ws = kt.WebSocket:create(url)");
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"kt.WebSocket:create(1, 2)", "create"},
        {"kt.WebSocket:create()", "create"},
        {"kt.WebSocket:createByAProtocol(url)", "createByAProtocol"},
        {"kt.WebSocket:createByProtocolArray(url, 'a')", "createByProtocolArray"},
        {"ws:getReadyState(1)", "getReadyState"},
        {"ws:close(1)", "close"},
        {"ws:sendString({})", "sendString"},
        {"ws:registerScriptHandler(1, 1)", "registerScriptHandler"},
        {"ws:unregisterScriptHandler('x')", "unregisterScriptHandler"},
        {"kt.WebSocket.getReadyState(1)", "getReadyState"},
    };
    for (const auto& [statement, name] : cases)
    {
        // A call that raises nothing leaves `e` without the expected text, so a missing error
        // fails the case as a wrong one does.
        const std::string message = eval(std::string("local ok, e = pcall(function() ") + statement
                                         + " end) return tostring(e)");
        EXPECT_NE(message.find(std::string("error in function '") + name + "'"), std::string::npos)
            << statement << ": " << message;
    }
    run("ws:close()");
}

// python3-websockets' echo, an independent server that holds the client to the protocol: a text
// frame that is not UTF-8 would make it close the connection.
TEST_F(WebSocketScriptTest, AnIndependentServerEchoesTextBinaryAndBytesThatAreNoText)
{
    test::LocalServerProcess echo;
    std::string error;
    ASSERT_TRUE(echo.startWebSocketsEcho(test::temporaryPath("websockets-echo.stderr"), &error))
        << error;
    run("echoUrl = '" + echo.webSocketUrl("/") + "'");
    // The last string coming back as text shows that the connection outlived the two binary ones;
    // had the server closed it, "closed" would stand among the notes.
    const std::string seen = notesAfter(R"(
        ws = kt.WebSocket:create(echoUrl)
        ws:registerScriptHandler(function(m)
            if type(m) == "table" then note("binary", unpack(m)) else note("text", m) end
        end, 1)
        ws:registerScriptHandler(function()
            ws:sendString("hello")
            ws:sendString("\255\254")
            ws:sendString("a\0")
            ws:sendString("still open")
        end, 0)
        ws:registerScriptHandler(function() note("closed") end, 2))",
                                        4);
    EXPECT_EQ(seen, "text hello\nbinary 255 254\nbinary 97 0\ntext still open");
    EXPECT_EQ(notesAfter("ws:close() note(ws:getReadyState())", 2), "closed\n3");
}

} // namespace
} // namespace kite
