#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kite {

// Shows a native alert. The player installs one that opens a message box; with none installed an
// alert is only logged and stays open until a test presses a button or the game cancels it.
class AlertPresenter
{
public:
    struct Alert
    {
        std::string title;
        std::string message;
        // In the platform's order: the cancel button, when there is one, is index 0.
        std::vector<std::string> buttons;
    };

    // Shows the alert; `pressed` is called on the main thread with the index of the button
    // chosen, at most once. Dropping the alert (a cancel) never calls it.
    virtual void present(const Alert& alert, std::function<void(int buttonIndex)> pressed) = 0;
    // The shown alert goes away without a press.
    virtual void dismiss() = 0;

    static void install(AlertPresenter* presenter);
    // The installed presenter, or null.
    static AlertPresenter* installed();

protected:
    ~AlertPresenter() = default;
};

} // namespace kite
