#include "tests/support/LocalServerProcess.h"
#include "tests/support/ProcessWatch.h"
#include "tests/support/TemporaryPath.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace kite::test {
namespace {

// A test or benchmark that ends without stopping its server (one that crashes, is killed, or keeps
// the server for the whole run as the benchmarks do) must not leave the server running.
TEST(LocalServerTest, EndsWithTheProcessThatStartedIt)
{
    // The child that starts the server runs this test again in a process of its own, whose parent
    // is this one: the file is named for the parent, so that runs side by side keep apart.
    const auto pidFileOf = [](pid_t parent) {
        return sharedTemporaryPath(std::to_string(parent) + "-abandoned-local-server.pid");
    };
    const std::string pidFile = pidFileOf(getpid());
    std::remove(pidFile.c_str());
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(
        {
            // Never stopped: the process ends with the server still held.
            auto* server = new LocalServerProcess();
            std::string error;
            if (!server->start({}, temporaryPath("abandoned-server.stderr"), &error))
                std::_Exit(1);
            std::ofstream(pidFileOf(getppid())) << server->pid() << std::endl;
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
    pid_t pid = 0;
    std::ifstream(pidFile) >> pid;
    std::remove(pidFile.c_str());
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(waitUntil([pid] { return processEnded(pid); }))
        << "the server outlived the process that started it";
}

} // namespace
} // namespace kite::test
