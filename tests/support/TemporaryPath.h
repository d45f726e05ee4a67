#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace kite::test {

// A path in the test run's temporary folder that every test program of the run shares.
inline std::string sharedTemporaryPath(const std::string& name)
{
    const char* folder = getenv("KITE_TEST_TMP");
    std::string base = folder ? folder : testing::TempDir();
    mkdir(base.c_str(), 0755);
    return base + "/" + name;
}

// A path in the test run's temporary folder, unique to this process.
inline std::string temporaryPath(const std::string& name)
{
    return sharedTemporaryPath(std::to_string(getpid()) + "-" + name);
}

// Writes `content` to the temporary path of `name`, replacing what was there, and returns the path.
inline std::string writeTemporaryFile(const std::string& name, const std::string& content)
{
    const std::string path = temporaryPath(name);
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

} // namespace kite::test
