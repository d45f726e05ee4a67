#pragma once

#include <string>

namespace kite {
namespace extra {

// Native services for scripts: the activity indicator, one alert at a time whose button press
// goes to a Lua listener (a handler id), URLs, the device's name and identifier, vibration.
class Native
{
public:
    static void showActivityIndicator();
    static void hideActivityIndicator();
    // A null title or message counts as empty; a null cancel title means no cancel button. Kept
    // as it is while an alert exists.
    static void createAlert(const char* title, const char* message, const char* cancelButtonTitle);
    // The platform's index of the new button (a null title gives "Button"); 0 without an alert.
    static int addAlertButton(const char* buttonTitle);
    static void showAlert(int listener);
    // Dismisses the alert; the listener is never called.
    static void cancelAlert();
    static void openURL(const char* url);
    // Always empty: there is no text-input alert.
    static std::string getInputText(const char* title, const char* message,
                                    const char* defaultText);
    static std::string getDeviceIdentifier();
    static std::string getDeviceName();
    static void vibrate();
};

} // namespace extra
} // namespace kite
