/*
 * Sends HTTP requests from Lua through kt.XMLHttpRequest and checks what the script can read back,
 * what reaches the server and how long requests and handlers live. A test opens a request,
 * registers its one handler and sends it; the reply comes while frames are stepped, and the
 * handler's notes are compared as one string. Where a handler must stay silent, the test steps on
 * past the time the reply would need and expects no note. What was sent is read from the server's
 * request log or from its /echo reply.
 */
#include "kite/network/CookieShare.h"
#include "kite/network/HttpClient.h"
#include "kite/scripting/lua-bindings/manual/register_network_module.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"
#include "tests/support/FrameWait.h"
#include "tests/support/LocalServer.h"
#include "tests/support/LogCapture.h"

namespace kite {
namespace {

// kt.XMLHttpRequest through the real engine against the local server, whose base URL scripts find
// in the global `url`.
class XmlHttpRequestScriptTest : public test::ManualBindingTest
{
protected:
    void SetUp() override
    {
        test::ManualBindingTest::SetUp();
        attachView();
        register_network_module(L);
        run("url = '" + server.url("") + "'");
    }

    void TearDown() override
    {
        // The client goes before the rest of the fixture, so that a transfer still running cannot
        // come back to a script engine that is being taken down.
        network::HttpClient::destroyInstance();
        test::ManualBindingTest::TearDown();
    }

    // Runs the statements, then steps frames until the scripts have taken `count` notes.
    std::string notesAfter(const std::string& statements, int count = 1)
    {
        // Returns the notes and empties the list, so a following notes() shows only what came
        // later. The wait ends at `count` or more notes; if it runs out, the test fails but goes
        // on with what was taken.
        run(statements);
        EXPECT_TRUE(test::stepFramesUntil([&] {
            return std::stoi(eval("return #notes")) >= count;
        })) << statements;
        return notes();
    }

    test::LocalServer& server = test::LocalServer::shared();
};

// A success status ends in readyState 4 with its status and body. Any other outcome still calls
// the handler, but with readyState 1 and status 0: the 404 keeps only its status text, its body
// "gone" being dropped, and a refused connection leaves that text empty as well.
TEST_F(XmlHttpRequestScriptTest, ResponsesReachTheHandlerAsTheScriptReadsThem)
{
    struct Case
    {
        const char* statements;
        const char* notes;
        // The number of notes to wait for; the first case needs two, as it also notes the state
        // before sending.
        int count = 1;
    };
    // Header values keep the blank after the colon, hence "[ text/html]" and the two blanks in the
    // joined headers, and names are looked up by exact case. With responseType 1 the response is a
    // table of bytes, so a%00b gives 97,0,98. A request header set twice is sent once with its
    // values joined, as in "A: 1,2".
    const std::vector<Case> cases = {
        {R"(x = kt.XMLHttpRequest:new() x:open("GET", url .. "/data.json")
            note(x.responseType, x.response, x.readyState)
            x:registerScriptHandler(function(e) note(e == "", x.readyState, x.status, x.response) end)
            x:send())",
         "4 nil 1\ntrue 4 200 {\"answer\": 42}", 2},
        {R"(x = kt.XMLHttpRequest:new() x:open("GET", url .. "/status/200?type=text/html&body=b")
            x:registerScriptHandler(function()
              note("[" .. x:getResponseHeader("Content-Type") .. "]",
                   x:getResponseHeader("content-type"),
                   x:getAllResponseHeaders():find("Content-Type:  text/html\n", 1, true) ~= nil,
                   x.statusText)
            end)
            x:send())",
         "[ text/html] nil true 200 OK"},
        {R"(x = kt.XMLHttpRequest:new() x:open("GET", url .. "/status/404?body=gone")
            x:registerScriptHandler(function()
              note(x.statusText, x.status, x.readyState, #x.responseText) end)
            x:send())",
         "404 Not Found 0 1 0"},
        // Every success status is a done request.
        {R"(x = kt.XMLHttpRequest:new() x:open("POST", url .. "/status/201?body=made")
            x:registerScriptHandler(function() note(x.readyState, x.status, x.responseText) end)
            x:send("v"))",
         "4 201 made"},
        {R"(x = kt.XMLHttpRequest:new() x:open("DELETE", url .. "/status/204")
            x:registerScriptHandler(function() note(x.readyState, x.status, "[" .. x.responseText .. "]") end)
            x:send())",
         "4 204 []"},
        {R"(x = kt.XMLHttpRequest:new() x:open("GET", url .. "/status/200?body=a%00b")
            x.responseType = 1
            x:registerScriptHandler(function()
              note(#x.responseText, table.concat(x.response, ",")) end)
            x:send())",
         "3 97,0,98"},
        {R"(x = kt.XMLHttpRequest:new() x:open("GET", url .. "/echo")
            x:setRequestHeader("A", "1") x:setRequestHeader("A", "2")
            x:registerScriptHandler(function()
              note(x.responseText:find("\nA: 1,2\n", 1, true) ~= nil) end)
            x:send())",
         "true"},
        {R"(x = kt.XMLHttpRequest:new() x:open("GET", "http://127.0.0.1:1/")
            x:registerScriptHandler(function() note(x.readyState, x.status, "[" .. x.statusText .. "]") end)
            x:send())",
         "1 0 []"},
    };
    for (const Case& tested : cases)
    {
        // The "local" put in front makes each case's `x` a local of its chunk, so no global keeps
        // the request alive while it is under way.
        EXPECT_EQ(notesAfter(std::string("local ") + tested.statements, tested.count), tested.notes)
            << tested.statements;
        // Called once only.
        stepFrames(3);
        EXPECT_EQ(notes(), "") << tested.statements;
    }
}

// Request headers that would add lines of their own, and a method that is no token, are refused,
// each with a log line, and never reach the server.
TEST_F(XmlHttpRequestScriptTest, InjectedHeadersAndMethodsNeverReachTheServer)
{
    // Has to exist before the script runs, or the refusals would be logged unseen.
    test::LogCapture log;
    // The refused open leaves readyState at 0, and the second open then starts the request
    // properly. Four headers are refused: a line break in the name, a colon in the name, a line
    // break in the value and a zero byte in the value. The final `true` of each find() asks for a
    // plain search, since the hyphen in X-Kept has a meaning in Lua patterns.
    EXPECT_EQ(notesAfter(R"(x = kt.XMLHttpRequest:new()
        x:open("GET\r\nX-Injected: 1", url .. "/status/200") note(x.readyState)
        x:open("GET", url .. "/echo")
        x:setRequestHeader("X-Injected\r\nX-Also", "1")
        x:setRequestHeader("X-Injected:", "1")
        x:setRequestHeader("X-A", "1\r\nX-Injected: 2")
        x:setRequestHeader("X-Nul", "a\0b")
        x:setRequestHeader("X-Kept", "yes")
        x:registerScriptHandler(function()
            note(x.responseText:find("Injected", 1, true), x.responseText:find("X-Kept: yes", 1, true) ~= nil)
        end)
        x:send())",
                         2),
              "0\nnil true");
    EXPECT_EQ(log.count("is not an HTTP token; open is refused"), 1);
    EXPECT_EQ(log.count("XMLHttpRequest: a request header"), 4);
}

TEST_F(XmlHttpRequestScriptTest, BodiesGoWithPostAndPutOnly)
{
    // Each call waits for its reply before the next request goes out, so the two are the last
    // entries in the server's log, in this order.
    notesAfter(R"(x = kt.XMLHttpRequest:new() x:open("GET", url .. "/echo?get")
        x:registerScriptHandler(function() note("get") end) x:send("ignored"))");
    notesAfter(R"(x = kt.XMLHttpRequest:new() x:open("POST", url .. "/echo?post")
        x:registerScriptHandler(function() note("post") end) x:send("a\0b"))");
    const auto logged = server.requests();
    // The shared server may have logged requests of other tests before these, so the count is a
    // minimum. Without two entries the index below would wrap around, which is why the test stops
    // here.
    ASSERT_GE(logged.size(), 2u);
    const auto& get = logged[logged.size() - 2];
    const auto& post = logged.back();
    EXPECT_EQ(get.path, "/echo?get");
    EXPECT_EQ(get.bodyLength, 0);
    EXPECT_EQ(post.method, "POST");
    // All 3 bytes of "a\0b" arrive, so the zero byte does not cut the body short.
    EXPECT_EQ(post.bodyLength, 3);
}

TEST_F(XmlHttpRequestScriptTest, AbortedOrReplacedTransfersNeverReachTheHandler)
{
    // Kept across frames, as scripts keep engine objects.
    run(R"(x = kt.XMLHttpRequest:new() x:retain() x:open("GET", url .. "/slow?ms=300")
        x:registerScriptHandler(function() note("called", x.responseText) end)
        x:send() x:abort() note(x.readyState))");
    // The only note is the readyState read right after abort(), which is back to 0.
    EXPECT_EQ(notes(), "0");
    // Frames enough for the aborted reply, 300 ms away, to come if it could.
    test::stepFramesWithPauses(350);
    EXPECT_EQ(notes(), "");

    // The first send's response would otherwise answer the second.
    EXPECT_EQ(notesAfter(R"(x:open("GET", url .. "/slow?ms=400&body=slow") x:send()
        x:open("GET", url .. "/status/200?body=fast") x:send())"),
              "called fast");
    // Long enough for the replaced request's reply, 400 ms after its send, to have shown itself as
    // "called slow". The handler registered before the abort was still the one that noted "called
    // fast".
    test::stepFramesWithPauses(400);
    EXPECT_EQ(notes(), "");
    // Gives back the retain() from the first script.
    run("x:release()");
}

TEST_F(XmlHttpRequestScriptTest, AnUnreferencedRequestLivesUntilItsHandlerRan)
{
    // After the block ends no script variable names the request, and both collections run while
    // the reply is still 200 ms away. The note can only come if the pending request keeps itself
    // and its handler alive.
    EXPECT_EQ(notesAfter(R"(do local x = kt.XMLHttpRequest:new()
        x:open("GET", url .. "/slow?ms=200&body=kept")
        x:registerScriptHandler(function() note(x.responseText) end)
        x:send() end collectgarbage() collectgarbage())"),
              "kept");
}

TEST_F(XmlHttpRequestScriptTest, HandlersAreReplacedAndRemoved)
{
    EXPECT_EQ(
        notesAfter(R"(x = kt.XMLHttpRequest:new() x:retain() x:open("GET", url .. "/status/200")
        x:registerScriptHandler(function() note("first") end)
        x:registerScriptHandler(function() note("second") end) x:send())"),
        "second");
    run(R"(x:unregisterScriptHandler() x:open("GET", url .. "/status/200?body=quiet") x:send())");
    // With no handler there is no note to wait for, so the wait watches the response text itself.
    // It shows that a request without a handler still takes in its reply.
    ASSERT_TRUE(test::stepFramesUntil([&] { return eval("return x.responseText") == "quiet"; }));
    EXPECT_EQ(notes(), "");
    run("x:release()");
}

TEST_F(XmlHttpRequestScriptTest, PropertiesAndWrongCounts)
{
    // Numbers lose their fraction on the way in: 5.7 reads back as 5 and 2.9 as 2. The rest are
    // the values of a request that was never opened.
    EXPECT_EQ(eval(R"(x = kt.XMLHttpRequest:new() x.timeout = 5.7 x.withCredentials = false
        x.responseType = 2.9
        return x.timeout .. " " .. tostring(x.withCredentials) .. " " .. x.responseType .. " "
          .. x.readyState .. " " .. x.status .. " [" .. x.statusText .. "]")"),
              "5 false 2 0 0 []");
    // These statements use the global `x` that the script above created. The texts differ in small
    // ways that count, such as the blank before the line break in the constructor's message.
    expectErrors({
        {"x:open('GET')",
         "'open' function of XMLHttpRequest wrong number of arguments: 1, was expecting 2\n"},
        {"kt.XMLHttpRequest:new(1)",
         "XMLHttpRequest has wrong number of arguments: 1, was expecting 0 \n"},
        {"x:setRequestHeader('A')", "'setRequestHeader' function of XMLHttpRequest wrong number of "
                                    "arguments: 1, was expecting 2\n"},
        {"x:getResponseHeader()", "'getResponseHeader' function of XMLHttpRequest wrong number of "
                                  "arguments: 0, was expecting 1\n"},
        {"x:getAllResponseHeaders(1)", "'getAllResponseHeaders' function of XMLHttpRequest wrong "
                                       "number of arguments: 1, was expecting 0\n"},
        {"x:registerScriptHandler()", "'registerScriptHandler' function of XMLHttpRequest wrong "
                                      "number of arguments: 0, was expecting 1\n"},
        {"x:unregisterScriptHandler(1)", "'unregisterScriptHandler' function of XMLHttpRequest "
                                         "wrong number of arguments: 1, was expecting 0\n"},
    });
}

} // namespace
} // namespace kite
