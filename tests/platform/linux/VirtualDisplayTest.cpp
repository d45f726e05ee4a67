#include "tests/support/AbandoningChild.h"
#include "tests/support/ProcessWatch.h"
#include "tests/support/VirtualDisplay.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

namespace kite::test {
namespace {

// A test process that dies without its destructors (a crash, or Xlib ending it when its display
// fails) must not leave its X server running: the server would hold the test's output open, and
// the run that waits for that output would wait for its time limit.
TEST(VirtualDisplayTest, EndsWithTheProcessThatStartedIt)
{
    const pid_t pid = pidLeftByAnAbandoningChild("x-server", [] {
        // Never destroyed: the process ends with the server still held.
        const auto* display = new VirtualDisplay();
        return display->isRunning() ? display->server() : 0;
    });
    ASSERT_GT(pid, 0) << "no X server came up";
    EXPECT_TRUE(waitUntil([pid] { return processEnded(pid); }))
        << "the X server outlived the process that started it";
}

} // namespace
} // namespace kite::test
