#pragma once

#include "app/AppConfig.h"
#include "app/AppDelegate.h"
#include "kite/platform/linux/KTDirectorCaller.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/frame/Director.h"
#include "kite/runtime/FrameClock.h"
#include "kite/runtime/PoolManager.h"
#include "kite/runtime/ScriptEngineManager.h"
#include "tests/platform/FileUtilsFixture.h"

#include <memory>

namespace kite::test {

// The game's application in a temporary game folder, with a fresh Director; everything the
// launch made (the Lua engine, the configuration, the Director) goes afterwards.
class AppDelegateTest : public FileUtilsTest
{
protected:
    void SetUp() override
    {
        FileUtilsTest::SetUp();
        AppConfig::destroyInstance();
        application = std::make_unique<AppDelegate>();
    }

    void TearDown() override
    {
        if (Director::exists())
        {
            Director::getInstance()->end();
            Director::getInstance()->mainLoop();
        }
        KTDirectorCaller::destroy();
        ScriptEngineManager::destroyInstance();
        PoolManager::getInstance()->getCurrentPool()->clear();
        FrameClock::setManual(false);
        application.reset();
        AppConfig::destroyInstance();
        FileUtilsTest::TearDown();
    }

    void writeStartScript(const std::string& source) { writeFile(root + "out/main.lua", source); }

    std::unique_ptr<AppDelegate> application;
};

} // namespace kite::test
