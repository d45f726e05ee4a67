#include "kite/extra/Native.h"

#include "kite/platform/linux/Application.h"
#include "kite/extra/NativeLinux.h"
#include "kite/platform/linux/VendorIdentifier.h"
#include "kite/runtime/Log.h"

#include <climits>
#include <unistd.h>

namespace kite {
namespace extra {

void Native::showActivityIndicator()
{
    NativeLinux::sharedInstance()->showActivityIndicator();
}

void Native::hideActivityIndicator()
{
    NativeLinux::sharedInstance()->hideActivityIndicator();
}

void Native::createAlert(const char* title, const char* message, const char* cancelButtonTitle)
{
    NativeLinux::sharedInstance()->createAlertView(title, message, cancelButtonTitle);
}

int Native::addAlertButton(const char* buttonTitle)
{
    return NativeLinux::sharedInstance()->addAlertButton(buttonTitle);
}

void Native::showAlert(int listener)
{
    NativeLinux::sharedInstance()->showAlertViewWithLuaListener(listener);
}

void Native::cancelAlert()
{
    NativeLinux::sharedInstance()->cancelAlertView();
}

void Native::openURL(const char* url)
{
    if (url == nullptr)
        return;
    if (Application* application = Application::getInstance())
        application->openURL(url);
    else
        log("Native::openURL: no application to open %s", url);
}

std::string Native::getInputText(const char*, const char*, const char*)
{
    return std::string();
}

std::string Native::getDeviceIdentifier()
{
    return VendorIdentifier::get();
}

std::string Native::getDeviceName()
{
    char name[HOST_NAME_MAX + 1] = {};
    if (gethostname(name, sizeof name - 1) != 0)
        return std::string();
    return name;
}

void Native::vibrate()
{
    log("Native: vibrate (this device has no vibration motor)");
}

} // namespace extra
} // namespace kite
