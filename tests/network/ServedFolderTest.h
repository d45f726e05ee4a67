#pragma once

#include "tests/support/DirectorFixture.h"
#include "tests/support/LocalServer.h"
#include "tests/support/TemporaryPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace kite::test {

// A Director with a headless view, and one local server per suite handing out a folder of the
// run, emptied when the suite starts (each test serves a subfolder named after itself).
class ServedFolderTest : public DirectorFixture
{
protected:
    static void startServing(const std::string& name)
    {
        servedFolder = temporaryPath(name);
        std::filesystem::remove_all(servedFolder);
        std::filesystem::create_directories(servedFolder);
        server = new LocalServer();
        server->start("", servedFolder);
    }

    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }

    void SetUp() override
    {
        DirectorFixture::SetUp();
        attachHeadlessView(director);
    }

    static std::string testName()
    {
        return testing::UnitTest::GetInstance()->current_test_info()->name();
    }

    inline static std::string servedFolder;
    inline static LocalServer* server = nullptr;
};

} // namespace kite::test
