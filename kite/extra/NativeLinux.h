#pragma once

#include "kite/platform/linux/AlertPresenter.h"

#include <optional>
#include <string>

namespace kite {

// The native services on Linux: one alert at a time, shown through the installed alert
// presenter, whose button press goes to a Lua listener (a handler id); an activity indicator,
// whose state the frame loop reads to draw a spinner over the running scene; the device's facts.
// Main thread only.
class NativeLinux
{
public:
    static NativeLinux* sharedInstance();
    // Hides the indicator and drops the alert with its listener.
    static void purgeSharedInstance();

    void showActivityIndicator();
    void hideActivityIndicator();
    bool isActivityIndicatorShown() const { return _indicatorShown; }
    // The same, asked every frame without making the services: false while there are none.
    static bool isActivityIndicatorShownNow();

    // Ignored while an alert exists. A null cancel title means no cancel button.
    void createAlertView(const char* title, const char* message, const char* cancelButtonTitle);
    // The new button's index in the platform's order; 0 without an alert (as the platform gives).
    int addAlertButton(const char* buttonTitle);
    void showAlertViewWithLuaListener(int listener);
    // Dismisses the alert without calling the listener, and drops both.
    void cancelAlertView();
    // The shown alert's button was pressed: the listener gets {action = "clicked",
    // buttonIndex = index + 1}, then the alert and its listener go.
    void alertButtonPressed(int buttonIndex);
    bool hasAlert() const { return _alert.has_value(); }
    // The alert being prepared or shown; null without one.
    const AlertPresenter::Alert* getAlert() const { return _alert ? &*_alert : nullptr; }

    // Test hook: presses a button of the shown alert, as the presenter would. False when no alert
    // is shown.
    static bool pressAlertButton(int buttonIndex);

private:
    NativeLinux() = default;
    ~NativeLinux();

    void removeAlertView();

    bool _indicatorShown = false;
    std::optional<AlertPresenter::Alert> _alert;
    bool _alertShown = false;
    int _listener = 0;
    // Tells a press from the presenter which alert it belongs to.
    int _alertNumber = 0;
};

} // namespace kite
