#pragma once

#include "kite/platform/FileUtils.h"
#include "kite/runtime/UserDefault.h"
#include "tests/platform/FileUtilsFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace kite::test {

// Points the writable and caches folders at one fresh temporary folder, so the settings file and
// the old "UserDefault.xml" live there, and puts the folders back afterwards.
class UserDefaultFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UserDefault::destroyInstance();
        FileUtils* files = FileUtils::getInstance();
        _writable = files->getWritablePath();
        _caches = files->getCachesPath();
        files->setWritablePath(folder.path());
        files->setCachesPath(folder.path());
        UserDefault::resetXMLFilePathForTesting();
    }

    void TearDown() override
    {
        UserDefault::destroyInstance();
        FileUtils::getInstance()->setWritablePath(_writable);
        FileUtils::getInstance()->setCachesPath(_caches);
        UserDefault::resetXMLFilePathForTesting();
    }

    std::string storePath() const { return folder.path() + "user-defaults.xml"; }
    std::string legacyPath() const { return folder.path() + "UserDefault.xml"; }

    TempFolder folder;

private:
    std::string _writable;
    std::string _caches;
};

} // namespace kite::test
