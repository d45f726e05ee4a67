/*
 * Checks script commands on the Director's console through a real TCP client, and then the
 * kt.utils functions for finding children and capturing the screen. A command line travels from
 * the client to the console, waits for a stepped frame to run the script function, and the reply
 * comes back over the socket. Reads therefore step frames while they wait. The kt.utils tests use
 * the plain fixture, without console or client.
 */
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"

#include "kite/frame/Console.h"
#include "tests/frame/ConsoleClient.h"
#include "tests/support/TemporaryPath.h"

#include <string>

namespace kite {
namespace {

// Script commands on the Director's console, driven by a TCP client while frames are stepped.
class ConsoleScriptCommandsTest : public test::ManualBindingTest
{
protected:
    void SetUp() override
    {
        ManualBindingTest::SetUp();
        test::attachHeadlessView(director);
        run("console = kt.Director:getInstance():getConsole()");
        // Port 0 lets the system pick a free port, which is why the client below asks the console
        // for the port it got.
        ASSERT_TRUE(director->getConsole()->listenOnTCP(0));
        client = std::make_unique<test::ConsoleClient>(director->getConsole()->getListeningPort());
        // Taking the greeting prompt out of the stream here keeps it from being counted in the
        // first reply a test reads.
        ASSERT_EQ(client->readPrompts(1), "> ");
    }

    // Sends the line as it is, so it must carry its own newline, and steps frames while waiting
    // for the given number of prompts.
    std::string ask(const std::string& line, int prompts)
    {
        client->write(line);
        return client->readPrompts(prompts, [this]() { stepFrames(1); });
    }

    std::unique_ptr<test::ConsoleClient> client;
};

TEST_F(ConsoleScriptCommandsTest, ScriptCommandsRunOnTheMainThreadAndReplyByClientId)
{
    run("seen = nil "
        "console:addCommand({name = 'hello', help = 'says hi'}, function(id, args) "
        "  seen = args; console:send(id, 'hi\\n') end)");
    // The prompt comes at once, the script's reply once a frame has run the command.
    client->write("hello a b\n");
    EXPECT_EQ(client->readUntil(
                  [](const std::string& got) { return got.find("hi\n") != std::string::npos; },
                  [this]() { stepFrames(1); }),
              "> hi\n");
    // The function gets the text after the command's name, not the name itself.
    EXPECT_EQ(eval("return seen"), "a b");
    // The new command is listed between fps and help, in order of name.
    const std::string help = ask("help\n", 1);
    EXPECT_NE(help.find("\tfps\t\t\tTurn on / off the FPS. Args: [on | off] \n\thello\t\t\tsays "
                        "hi\n\thelp\t"),
              std::string::npos)
        << help;

    // Forwarded text from scripts reaches the clients only.
    EXPECT_EQ(ask("debugmsg on\n", 1), "> ");
    run("console:log('x')");
    // No function for stepping frames is passed here, unlike in the reads above.
    EXPECT_EQ(client->readUntil([](const std::string& got) { return !got.empty(); }), "x");

    // An id that is not connected gets nothing.
    run("console:send(999, 'lost')");
    EXPECT_EQ(eval("console:wait(0) return 'back'"), "back");
}

TEST_F(ConsoleScriptCommandsTest, BadCommandTablesAddNothing)
{
    expectErrors({
        {"console:addCommand({name = 'x'})",
         "kt.Console:addCommand has wrong number of arguments: 1, was expecting 2\n"},
        {"console:wait()", "kt.Console:wait has wrong number of arguments: 0, was expecting 1\n"},
        {"console:send(1)", "kt.Console:send has wrong number of arguments: 1, was expecting 2\n"},
    });
    // This table has no help text and contains itself, so reading it must not follow the cycle
    // forever. The call still returns the console, and only the help list below shows that nothing
    // was added.
    EXPECT_EQ(eval("local t = {name = 'loop'} t.self = t "
                   "return console:addCommand(t, function() end) == console"),
              "true");
    const std::string listed = ask("help\n", 1);
    EXPECT_EQ(listed.find("loop"), std::string::npos);
}

using UtilsScriptTest = test::ManualBindingTest;

TEST_F(UtilsScriptTest, FindChildrenReturnsEveryMatchAndNothingForANonNode)
{
    run("root = kt.Node:create() "
        "for _, name in ipairs({'leaf', 'stem', 'leaf'}) do "
        "  local child = kt.Node:create() child:setName(name) root:addChild(child) end");
    // The child named 'stem' is left out, and the results are typed nodes on which scripts can
    // call methods.
    EXPECT_EQ(eval("local found = kt.utils:findChildren(root, 'leaf') "
                   "return #found .. ' ' .. found[1]:getName() .. ' ' .. tolua.type(found[2])"),
              "2 leaf kt.Node");
    // An object of another class and a nil root both give an empty table, so a script can take the
    // length without a check.
    EXPECT_EQ(eval("return #kt.utils:findChildren(kt.Touch:new(), 'leaf')"), "0");
    EXPECT_EQ(eval("return #kt.utils:findChildren(nil)"), "0");
}

TEST_F(UtilsScriptTest, CaptureScreenCallsItsFunctionOnceAfterTheFrame)
{
    // This fixture is only another name for the base one, which attaches no view by itself here.
    test::attachHeadlessView(director);
    const std::string path = test::temporaryPath("script-shot.png");
    // The function runs in a later frame, so its results go into globals that the later chunks can
    // read.
    run("calls, saved, where = 0, nil, nil");
    run("kt.utils:captureScreen(function(ok, file) calls = calls + 1; saved = ok; where = file "
        "end, '"
        + path + "')");
    // Nothing has been called yet when captureScreen returns. Two frames follow, so a count of 1
    // also shows that the second frame does not call the function again.
    EXPECT_EQ(eval("return calls"), "0");
    stepFrames(2);
    EXPECT_EQ(eval("return calls .. ' ' .. tostring(saved)"), "1 true");
    EXPECT_EQ(eval("return where"), path);
}

} // namespace
} // namespace kite
