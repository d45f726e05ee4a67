#pragma once

#include "kite/platform/FileUtils.h"
#include "kite/platform/UserDefault.h"
#include "tests/platform/FileUtilsFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace kite::test {

// While it lives, the writable and caches folders are one fresh temporary folder, so the settings
// file and the old "UserDefault.xml" live there; the store is written out and the folders are
// put back when it goes.
class SettingsFolder
{
public:
    SettingsFolder()
    {
        UserDefault::destroyInstance();
        FileUtils* files = FileUtils::getInstance();
        _writable = files->getWritablePath();
        _caches = files->getCachesPath();
        files->setWritablePath(folder.path());
        files->setCachesPath(folder.path());
        UserDefault::resetXMLFilePathForTesting();
    }
    ~SettingsFolder()
    {
        UserDefault::destroyInstance();
        FileUtils::getInstance()->setWritablePath(_writable);
        FileUtils::getInstance()->setCachesPath(_caches);
        UserDefault::resetXMLFilePathForTesting();
    }
    SettingsFolder(const SettingsFolder&) = delete;
    SettingsFolder& operator=(const SettingsFolder&) = delete;

    TempFolder folder;

private:
    std::string _writable;
    std::string _caches;
};

class UserDefaultFixture : public ::testing::Test
{
protected:
    std::string storePath() const { return settings.folder.path() + "user-defaults.xml"; }
    std::string legacyPath() const { return settings.folder.path() + "UserDefault.xml"; }

    SettingsFolder settings;
    TempFolder& folder = settings.folder;
};

} // namespace kite::test
