#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

// Runs one copy of `test` per prefix, each given its prefix in `prefixVariable` beside
// `variables`, and the read end of a pipe in `startVariable`: each copy does what it must before
// the start, then waits on the pipe, whose closing starts them all together. Fails the test unless
// every copy ends well.
inline void runCopiesTogether(const std::string& test, const std::vector<std::string>& prefixes,
                              const char* prefixVariable, const char* startVariable,
                              std::map<std::string, std::string> variables = {})
{
    int startPipe[2];
    ASSERT_EQ(pipe(startPipe), 0);
    variables[startVariable] = std::to_string(startPipe[0]);
    std::vector<pid_t> copies;
    for (const std::string& prefix : prefixes)
    {
        variables[prefixVariable] = prefix;
        copies.push_back(startTestInChild(test, variables, startPipe[1]));
    }
    close(startPipe[0]);
    close(startPipe[1]);
    for (const pid_t copy : copies)
    {
        ASSERT_GT(copy, 0);
        int status = 0;
        ASSERT_EQ(waitpid(copy, &status, 0), copy);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << test << ": " << status;
    }
}

} // namespace kite::test
