#include "kite/runtime/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <string>
#include <thread>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

class RecordingSink : public kite::LogSink
{
public:
    void write(const char* text) override { lines.push_back(text); }

    std::vector<std::string> lines;
};

// A sink type no other test calls, so that the first call to one comes once the descriptors have
// run out.
class SinkAfterExhaustion final : public RecordingSink
{};

// Uses up every descriptor the process may have, then logs through a sink: ends with status 0 once
// the sink heard the line.
[[noreturn]] void logWithNoDescriptorLeft()
{
    rlimit low = {};
    low.rlim_cur = low.rlim_max = 64;
    if (setrlimit(RLIMIT_NOFILE, &low) != 0)
        std::_Exit(3);
    while (open("/dev/null", O_RDONLY | O_CLOEXEC) >= 0)
    {
    }
    SinkAfterExhaustion sink;
    kite::registerLogSink(&sink);
    kite::log("no descriptor left");
    kite::unregisterLogSink(&sink);
    std::_Exit(sink.lines == std::vector<std::string>{"no descriptor left\n"} ? 0 : 2);
}

} // namespace

// A game that holds every descriptor it may have (sockets it keeps open, say) still logs, and its
// sinks still hear it. In a process of its own with a low limit on descriptors; in a build with
// UndefinedBehaviorSanitizer, a report there ends the process with status 1.
TEST(Log, ASinkStillHearsTheLogOnceDescriptorsHaveRunOut)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(logWithNoDescriptorLeft(), testing::ExitedWithCode(0), "");
}

TEST(Log, WritesALineToStandardOutput)
{
    testing::internal::CaptureStdout();
    kite::log("frame %d", 7);
    kite::logMessage("%s", "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "frame 7\n\n");
}

TEST(Log, CutsLongMessagesTo16380Characters)
{
    const std::string longText(20000, 'x');
    testing::internal::CaptureStdout();
    kite::log("%s", longText.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(16380, 'x') + "\n");
}

TEST(Log, ForwardsToTheRegisteredSinkUntilUnregistered)
{
    RecordingSink sink;
    testing::internal::CaptureStdout();
    kite::log("before");
    kite::registerLogSink(&sink);
    kite::log("during %s\n", "x");
    kite::unregisterLogSink(&sink);
    kite::log("after");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "before\nduring x\n\nafter\n");
    EXPECT_EQ(sink.lines, std::vector<std::string>{"during x\n\n"});
}

TEST(Log, UnregisteringAnotherSinkKeepsTheRegisteredOne)
{
    RecordingSink registered;
    RecordingSink other;
    kite::registerLogSink(&registered);
    kite::unregisterLogSink(&other);
    testing::internal::CaptureStdout();
    kite::log("kept");
    testing::internal::GetCapturedStdout();
    kite::unregisterLogSink(&registered);
    EXPECT_EQ(registered.lines.size(), 1u);
}

// Loggers on other threads must never touch a sink after its unregistration returned: each sink
// is freed straight away, so ThreadSanitizer or AddressSanitizer see any late use.
TEST(Log, SinksComeAndGoWhileOtherThreadsLog)
{
    constexpr int loggerCount = 4;
    constexpr int sinkCycles = 300;
    std::atomic<bool> stop{false};

    testing::internal::CaptureStdout();
    std::vector<std::thread> loggers;
    for (int i = 0; i < loggerCount; ++i)
    {
        loggers.emplace_back([&stop, i] {
            for (int line = 0; !stop.load(); ++line)
            {
                kite::log("thread %d line %d", i, line);
            }
        });
    }
    size_t forwarded = 0;
    for (int cycle = 0; cycle < sinkCycles; ++cycle)
    {
        auto sink = std::make_unique<RecordingSink>();
        kite::registerLogSink(sink.get());
        kite::log("cycle %d", cycle);
        kite::unregisterLogSink(sink.get());
        const size_t received = sink->lines.size();
        forwarded += received;
        EXPECT_GE(received, 1u);
        sink.reset();
    }
    stop = true;
    for (std::thread& logger : loggers)
    {
        logger.join();
    }
    testing::internal::GetCapturedStdout();
    EXPECT_GE(forwarded, static_cast<size_t>(sinkCycles));
}
