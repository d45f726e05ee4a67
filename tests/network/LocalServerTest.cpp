#include "tests/support/LocalServerProcess.h"
#include "tests/support/ProcessWatch.h"
#include "tests/support/TemporaryPath.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace kite::test {
namespace {

// A test or benchmark that ends without stopping its server (one that crashes, is killed, or keeps
// the server for the whole run as the benchmarks do) must not leave the server running.
TEST(LocalServerTest, EndsWithTheProcessThatStartedIt)
{
    // Shared: the child that starts the server runs this test again in a process of its own.
    const std::string pidFile = sharedTemporaryPath("abandoned-local-server.pid");
    std::remove(pidFile.c_str());
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(
        {
            // Never stopped: the process ends with the server still held.
            auto* server = new LocalServerProcess();
            std::string error;
            if (!server->start({}, temporaryPath("abandoned-server.stderr"), &error))
                std::_Exit(1);
            std::ofstream(pidFile) << server->pid() << std::endl;
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
    pid_t pid = 0;
    std::ifstream(pidFile) >> pid;
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(waitUntil([pid] { return processEnded(pid); }))
        << "the server outlived the process that started it";
}

} // namespace
} // namespace kite::test
