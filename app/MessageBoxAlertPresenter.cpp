/*
 * Shows an alert as a blocking SDL message box, one frame after it is asked for. A counter links
 * the two steps: present and dismiss both advance it, and the scheduled function opens its box
 * only if the number has not moved since.
 */
#include "app/MessageBoxAlertPresenter.h"

#include "kite/frame/Director.h"
#include "kite/runtime/Log.h"
#include "kite/events/Scheduler.h"

#include <SDL.h>

void MessageBoxAlertPresenter::present(const Alert& alert,
                                       std::function<void(int buttonIndex)> pressed)
{
    if (!kite::Director::exists())
        return;
    const int shown = ++_current;
    // The alert is captured by value: the box below points into its strings, which have to live
    // until SDL returns. If present gave this alert number 1 and dismiss or another present made
    // it 2, nothing opens.
    kite::Director::getInstance()->getScheduler()->performFunctionInMainThread(
        [this, shown, alert, pressed] {
            if (shown != _current)
                return;
            std::vector<SDL_MessageBoxButtonData> buttons;
            // Each button's id is its index, so the id SDL reports is already the number that
            // pressed expects.
            for (size_t i = 0; i < alert.buttons.size(); ++i)
                buttons.push_back({0, static_cast<int>(i), alert.buttons[i].c_str()});
            const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION,
                                         nullptr,
                                         alert.title.c_str(),
                                         alert.message.c_str(),
                                         static_cast<int>(buttons.size()),
                                         buttons.data(),
                                         nullptr};
            int chosen = -1;
            if (SDL_ShowMessageBox(&box, &chosen) != 0)
            {
                kite::log("Native: cannot show the alert: %s", SDL_GetError());
                return;
            }
            // Closed without a button: as the first one (the cancel button, when there is one).
            if (chosen < 0 && !buttons.empty())
                chosen = 0;
            // Still -1 when an alert without buttons is closed: pressed is then not called.
            if (chosen >= 0)
                pressed(chosen);
        });
}

void MessageBoxAlertPresenter::dismiss()
{
    ++_current;
}
