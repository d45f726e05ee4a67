/*
 * Checks the Linux application object and the frame caller without opening a window or entering a
 * frame loop. HookApplication stands in for a game: its launch hook counts its calls and returns
 * the answer given to the constructor. The tests share process-wide state, namely the LC_ALL
 * variable, the current application and the shared director caller, so each puts back or destroys
 * what it used.
 */
#include "kite/platform/linux/Application.h"
#include "kite/platform/linux/KTDirectorCaller.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace kite;

namespace {

class HookApplication : public Application
{
public:
    explicit HookApplication(bool launches)
        : _launches(launches)
    {
    }
    bool applicationDidFinishLaunching() override
    {
        ++launchCalls;
        return _launches;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    int launchCalls = 0;

private:
    bool _launches;
};

TEST(Application, LanguageCodesComeFromThePosixLocale)
{
    struct Case
    {
        const char* locale;
        const char* code;
        LanguageType language;
    };
    // Code and language are looked up separately: "sv" keeps its own code yet falls back to
    // ENGLISH, while "C" names no language and gives "en".
    for (const Case& c :
         {Case{"pt_BR.UTF-8", "pt", LanguageType::PORTUGUESE},
          Case{"zh_CN", "zh", LanguageType::CHINESE},
          Case{"sv_SE.UTF-8", "sv", LanguageType::ENGLISH}, Case{"de", "de", LanguageType::GERMAN},
          Case{"C", "en", LanguageType::ENGLISH}})
    {
        setenv("LC_ALL", c.locale, 1);
        // Built anew inside the loop, after the variable is set, so one locale's object is gone
        // before the next begins.
        HookApplication app(true);
        EXPECT_STREQ(app.getCurrentLanguageCode(), c.code) << c.locale;
        EXPECT_EQ(app.getCurrentLanguage(), c.language) << c.locale;
    }
    unsetenv("LC_ALL");
}

TEST(Application, IsTheSingletonWhileItLivesAndRunsItsLaunchHook)
{
    {
        HookApplication app(false);
        EXPECT_EQ(Application::getInstance(), &app);
        EXPECT_EQ(app.run(), 0) << "a failed launch starts no frame loop and still returns 0";
        EXPECT_EQ(app.launchCalls, 1);
        EXPECT_EQ(app.getTargetPlatform(), ApplicationProtocol::Platform::OS_LINUX);
    }
    // The inner block has destroyed the application, which must also clear the instance pointer.
    EXPECT_EQ(Application::getInstance(), nullptr);
}

TEST(KTDirectorCaller, IntervalIsTheWholeNumberOfSixtiethsAtLeastOne)
{
    KTDirectorCaller* caller = KTDirectorCaller::sharedDirectorCaller();
    // The interval is seconds times 60: 0.25 gives 15, and 0.001 gives 0.06, which is raised to 1.
    for (auto [seconds, interval] :
         {std::pair{1.0 / 60, 1}, {1.0 / 30, 2}, {0.25, 15}, {1.0, 60}, {0.001, 1}})
    {
        caller->setAnimationInterval(seconds);
        EXPECT_EQ(caller->interval(), interval) << seconds;
        EXPECT_TRUE(caller->isRunning());
    }
    KTDirectorCaller::destroy();
}

TEST(Application, OpenURLRefusesAnEmptyAddress)
{
    HookApplication app(true);
    EXPECT_FALSE(app.openURL(""));
    EXPECT_FALSE(app.openURL(nullptr));
}

} // namespace
