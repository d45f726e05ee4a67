#pragma once

#include "kite/platform/linux/AlertPresenter.h"

// The player's alerts in a window: SDL's message box with the alert's buttons in the platform's
// order, opened on the next frame; the game waits while it is open.
class MessageBoxAlertPresenter : public kite::AlertPresenter
{
public:
    void present(const Alert& alert, std::function<void(int buttonIndex)> pressed) override;
    void dismiss() override;

private:
    // Counts shown alerts, so that a dismissed one never opens.
    int _current = 0;
};
