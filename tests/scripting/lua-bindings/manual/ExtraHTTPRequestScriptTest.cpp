#include "kite/scripting/lua-bindings/generated/register_all_kite_extra.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"
#include "tests/support/FrameWait.h"
#include "tests/support/LocalServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryPath.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace kite {
namespace {

// kt.HTTPRequest through the real engine against the local server. `fetch` makes, retains and
// starts a request whose listener keeps every progress table in `progress` and the last one in
// `final`; `setup(r)` runs before the start.
class ExtraHTTPRequestScriptTest : public test::ManualBindingTest
{
protected:
    void SetUp() override
    {
        test::ManualBindingTest::SetUp();
        lua_getglobal(L, "_G");
        register_all_kite_extra(L);
        lua_settop(L, 0);
        run("url = '" + server.url("") + "' secureUrl = '" + server.secureUrl("") + "'");
        run(R"(
            function fetch(target, setup, method)
                progress, final, frames = {}, nil, {}
                local r
                r = kt.HTTPRequest:createWithUrl(function(event)
                    if event.name == 'progress' then
                        progress[#progress + 1] = event
                        frames[#frames + 1] = kt.Director:getInstance():getTotalFrames()
                    else
                        final = event
                        finalState = r:getState()
                    end
                end, target, method or kt.kKTHTTPRequestMethodGET)
                r:retain()
                if setup then setup(r) end
                r:start()
                return r
            end
        )");
    }

    // Requests let go of themselves a frame or two after their final table.
    void TearDown() override
    {
        stepFrames(3);
        test::ManualBindingTest::TearDown();
    }

    // Steps frames until the final table arrived; `quiet` is how long that takes on a quiet
    // machine when it is long.
    void awaitFinal(test::QuietTime quiet = {})
    {
        EXPECT_TRUE(
            test::stepFramesUntil([&] { return eval("return final ~= nil") == "true"; }, quiet));
    }

    // Fetches from the local server and returns what the check chunk gives once the final table
    // arrived.
    std::string fetched(const std::string& setup, const std::string& check, const std::string& path,
                        const std::string& method = "kt.kKTHTTPRequestMethodGET")
    {
        run("r = fetch(url .. '" + path + "', function(r) " + setup + " end, " + method + ")");
        awaitFinal();
        const std::string result = eval(check);
        run("r:release()");
        return result;
    }

    test::LocalServer& server = test::LocalServer::shared();
};

TEST_F(ExtraHTTPRequestScriptTest, RequestsSendAndReceiveWhatTheScriptSetUp)
{
    struct Case
    {
        const char* path;
        const char* setup;
        const char* check;
        const char* result;
        const char* method = "kt.kKTHTTPRequestMethodPOST";
    };
    const std::vector<Case> cases = {
        // Fields go in key order, escaped, each followed by "&".
        {"/echo", "r:addPOSTValue('b', '2 x') r:addPOSTValue('a', '1')",
         "return r:getResponseString():match('\\n\\n(.*)$')", "a=1&b=2%20x&"},
        {"/echo", "r:addPOSTValue('a', '1') r:setPOSTData('raw')",
         "return r:getResponseString():match('\\n\\n(.*)$')", "raw"},
        {"/echo", "r:setPOSTData('raw') r:addPOSTValue('a', '1')",
         "return r:getResponseString():match('\\n\\n(.*)$')", "a=1&"},
        {"/echo", "r:setPOSTData('a\\0b\\0')",
         "local d = r:getResponseData() return #d:match('\\n\\n(.*)$') .. ' ' .. d:sub(-4):byte(2)",
         "4 0"},
        {"/echo", "",
         "return r:getResponseString():match('^POST') and "
         "#r:getResponseString():match('\\n\\n(.*)$')",
         "0"},
        // A zero byte in the body.
        {"/status/200?body=a%00bc", "",
         "return r:getResponseString() .. ' ' .. #r:getResponseData() .. ' ' .. "
         "r:getResponseDataLength()",
         "a 4 4", "kt.kKTHTTPRequestMethodGET"},
        {"/status/404?body=gone", "",
         "return final.name .. ' ' .. r:getResponseStatusCode() .. ' ' .. r:getErrorCode()",
         "completed 404 0", "kt.kKTHTTPRequestMethodGET"},
        // What the script set reaches the server.
        {"/echo", "r:addRequestHeader('X-Game: kite') r:setCookieString('level=3')",
         "local t = r:getResponseString() return tostring(t:find('X-Game: kite', 1, true) ~= nil) "
         ".. ' ' .. "
         "tostring(t:find('Cookie: level=3', 1, true) ~= nil)",
         "true true", "kt.kKTHTTPRequestMethodGET"},
        {"/gzip?body=squeezed", "r:setAcceptEncoding(kt.kKTHTTPRequestAcceptEncodingGzip)",
         "return r:getResponseString()", "squeezed", "kt.kKTHTTPRequestMethodGET"},
        {"/echo", "r:setAcceptEncoding(kt.kKTHTTPRequestAcceptEncodingGzip)",
         "return r:getResponseString():match('Accept%-Encoding: (%a+)')", "gzip",
         "kt.kKTHTTPRequestMethodGET"},
        {"/set-cookie?c=best=7", "",
         "local c = r:getCookieString() return c:sub(-1) == '\\n' and c:match('best\\t7') ~= nil",
         "true", "kt.kKTHTTPRequestMethodGET"},
        // Every header line keeps its own line ending.
        {"/status/200?header=X-One:1", "",
         "local h = r:getResponseHeadersString() return h:match('^HTTP/1.1 200') ~= nil and "
         "h:find('X-One: 1\\r\\n', 1, true) ~= nil and h:sub(-4) == '\\r\\n\\r\\n'",
         "true", "kt.kKTHTTPRequestMethodGET"},
        {"/echo", "r:addFormContents('k', 'v')",
         "local t = r:getResponseString() return t:match('name=\"k\"\\r\\n\\r\\nv\\r\\n') ~= nil",
         "true"},
    };
    for (const Case& tested : cases)
        EXPECT_EQ(fetched(tested.setup, tested.check, tested.path, tested.method), tested.result)
            << tested.path << " " << tested.setup;
}

// A body past the request's limit fails it, whether the server announces 10 GiB, sends without end
// or sends a little gzip that decodes into 2 GiB; what was kept is the limit at most. The progress
// total counts past 32 bits.
TEST_F(ExtraHTTPRequestScriptTest, ABodyPastTheLimitFailsTheRequestAndTotalsCountPast32Bits)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/big?size=10737418240&pause=500", "failed 10737418240"},
        {"/chunked?size=1000000000000000", "failed"},
        {"/gzip-bomb?size=2147483648", "failed"},
    };
    for (const auto& [path, result] : cases)
    {
        EXPECT_EQ(fetched("r:setMaxResponseSize(1048576) "
                          "r:setAcceptEncoding(kt.kKTHTTPRequestAcceptEncodingGzip)",
                          R"(local shown = {final.name}
                             local last = progress[#progress]
                             if last and last.total > 0 then
                                 shown[2] = string.format('%.0f', last.total)
                             end
                             assert(#r:getResponseData() <= 1048576)
                             assert(r:getErrorMessage() == 'the response is larger than 1048576 bytes')
                             return table.concat(shown, ' '))",
                          path, "kt.kKTHTTPRequestMethodGET"),
                  result)
            << path;
    }
    EXPECT_EQ(eval("local r = kt.HTTPRequest:createWithUrl(function() end, url, 0) "
                   "return r:getMaxResponseSize()"),
              "134217728");
}

// Header lines and cookies that would add lines of their own are refused, each with a log line,
// and never reach the server.
TEST_F(ExtraHTTPRequestScriptTest, InjectedHeaderLinesNeverReachTheServer)
{
    test::LogCapture log;
    EXPECT_EQ(
        fetched(R"(r:addRequestHeader('X-A: 1\r\nX-Injected: 1')
                         r:addRequestHeader('X-Injected\r\nX-B: 1')
                         r:addRequestHeader('X-No-Colon')
                         r:setCookieString('a=1\r\nX-Injected: 1')
                         r:addRequestHeader('X-Kept: yes'))",
                "local t = r:getResponseString() return tostring(t:find('Injected', 1, true)) "
                ".. ' ' .. tostring(t:find('X-Kept: yes', 1, true) ~= nil)",
                "/echo", "kt.kKTHTTPRequestMethodGET"),
        "nil true");
    EXPECT_EQ(log.count("HTTPRequest: a header line for"), 3);
    EXPECT_EQ(log.count("HTTPRequest: the cookie for"), 1);
}

TEST_F(ExtraHTTPRequestScriptTest, FormFilesAndSavedBodiesAreWholeFiles)
{
    const std::string upload = test::temporaryPath("upload.bin");
    {
        std::ofstream out(upload, std::ios::binary);
        out.write("up\0load", 7);
    }
    run("upload = '" + upload + "'");
    EXPECT_EQ(
        fetched(
            "r:addFormFile('f', upload)",
            "local t = r:getResponseData() return tostring(t:find('name=\"f\"', 1, true) ~= nil) "
            ".. ' ' .. tostring(t:find('Content-Type: "
            "application/octet-stream\\r\\n\\r\\nup\\0load', 1, "
            "true) ~= nil)",
            "/echo", "kt.kKTHTTPRequestMethodPOST"),
        "true true");

    // The form file goes up from what the file reader opened and checked: a FIFO in its place
    // fails the request at once, in the reader's one line, rather than holding the upload.
    const std::string fifo = test::temporaryPath("upload.fifo");
    std::remove(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    run("fifo = '" + fifo + "'");
    {
        test::LogCapture log;
        EXPECT_EQ(fetched("r:addFormFile('f', fifo)", "return r:getErrorMessage()", "/echo",
                          "kt.kKTHTTPRequestMethodPOST"),
                  "the request was refused");
        EXPECT_EQ(log.text(), "CurlTransfer: " + fifo + " refused: a FIFO, not a regular file\n");
    }
    std::remove(fifo.c_str());

    const std::string saved = test::temporaryPath("saved.bin");
    std::remove(saved.c_str());
    run("saved = '" + saved + "'");
    EXPECT_EQ(fetched("",
                      "return r:saveResponseData(saved) .. ' ' .. r:saveResponseData(saved .. "
                      "'/no/such/folder/x')",
                      "/status/200?body=a%00b"),
              "3 0");
    std::ifstream in(saved, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string("a\0b", 3));
}

TEST_F(ExtraHTTPRequestScriptTest, ProgressComesEveryFrameThenOneFinalTable)
{
    run("r = fetch(url .. '/drip?size=1000&ms=600')");
    awaitFinal();
    EXPECT_EQ(eval(R"(
        local consecutive, whole = true, true
        for i = 2, #frames do consecutive = consecutive and frames[i] == frames[i - 1] + 1 end
        for _, e in ipairs(progress) do
            whole = whole and e.total == math.floor(e.total) and e.dltotal == math.floor(e.dltotal)
                and rawequal(e.request, r)
        end
        local last = progress[#progress]
        return table.concat({tostring(#progress > 10), tostring(consecutive), tostring(whole),
            last.total, tostring(last.dltotal <= 1000), final.name, tostring(rawequal(final.request, r))}, ' ')
    )"),
              "true true true 1000 true completed true");
    // The final table is the last call.
    test::stepFramesWithPauses(30);
    EXPECT_EQ(eval("return #frames == #progress and frames[#frames] < "
                   "kt.Director:getInstance():getTotalFrames() - 2"),
              "true");
    run("r:release()");
}

TEST_F(ExtraHTTPRequestScriptTest, CancelTimeoutAndFailuresEndAsTheyShould)
{
    // Cancelled while the body is on its way; the worker then records libcurl's abort.
    run("r = fetch(url .. '/drip?size=1000&ms=2000')");
    EXPECT_TRUE(test::stepFramesUntil([&] { return eval("return #progress > 2") == "true"; }));
    run("r:cancel()");
    awaitFinal();
    EXPECT_EQ(eval("return final.name .. ' ' .. finalState"), "cancelled 4");
    EXPECT_TRUE(test::stepFramesUntil([&] { return eval("return r:getErrorCode()") == "42"; }));
    EXPECT_EQ(eval("return r:getErrorMessage()"),
              "Operation was aborted by an application callback");
    // The worker's aborted transfer leaves the request cancelled, not failed.
    EXPECT_EQ(eval("return r:getState()"), "4");
    run("r:release()");

    // A completed request stays completed.
    EXPECT_EQ(fetched("", "r:cancel() return final.name .. ' ' .. r:getState()", "/status/200"),
              "completed 3");
    EXPECT_EQ(fetched("r:setTimeout(1)", "return final.name .. ' ' .. r:getErrorCode()", "/stall"),
              "failed 28");
    // The server's certificate is its own: verification refuses it.
    run("r = fetch(secureUrl .. '/status/200')");
    awaitFinal();
    EXPECT_EQ(eval("return final.name .. ' ' .. tostring(r:getErrorCode() ~= 0)"), "failed true");
    run("r:release()");
}

TEST_F(ExtraHTTPRequestScriptTest, WithoutATimeoutAStalledBodyFailsAfterTenSeconds)
{
    run("r = fetch(url .. '/stall')");
    awaitFinal(test::QuietTime{std::chrono::seconds(10)});
    EXPECT_EQ(eval("return final.name .. ' ' .. r:getErrorCode()"), "failed 28");
    run("r:release()");
}

TEST_F(ExtraHTTPRequestScriptTest, RequestsLiveAsLongAsTheyAreNeeded)
{
    // Never started: gone with the frame that made it, its handle then refused.
    run("idle = kt.HTTPRequest:createWithUrl(function() end, url .. '/status/200', 0)");
    EXPECT_EQ(eval("return tolua.type(idle) .. ' ' .. idle:getReferenceCount()"), "HTTPRequest 1");
    stepFrames(1);
    EXPECT_EQ(shownError("idle:getState()"),
              "kt.HTTPRequest.getState: self is not a live HTTPRequest");

    // Started and dropped by the script: alive until after its final table.
    run(R"(ended = nil
        kt.HTTPRequest:createWithUrl(function(e) if e.name ~= 'progress' then
            ended = e.name .. ' ' .. e.request:getResponseString() end end,
            url .. '/slow?ms=200&body=kept', 0):start()
        collectgarbage())");
    EXPECT_TRUE(test::stepFramesUntil([&] { return eval("return ended") != "nil"; }));
    EXPECT_EQ(eval("return ended"), "completed kept");

    // Once only.
    run("r = fetch(url .. '/status/200')");
    EXPECT_EQ(eval("return r:start()"), "false");
    awaitFinal();
    run("r:release()");
}

} // namespace
} // namespace kite
