/*
 * Tests the console through real TCP connections on the loopback address. A line is answered with
 * a prompt at once, but commands that touch the engine are handed to the Director and take effect
 * in a later frame, some with an answer and a second prompt. The test thread therefore steps
 * frames itself, either while it waits for replies or before it checks the Director's state. The
 * fixture starts the console before each test, and its helpers share the port, so a test that
 * stops the console must listen again before it connects.
 */
#include "kite/platform/FileUtils.h"
#include "kite/platform/GLView.h"
#include "kite/render/Configuration.h"
#include "kite/frame/Console.h"
#include "kite/events/EventDispatcher.h"
#include "kite/events/EventListenerTouchOneByOne.h"
#include "kite/events/Touch.h"
#include "kite/scene/Scene.h"
#include "kite/scene/Sprite.h"
#include "tests/frame/ConsoleClient.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/FrameWait.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryPath.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <atomic>
#include <ctime>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace kite;
using namespace kite::test;

namespace {

// A Director with a headless view and a running scene, its console listening on a port the
// system picked.
class ConsoleServerTest : public DirectorFixture
{
protected:
    void SetUp() override
    {
        // Uploads land in a folder of this process's own: test programs run side by side.
        savedWritablePath = FileUtils::getInstance()->getWritablePath();
        const std::string uploads = temporaryPath("console-uploads/");
        mkdir(uploads.c_str(), 0755);
        FileUtils::getInstance()->setWritablePath(uploads);
        DirectorFixture::SetUp();
        attachHeadlessView(director);
        scene = Scene::create();
        director->runWithScene(scene);
        stepFrames(1);
        console = director->getConsole();
        // Port 0 lets the system choose a free port, so programs running side by side do not
        // collide; the number has to be read back for the clients.
        ASSERT_TRUE(console->listenOnTCP(0));
        port = console->getListeningPort();
        ASSERT_GT(port, 0);
    }

    void TearDown() override
    {
        // The base teardown comes first, so whatever still runs during it sees the test's folder
        // and not the restored path.
        DirectorFixture::TearDown();
        FileUtils::getInstance()->setWritablePath(savedWritablePath);
    }

    // A client that has read its first prompt.
    std::unique_ptr<ConsoleClient> connect()
    {
        auto client = std::make_unique<ConsoleClient>(port);
        EXPECT_TRUE(client->connected());
        // Taking the greeting prompt here keeps ask in step: left unread, it would be counted as
        // the end of the next reply. It also shows that the console has accepted the client, since
        // a TCP connect can succeed before the server accepts.
        EXPECT_EQ(client->readPrompts(1), "> ");
        return client;
    }

    // Sends a line and reads the given number of prompts, stepping frames meanwhile.
    std::string ask(ConsoleClient& client, const std::string& line, int prompts = 1)
    {
        // Without the frames stepped between reads, a command handed to the Director would never
        // answer and the read would run into its time limit. Such a command needs prompts = 2: one
        // prompt comes at once, the other after the answer.
        client.write(line);
        return client.readPrompts(prompts, [this]() { stepFrames(1); });
    }

    // Two round trips of "version". Whatever reached the client before the first, or came with a
    // reply, arrives with them.
    std::string twoRoundTrips(ConsoleClient& client)
    {
        // The operands may be evaluated in either order, which does no harm as both calls are the
        // same.
        return ask(client, "version\n") + ask(client, "version\n");
    }
    // Compared for equality, so a stray line, a late answer or an extra prompt ahead of the second
    // reply breaks the match.
    static constexpr const char* kTwoVersions = "kite 1.0\n> kite 1.0\n> ";

    Scene* scene = nullptr;
    Console* console = nullptr;
    int port = 0;
    std::string savedWritablePath;
};

TEST_F(ConsoleServerTest, RepliesByteForByte)
{
    // The length 42 takes in the literal's terminating zero after 41 bytes of text, because the
    // console sends that zero too. The other strings built with an explicit length do the same:
    // 47, 18, 22, 28 and 20 are each one more than their text.
    const std::string unknown("Unknown command. Type 'help' for options\n", 42);
    const std::string directorHelp =
        "available director directives:\n"
        "\tpause, pause all scheduled timers, the draw rate will be 4 FPS to reduce CPU "
        "consumption\n\tend, exit this app.\n\tresume, resume all scheduled timers\n\tstop, Stops "
        "the animation. Nothing will be drawn.\n\tstart, Restart the animation again, Call this "
        "function only if [director stop] was called earlier\n";
    // A slip in the joined literal fails here, not as a long mismatch further down. This text
    // carries no trailing zero.
    ASSERT_EQ(directorHelp.size(), 329u);
    const std::string touchHelp =
        "available touch directives:\n\ttap x y: simulate touch tap at (x,y)\n\tswipe x1 y1 x2 "
        "y2: simulate touch swipe from (x1,y1) to (x2,y2).\n";
    ASSERT_EQ(touchHelp.size(), 132u);
    // An empty line counts as an unknown command, while a lone carriage return gets just a prompt.
    // Some error texts end without a newline, so their prompt follows on the same line.
    const struct
    {
        std::string sent;
        std::string reply;
    } cases[] = {
        {"bogus\n", unknown + "> "},
        {"\n", unknown + "> "},
        {"\r\n", "> "},
        {"version\n", "kite 1.0\n> "},
        {"debugmsg\n", "Debug message is: off\n> "},
        {"fps\n", "FPS is: off\n> "},
        {"projection\n", "Current projection: 3d\n> "},
        {"projection 4d\n", "Unsupported argument: '4d'. Supported arguments: '2d' or '3d'\n> "},
        {"texture x\n", "Unsupported argument: 'x'. Supported arguments: 'flush' or nothing> "},
        {"fileutils x\n", "Unsupported argument: 'x'. Supported arguments: 'flush' or nothing> "},
        {"director help\n", directorHelp + "> "},
        {"touch -h\n", touchHelp + "> "},
        {"touch tap 10\n", "touch: invalid arguments.\n> "},
        {"touch tap 10 2x\n", "touch: invalid arguments.\n> "},
        {"allocator\n", "allocator diagnostics not available. KT_ENABLE_ALLOCATOR_DIAGNOSTICS "
                        "must be set to 1 in ktConfig> "},
        {"upload\n", std::string("upload: invalid args! Type 'help' for options\n", 47) + "> "},
        // Upload is off unless the game enables it: nothing is written, the line is used up.
        {"upload a.txt aGVsbG8=\n", std::string("upload: disabled\n", 18) + "> "},
        // The tail of an overlong line is discarded, not run as a command of its own.
        {std::string(600, 'x') + "\n", unknown + "> "},
        {std::string(505, 'x') + " version\n", unknown + "> "},
    };
    auto client = connect();
    for (const auto& c : cases)
        EXPECT_EQ(ask(*client, c.sent), c.reply) << c.sent;
    // Each reply above was read only up to its prompt; a surplus one after the last case would
    // show up here.
    EXPECT_EQ(twoRoundTrips(*client), kTwoVersions);
    std::ifstream uploaded(console->getWritablePath() + "a.txt");
    EXPECT_FALSE(uploaded.good());
}

TEST_F(ConsoleServerTest, HelpListsEveryCommandInNameOrder)
{
    // The zero at the end of this heading arrives in the middle of the reply, ahead of the list,
    // so the expected text has to contain it.
    std::string expected("\nAvailable commands:\n", 22);
    const char* lines[] = {
        "\tallocator\t\tDisplay allocator diagnostics for all allocators\n",
        "\tconfig\t\t\tPrint the Configuration object\n",
        "\tdebugmsg\t\tWhether or not to forward the debug messages on the console. Args: [on | "
        "off]\n",
        "\tdirector\t\tdirector commands, type -h or [director help] to list supported "
        "directives\n",
        "\texit\t\t\tClose connection to the console\n",
        "\tfileutils\t\tFlush or print the FileUtils info. Args: [flush | ] \n",
        "\tfps\t\t\tTurn on / off the FPS. Args: [on | off] \n",
        "\thelp\t\t\tPrint this message\n",
        "\tprojection\t\tChange or print the current projection. Args: [2d | 3d]\n",
        "\tresolution\t\tChange or print the window resolution. Args: [width height "
        "resolution_policy | ]\n",
        "\tscenegraph\t\tPrint the scene graph\n",
        "\ttexture\t\t\tFlush or print the TextureCache info. Args: [flush | ] \n",
        "\ttouch\t\t\tsimulate touch event via console, type -h or [touch help] to list supported "
        "directives\n",
        "\tupload\t\t\tupload file. Args: [filename base64_encoded_data]\n",
        "\tversion\t\t\tprint version string \n",
    };
    for (const char* line : lines)
        expected += line;
    auto client = connect();
    EXPECT_EQ(ask(*client, "help\n"), expected + "> ");

    // A command of the game's own: its argument keeps a leading space from a doubled one.
    std::string seen;
    // The callback writes to a local of this test, so no client may send hello once the body has
    // returned.
    console->addCommand({"hello", "says hi", [&](int id, const std::string& args) {
                             seen = args;
                             console->send(id, "hi\n");
                         }});
    // One space parts the name from the argument and the closing carriage return is cut, which
    // leaves " a b".
    EXPECT_EQ(ask(*client, "hello  a b\r\n"), "hi\n> ");
    EXPECT_EQ(seen, " a b");
    const std::string listed = ask(*client, "help\n");
    // The list is sorted by name, not by time of adding: hello comes before help because l
    // precedes p at the fourth letter. Were hello missing, find would return npos, the largest
    // value, and the second comparison would fail.
    EXPECT_LT(listed.find("\tfps\t"), listed.find("\thello\t\t\tsays hi\n"));
    EXPECT_LT(listed.find("\thello\t"), listed.find("\thelp\t"));
}

TEST_F(ConsoleServerTest, MainThreadCommandsAnswerAfterTheNextFrame)
{
    scene->addChild(Sprite::create());
    scene->addChild(Sprite::create());
    auto client = connect();

    // The first prompt arrives ahead of the answer, so the text starts with "> " and then the
    // answer's own newline; the second prompt closes it.
    const std::string graph = ask(*client, "scenegraph\n", 2);
    EXPECT_EQ(graph.substr(0, 3), "> \n");
    EXPECT_NE(graph.find("\n <Scene"), std::string::npos) << graph;
    EXPECT_NE(graph.find("\n- <Sprite"), std::string::npos) << graph;
    // The scene, its default camera and the two sprites.
    EXPECT_NE(graph.find("Total Nodes: 4\n> "), std::string::npos) << graph;

    const std::string config = ask(*client, "config\n", 2);
    // The reply is a prompt, the info and another prompt. Skipping 2 characters and taking 4 fewer
    // than the whole leaves the info alone.
    EXPECT_EQ(config.substr(2, config.size() - 4), Configuration::getInstance()->getInfo());

    const std::string files = ask(*client, "fileutils\n", 2);
    const size_t search = files.find("\nSearch Paths:\n");
    const size_t order = files.find("\nResolution Order:\n");
    const size_t writable = files.find("\nWriteble Path:\n");
    const size_t cache = files.find("\nFull Path Cache:\n");
    EXPECT_TRUE(search < order && order < writable && writable < cache) << files;
    FileUtils::getInstance()->fullPathForFilename("anything.png");
    ask(*client, "fileutils flush\n");
    // The prompt that ask waited for comes before the flush has run, and no second one follows to
    // wait for. The two frames give the work its turn; the checks below step frames for the same
    // reason.
    stepFrames(2);
    EXPECT_TRUE(FileUtils::getInstance()->getFullPathCache().empty());

    // Stopped, the Director draws nothing but still runs what the console hands it.
    ask(*client, "director stop\n");
    stepFrames(2);
    const unsigned int frames = director->getTotalFrames();
    EXPECT_NE(ask(*client, "scenegraph\n", 2).find("Total Nodes: 4\n> "), std::string::npos);
    stepFrames(2);
    // The scene graph was answered although no frame was counted, so handed-over work must not
    // depend on drawing.
    EXPECT_EQ(director->getTotalFrames(), frames);
    ask(*client, "director start\n");
    stepFrames(2);
    EXPECT_GT(director->getTotalFrames(), frames);

    ask(*client, "projection 2d\n");
    stepFrames(2);
    EXPECT_EQ(director->getProjection(), Director::ProjectionMode::TWO_D);
    EXPECT_EQ(ask(*client, "projection\n"), "Current projection: 2d\n> ");

    ask(*client, "fps on\r\n");
    stepFrames(2);
    EXPECT_TRUE(director->isDisplayStats());
    EXPECT_EQ(ask(*client, "fps\n"), "FPS is: on\n> ");

    ask(*client, "resolution 480 320 2\n");
    stepFrames(2);
    EXPECT_EQ(director->getOpenGLView()->getDesignResolutionSize(), Size(480, 320));
    EXPECT_EQ(static_cast<int>(director->getOpenGLView()->getResolutionPolicy()), 2);
    // A width without a height and policy is not a full set of arguments, so the size set before
    // has to stay.
    ask(*client, "resolution 480\n");
    stepFrames(2);
    EXPECT_EQ(director->getOpenGLView()->getDesignResolutionSize(), Size(480, 320));
    const std::string report = ask(*client, "resolution\n");
    EXPECT_NE(report.find("\t480 x 320 (design resolution)\nResolution Policy: 2\n"),
              std::string::npos)
        << report;

    // A pause lowers the draw rate, so the interval is kept from before it to show that resume
    // restores it.
    const double interval = director->getAnimationInterval();
    ask(*client, "director pause\n");
    stepFrames(2);
    EXPECT_TRUE(director->isPaused());
    ask(*client, "director resume\n");
    stepFrames(2);
    EXPECT_FALSE(director->isPaused());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), interval);

    // This comes last because the Director is purged: the fixture's director, scene and console
    // pointers must not be used afterwards.
    ask(*client, "director end\n");
    stepFrames(2);
    EXPECT_FALSE(Director::exists());
}

TEST_F(ConsoleServerTest, TapsAndSwipesReachTouchListenersInOneFrame)
{
    std::vector<std::string> seen;
    auto* listener = EventListenerTouchOneByOne::create();
    auto record = [&seen](const char* phase, Touch* touch) {
        std::ostringstream line;
        // The location in view keeps the coordinates as typed, so the expected strings repeat the
        // command's own numbers.
        line << phase << " " << touch->getLocationInView().x << " " << touch->getLocationInView().y;
        seen.push_back(line.str());
    };
    listener->onTouchBegan = [&](Touch* touch, Event*) {
        record("began", touch);
        // Claims the touch, so that the moved and ended calls the cases expect can follow.
        return true;
    };
    listener->onTouchMoved = [&](Touch* touch, Event*) { record("moved", touch); };
    listener->onTouchEnded = [&](Touch* touch, Event*) { record("ended", touch); };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    auto client = connect();

    const std::string invalid = "touch: invalid arguments.\n> ";
    const std::string tooLong = "touch: a swipe moves at most 16384 units along each side.\n> ";
    // The longer side sets the steps: 10 by 5 gives ten steps of 1 and 0.5, the last of which is
    // the end. A swipe of half a unit has no move. From -3e38 to 3e38 both ends fit a float but
    // their distance, 6e38, does not, so it is too long; 1e39 does not fit at all and is invalid.
    const struct
    {
        const char* line;
        std::string reply;
        std::vector<std::string> touches;
    } cases[] = {
        {"touch tap 10 20.5\n", "> ", {"began 10 20.5", "ended 10 20.5"}},
        {"touch swipe 0 0 10 5\n",
         "> ",
         {"began 0 0", "moved 1 0.5", "moved 2 1", "moved 3 1.5", "moved 4 2", "moved 5 2.5",
          "moved 6 3", "moved 7 3.5", "moved 8 4", "moved 9 4.5", "ended 10 5"}},
        {"touch swipe 0 0 0.5 0\n", "> ", {"began 0 0", "ended 0.5 0"}},
        // One unit per step: a longer swipe, or one that no float steps through, is refused.
        {"touch swipe 0 0 16385 0\n", tooLong, {}},
        {"touch swipe 0 -20000 0 0\n", tooLong, {}},
        {"touch swipe -3e38 0 3e38 0\n", tooLong, {}},
        {"touch tap inf 1\n", invalid, {}},
        {"touch tap 1 nan\n", invalid, {}},
        {"touch swipe 0 0 1e39 0\n", invalid, {}},
        {"touch swipe 0 0 -inf 0\n", invalid, {}},
    };
    for (const auto& c : cases)
    {
        seen.clear();
        EXPECT_EQ(ask(*client, c.line), c.reply) << c.line;
        // The prompt may arrive before a frame has run, so this one makes sure the touches are
        // delivered. For a refused line it shows that none were queued.
        stepFrames(1);
        EXPECT_EQ(seen, c.touches) << c.line;
    }
    // The longest swipe: a begin, a move per unit but the last, an end.
    seen.clear();
    EXPECT_EQ(ask(*client, "touch swipe 0 16384 0 0\n"), "> ");
    stepFrames(1);
    // Over 16384 units there are one begin, 16383 moves and one end, 16385 in all. The begin has
    // index 0, so index 16383 is the last move, one unit short of the end.
    ASSERT_EQ(seen.size(), 16385u);
    EXPECT_EQ(seen[16383], "moved 0 1");
    EXPECT_EQ(seen.back(), "ended 0 0");

    // The touch ids come from the console's own generator: the game's random numbers stay.
    std::srand(42);
    // The same seed gives the same first number, so if drawing ids called std::rand, the number
    // read after them would be a later one in the sequence.
    const int expected = std::rand();
    std::srand(42);
    // Ids drawn within one second are equal; retried if the second turned meanwhile.
    intptr_t first = 0;
    intptr_t second = 0;
    std::time_t start = 0;
    do
    {
        start = std::time(nullptr);
        first = console->nextTouchId();
        second = console->nextTouchId();
    } while (std::time(nullptr) != start);
    EXPECT_EQ(first, second);
    EXPECT_EQ(std::rand(), expected);
}

TEST_F(ConsoleServerTest, ServerLifecycle)
{
    {
        LogCapture log;
        // SetUp has already started the console. The refusal must leave that server running, as
        // the client connecting next relies on it.
        EXPECT_FALSE(console->listenOnTCP(0));
        EXPECT_TRUE(
            log.contains("Console already started. 'stop' it before calling 'listen' again"));
    }
    auto client = connect();
    // Bound to the loopback address when no address is set.
    EXPECT_EQ(ask(*client, "version\n"), "kite 1.0\n> ");

    // A client that closes without exit is dropped.
    auto leaving = connect();
    // Needs no wait: connect returns after the first prompt, by which time the client has to be
    // counted.
    EXPECT_EQ(console->getClientCount(), 2u);
    leaving->disconnect();
    // The console notices the closed connection on its own thread, so the count drops some time
    // later and has to be polled.
    EXPECT_TRUE(waitUntil([&] { return console->getClientCount() == 1; }));

    // exit closes only its own connection, without a prompt.
    auto other = connect();
    other->write("exit\n");
    EXPECT_TRUE(other->closedByPeer());
    EXPECT_EQ(ask(*client, "version\n"), "kite 1.0\n> ");

    // Stopping waits for no client: it returns while this one sits idle, and closes it.
    console->stop();
    EXPECT_TRUE(client->closedByPeer());

    // Stopped, the console queues nothing, forwarding or not.
    console->setForwarding(true);
    for (int i = 0; i < 10000; ++i)
        console->log("line\n");
    // With no clients being served nothing would take lines off the queue, so all 10000 would pile
    // up.
    EXPECT_EQ(console->getQueuedLineCount(), 0u);
    console->setForwarding(false);

    // The same port as before, so stop must have released it, and the connections it closed must
    // not block the new bind.
    ASSERT_TRUE(console->listenOnTCP(port));
    auto again = connect();
    EXPECT_EQ(ask(*again, "version\n"), "kite 1.0\n> ");
}

TEST_F(ConsoleServerTest, BindsTheLoopbackAddressUnlessToldOtherwise)
{
    // A console that is already listening refuses to listen again, so the one from SetUp has to
    // stop first.
    console->stop();
    LogCapture log;
    ASSERT_TRUE(console->listenOnTCP(0));
    EXPECT_TRUE(log.contains("Console: listening on  127.0.0.1 : "
                             + std::to_string(console->getListeningPort())));
    console->stop();
    console->setBindAddress("not an address");
    // An address that cannot be used makes the call fail with a logged reason; there is no
    // fallback to the loopback address.
    EXPECT_FALSE(console->listenOnTCP(0));
    EXPECT_TRUE(log.contains("net_listen:"));
}

TEST_F(ConsoleServerTest, ForwardsLogLinesToEveryClientInOrder)
{
    auto first = connect();
    auto second = connect();
    // One client turns forwarding on and both receive the lines: the switch belongs to the
    // console, not to the connection.
    EXPECT_EQ(ask(*first, "debugmsg on\n"), "> ");
    // Three threads log at once. How their lines interleave is left open, but each thread's own
    // lines must keep their order.
    std::thread a([]() {
        for (int i = 0; i < 20; ++i)
            kite::log("a%d", i);
    });
    std::thread b([]() {
        for (int i = 0; i < 20; ++i)
            kite::log("b%d", i);
    });
    for (int i = 0; i < 20; ++i)
        kite::log("m%d", i);
    // Joining before the marker line is logged puts it behind the sixty lines, so a client that
    // has read the marker has them all.
    a.join();
    b.join();
    console->log("only clients\n");
    for (ConsoleClient* client : {first.get(), second.get()})
    {
        const std::string text = client->readUntil(
            [](const std::string& got) { return got.find("only clients\n") != std::string::npos; });
        for (const char* source : {"a", "b", "m"})
        {
            size_t last = 0;
            for (int i = 0; i < 20; ++i)
            {
                // The newline is part of the search, or "a1" would also be found inside "a10".
                const size_t at = text.find(source + std::to_string(i) + "\n");
                ASSERT_NE(at, std::string::npos) << source << i;
                // Not strictly greater, since the very first line may start at position 0.
                EXPECT_GE(at, last);
                last = at;
            }
        }
    }
    EXPECT_EQ(ask(*first, "debugmsg off\n"), "> ");
    // The prompt has shown that forwarding is off. Had this line still been forwarded, the second
    // client would receive it ahead of its version replies.
    kite::log("after off");
    EXPECT_EQ(twoRoundTrips(*second), kTwoVersions);
}

TEST_F(ConsoleServerTest, UploadWritesOnlySingleNamesInsideTheWritableFolder)
{
    console->setUploadEnabled(true);
    auto client = connect();
    const std::string invalidName("upload: invalid file name!\n", 28);
    const std::string cannotCreate("can't create file!\n", 20);
    // The name with a slash is refused outright. The name ".." passes that check but cannot be
    // opened as a file, hence the other message. A name with no data after it is answered as an
    // invalid name.
    const struct
    {
        const char* line;
        std::string reply;
    } cases[] = {
        {"upload a.txt aGVsbG8=\n", "> "},
        {"upload ../x aGk=\n", invalidName + "> "},
        {"upload .. aGk=\n", cannotCreate + "> "},
        {"upload b.bin\n", invalidName + "> "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ask(*client, c.line), c.reply) << c.line;
    EXPECT_EQ(twoRoundTrips(*client), kTwoVersions);
    std::ifstream file(console->getWritablePath() + "a.txt", std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "hello");
    // A refused upload must not leave an empty file behind either.
    EXPECT_FALSE(std::ifstream(console->getWritablePath() + "b.bin").good());
    // Tests in one process share the upload folder, and the reply test expects a.txt to be absent,
    // whatever order they run in.
    std::remove((console->getWritablePath() + "a.txt").c_str());
}

TEST_F(ConsoleServerTest, RepliesToAClientThatHasGoneAreDropped)
{
    auto gone = connect();
    // Clients are numbered from 1 as they connect. The descriptor is noted to show below that the
    // system gives the same number out again.
    const int goneDescriptor = console->descriptorOf(1);
    gone->write("config\n");
    // This read steps no frames, so it takes only the immediate prompt, and the config answer is
    // still pending when the client leaves.
    EXPECT_EQ(gone->readPrompts(1), "> ");
    gone->disconnect();
    ASSERT_TRUE(waitUntil([&] { return console->getClientCount() == 0; }));

    auto next = connect();
    // The system hands out the lowest free descriptor, so the new client gets the old one's. A
    // reply addressed by descriptor would reach the wrong client; the ids 1 and 2 keep them apart.
    EXPECT_EQ(console->descriptorOf(2), goneDescriptor);
    // The frames run the command and reply to the client that has gone.
    stepFrames(3);
    EXPECT_EQ(twoRoundTrips(*next), kTwoVersions);
    // The same holds for a direct send to an id whose client has gone: nothing may reach client 2.
    console->send(1, "stale\n");
    EXPECT_EQ(twoRoundTrips(*next), kTwoVersions);
}

// The console reads what has arrived and keeps the rest of a line for later: a client that stops
// halfway holds up neither the other clients nor the Director's purge.
TEST_F(ConsoleServerTest, AClientHalfwayThroughALineHoldsUpNoOne)
{
    auto slow = connect();
    auto other = connect();
    slow->write("vers");
    EXPECT_EQ(ask(*other, "version\n"), "kite 1.0\n> ");
    // Completes the first line, brings a second whole one and starts a third: two replies are due
    // now, the last only after its newline.
    slow->write("ion\nversion\nvers");
    EXPECT_EQ(slow->readPrompts(2), "kite 1.0\n> kite 1.0\n> ");
    slow->write("ion\n");
    EXPECT_EQ(slow->readPrompts(1), "kite 1.0\n> ");

    // Purged while the line is still halfway: it waited for none of it.
    slow->write("scenegr");
    // end asks for the purge and the next mainLoop carries it out. If the console's stop waited
    // for the rest of the line, this call would not return.
    director->end();
    director->mainLoop();
    EXPECT_FALSE(Director::exists());
}

// Replies wait in a bounded queue per client that the select thread writes out: the game never
// waits on a client that does not read, and such a client is dropped once its queue is full.
TEST_F(ConsoleServerTest, AClientThatNeverReadsIsDroppedAndNeverHoldsUpTheGame)
{
    // This many nodes make every scenegraph answer long, so forty of them exceed the queue limit
    // even after the sockets have taken their share.
    for (int i = 0; i < 5000; ++i)
        scene->addChild(Sprite::create());
    console->setReplyQueueLimit(256 * 1024);
    // Connected first, so the reader is client 1 and the raw socket below becomes client 2, the
    // number in the expected log line.
    auto reader = connect();
    // A small receive window: the system holds little of what the console sends it.
    const int deaf = socket(AF_INET, SOCK_STREAM, 0);
    const int window = 4096;
    // Set before connecting, because TCP settles its window scaling during the handshake.
    setsockopt(deaf, SOL_SOCKET, SO_RCVBUF, &window, sizeof(window));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(deaf, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    std::string lines;
    for (int i = 0; i < 40; ++i)
        lines += "scenegraph\n";
    ASSERT_EQ(::send(deaf, lines.data(), lines.size(), 0), static_cast<ssize_t>(lines.size()));

    LogCapture log;
    // The raw socket reads no prompt, so only the count tells when it was accepted. Without this
    // wait the next one could end at once, while the reader is still the only client.
    ASSERT_TRUE(waitUntil([&] { return console->getClientCount() == 2; }));
    EXPECT_TRUE(stepFramesUntil([&] { return console->getClientCount() != 2; }));
    EXPECT_EQ(console->getClientCount(), 1u);
    const std::string text = log.text();
    // 262144 is the 256 * 1024 set above.
    const std::string dropped = "Console: client 2 dropped: it left more than 262144 bytes of "
                                "replies unread\n";
    // find and rfind agree if the line occurs once or not at all; the next check rules out the
    // second.
    EXPECT_EQ(text.find(dropped), text.rfind(dropped)) << "one line";
    EXPECT_NE(text.find(dropped), std::string::npos) << text.substr(0, 400);
    EXPECT_EQ(ask(*reader, "version\n"), "kite 1.0\n> ");
    close(deaf);
}

// Works without the fixture so that it controls the purge itself: a client keeps sending while the
// Director goes down, and no command may reach what has been released.
TEST(ConsolePurgeTest, TheDirectorStopsItsConsoleBeforeReleasingAnything)
{
    kite::test::TestApplication application;
    Director* director = Director::getInstance();
    attachHeadlessView(director);
    director->runWithScene(Scene::create());
    ASSERT_TRUE(director->getConsole()->listenOnTCP(0));
    ConsoleClient client(director->getConsole()->getListeningPort());
    std::atomic<bool> done{false};
    std::thread sender([&]() {
        // scenegraph and fps hand work to the Director, while version is answered at once, so both
        // paths are busy during the purge. Once the connection breaks, write returns early and the
        // loop spins until done is set.
        while (!done)
            client.write("scenegraph\nfps on\nversion\n");
    });
    KTDirectorCaller::sharedDirectorCaller()->stepFrames(3, 1.0 / 60);
    director->end();
    director->mainLoop();
    // Set only after the purge, so that lines keep coming throughout it. The join has to follow
    // before client and done go out of scope, as the thread uses both.
    done = true;
    sender.join();
    EXPECT_FALSE(Director::exists());
    // What the fixture's teardown would otherwise handle is put back by hand: the caller
    // singleton, the objects left in the release pool and the manually driven clock.
    KTDirectorCaller::destroy();
    PoolManager::getInstance()->getCurrentPool()->clear();
    FrameClock::setManual(false);
}

} // namespace
