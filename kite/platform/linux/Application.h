#pragma once

#include "kite/platform/ApplicationProtocol.h"

#include <string>

namespace kite {

// The engine's application object on Linux: a process-wide singleton that the game subclasses.
// run() calls the launch hook and then drives frames on the calling thread until the Director
// is purged.
class Application : public ApplicationProtocol
{
public:
    Application();
    ~Application() override;

    static Application* getInstance();

    int run();

    void setAnimationInterval(double interval) override;
    LanguageType getCurrentLanguage() override;
    const char* getCurrentLanguageCode() override;
    Platform getTargetPlatform() override;
    bool openURL(const char* url) override;

    // The two-letter language code of a POSIX locale name ("pt_BR.UTF-8" gives "pt").
    static std::string languageCodeOfLocale(const std::string& locale);
    static LanguageType languageOfCode(const std::string& code);
};

} // namespace kite
