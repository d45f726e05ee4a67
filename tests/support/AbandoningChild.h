#pragma once

#include "tests/support/TemporaryPath.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

namespace kite::test {

// For tests of what a process leaves behind when it ends without its destructors (a crash, a
// kill, a library that ends it). `start` runs in a child process of its own, which then ends at
// once, as such a process would. Returns the pid that `start` gave there, or 0 when it gave none.
// The child runs the calling test again from its start: `name` keeps its file apart from other
// tests', and the file is named for the parent, so that runs side by side keep apart too.
inline pid_t pidLeftByAnAbandoningChild(const std::string& name,
                                        const std::function<pid_t()>& start)
{
    const auto pidFileOf = [&name](pid_t parent) {
        return sharedTemporaryPath(std::to_string(parent) + "-abandoned-" + name + ".pid");
    };
    const std::string pidFile = pidFileOf(getpid());
    std::remove(pidFile.c_str());
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(
        {
            const pid_t started = start();
            if (started <= 0)
                std::_Exit(1);
            std::ofstream(pidFileOf(getppid())) << started << std::endl;
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
    pid_t pid = 0;
    std::ifstream(pidFile) >> pid;
    std::remove(pidFile.c_str());
    return pid;
}

} // namespace kite::test
