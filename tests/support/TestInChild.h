#pragma once

#include <cstdlib>
#include <map>
#include <string>
#include <unistd.h>

namespace kite::test {

// Starts this test program again in a child process running only `test` (a disabled test, named
// "Suite.DISABLED_Name"), with the variables set and `closedInChild` closed there. Says the
// child's process, or -1. The child runs nothing but that test, so what it does to shared files
// lands in real writes of a real second copy.
inline pid_t startTestInChild(const std::string& test,
                              const std::map<std::string, std::string>& variables = {},
                              int closedInChild = -1)
{
    const pid_t child = fork();
    if (child != 0)
        return child;
    if (closedInChild >= 0)
        close(closedInChild);
    for (const auto& [name, value] : variables)
        setenv(name.c_str(), value.c_str(), 1);
    // The test runs whole, whichever shard of the suite started it.
    unsetenv("GTEST_TOTAL_SHARDS");
    unsetenv("GTEST_SHARD_INDEX");
    const std::string filter = "--gtest_filter=" + test;
    execl("/proc/self/exe", "kite_tests", filter.c_str(), "--gtest_also_run_disabled_tests",
          static_cast<char*>(nullptr));
    _exit(127);
}

} // namespace kite::test
