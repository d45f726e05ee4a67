#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace kite::test {

// A path in the test run's temporary folder, unique to this process.
inline std::string temporaryPath(const std::string& name)
{
    const char* folder = getenv("KITE_TEST_TMP");
    std::string base = folder ? folder : testing::TempDir();
    mkdir(base.c_str(), 0755);
    return base + "/" + std::to_string(getpid()) + "-" + name;
}

} // namespace kite::test
