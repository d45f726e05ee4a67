/*
 * Runs the game on Linux: one application object registers itself for the process, calls the
 * launch hook, then gives the calling thread to the director caller's frame loop. The language
 * queries go from the locale environment variables to a short code and from there to a
 * LanguageType. URLs are opened by a child process.
 */
#include "kite/platform/linux/Application.h"

#include "kite/platform/linux/KTDirectorCaller.h"
#include "kite/runtime/Log.h"

#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace kite {

namespace {
Application* s_sharedApplication = nullptr;
}

Application::Application()
{
    s_sharedApplication = this;
}

Application::~Application()
{
    s_sharedApplication = nullptr;
}

// Null before an application object is constructed and again after it is destroyed.
Application* Application::getInstance()
{
    return s_sharedApplication;
}

int Application::run()
{
    // A launch hook that returns false ends the run before any frame, still with exit code 0.
    if (!applicationDidFinishLaunching())
        return 0;
    KTDirectorCaller* caller = KTDirectorCaller::sharedDirectorCaller();
    caller->startMainLoop();
    caller->runUntilStopped();
    return 0;
}

void Application::setAnimationInterval(double interval)
{
    KTDirectorCaller::sharedDirectorCaller()->setAnimationInterval(interval);
}

std::string Application::languageCodeOfLocale(const std::string& locale)
{
    std::string code;
    for (char c : locale)
    {
        // "en_US" stops at the size limit and gives "en", while "C.UTF-8" stops at the dot and
        // gives "C".
        if (c == '_' || c == '-' || c == '.' || c == '@' || code.size() == 2)
            break;
        code += c;
    }
    return code;
}

LanguageType Application::languageOfCode(const std::string& code)
{
    // A code's index is cast straight to LanguageType, so this order must match the enumerators:
    // "fr" at index 2 becomes the value 2.
    static const char* const codes[] = {"en", "zh", "fr", "it", "de", "es", "nl", "ru", "ko", "ja",
                                        "hu", "pt", "ar", "nb", "pl", "tr", "uk", "ro", "bg"};
    for (size_t i = 0; i < sizeof(codes) / sizeof(codes[0]); ++i)
    {
        if (code == codes[i])
            return static_cast<LanguageType>(i);
    }
    return LanguageType::ENGLISH;
}

const char* Application::getCurrentLanguageCode()
{
    // Callers get a pointer to this one buffer, so the next call overwrites what an earlier one
    // returned.
    static char code[3] = {0};
    const char* locale = nullptr;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        locale = std::getenv(name);
        if (locale && *locale)
            break;
    }
    std::string language = languageCodeOfLocale(locale ? locale : "");
    if (language.empty() || language == "C" || language == "POSIX")
        language = "en";
    std::strncpy(code, language.c_str(), 2);
    code[2] = '\0';
    return code;
}

LanguageType Application::getCurrentLanguage()
{
    return languageOfCode(getCurrentLanguageCode());
}

Application::Platform Application::getTargetPlatform()
{
    return Platform::OS_LINUX;
}

bool Application::openURL(const char* url)
{
    // The URL is one argument of xdg-open, never a shell command line.
    if (!url || !*url)
        return false;
    char program[] = "xdg-open";
    char* argv[] = {program, const_cast<char*>(url), nullptr};
    pid_t pid = 0;
    // True means only that xdg-open was started; its own exit status is not looked at.
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0)
    {
        log("Application::openURL: could not start xdg-open");
        return false;
    }
    // Reap the child when it exits so it leaves no zombie behind.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

} // namespace kite
