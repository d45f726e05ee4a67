#include "tests/support/AbandoningChild.h"
#include "tests/support/LocalServerProcess.h"
#include "tests/support/ProcessWatch.h"
#include "tests/support/TemporaryPath.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

#include <string>

namespace kite::test {
namespace {

// A test or benchmark that ends without stopping its server (one that crashes, is killed, or keeps
// the server for the whole run as the benchmarks do) must not leave the server running.
TEST(LocalServerTest, EndsWithTheProcessThatStartedIt)
{
    const pid_t pid = pidLeftByAnAbandoningChild("local-server", [] {
        // Never stopped: the process ends with the server still held.
        auto* server = new LocalServerProcess();
        std::string error;
        return server->start({}, temporaryPath("abandoned-server.stderr"), &error) ? server->pid()
                                                                                   : 0;
    });
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(waitUntil([pid] { return processEnded(pid); }))
        << "the server outlived the process that started it";
}

} // namespace
} // namespace kite::test
