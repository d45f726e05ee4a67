#pragma once

namespace kite {

enum class LanguageType
{
    ENGLISH = 0,
    CHINESE,
    FRENCH,
    ITALIAN,
    GERMAN,
    SPANISH,
    DUTCH,
    RUSSIAN,
    KOREAN,
    JAPANESE,
    HUNGARIAN,
    PORTUGUESE,
    ARABIC,
    NORWEGIAN,
    POLISH,
    TURKISH,
    UKRAINIAN,
    ROMANIAN,
    BULGARIAN,
};

// What the engine asks of the application object; the game's application subclass supplies the
// launch and background hooks.
class ApplicationProtocol
{
public:
    // Numbered so that phone (4) and tablet (5) keep the values scripts know.
    enum class Platform
    {
        OS_WINDOWS = 0,
        OS_LINUX = 1,
        OS_MACOSX = 2,
        OS_ANDROID = 3,
        OS_IPHONE = 4,
        OS_IPAD = 5,
    };

    virtual ~ApplicationProtocol();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    virtual void setAnimationInterval(double interval) = 0;
    virtual void initGLContextAttrs() {}
    virtual LanguageType getCurrentLanguage() = 0;
    virtual const char* getCurrentLanguageCode() = 0;
    virtual Platform getTargetPlatform() = 0;
    virtual bool openURL(const char* url) = 0;
    virtual void applicationScreenSizeChanged(int newWidth, int newHeight) {}
};

} // namespace kite
