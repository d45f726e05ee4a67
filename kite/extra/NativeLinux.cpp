#include "kite/extra/NativeLinux.h"

#include "kite/extra/ExtraScriptListeners.h"
#include "kite/runtime/Log.h"

namespace kite {

namespace {

NativeLinux* s_instance = nullptr;

std::string joined(const std::vector<std::string>& buttons)
{
    std::string text;
    for (size_t i = 0; i < buttons.size(); ++i)
        text += (i ? ", " : "") + std::to_string(i) + " \"" + buttons[i] + "\"";
    return text;
}

} // namespace

NativeLinux* NativeLinux::sharedInstance()
{
    if (s_instance == nullptr)
        s_instance = new NativeLinux();
    return s_instance;
}

void NativeLinux::purgeSharedInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

NativeLinux::~NativeLinux()
{
    hideActivityIndicator();
    cancelAlertView();
}

bool NativeLinux::isActivityIndicatorShownNow()
{
    return s_instance && s_instance->_indicatorShown;
}

void NativeLinux::showActivityIndicator()
{
    if (_indicatorShown)
        return;
    _indicatorShown = true;
    log("Native: activity indicator shown");
}

void NativeLinux::hideActivityIndicator()
{
    if (!_indicatorShown)
        return;
    _indicatorShown = false;
    log("Native: activity indicator hidden");
}

void NativeLinux::createAlertView(const char* title, const char* message,
                                  const char* cancelButtonTitle)
{
    if (_alert)
        return;
    _alert = AlertPresenter::Alert{title ? title : "", message ? message : "", {}};
    if (cancelButtonTitle)
        _alert->buttons.emplace_back(cancelButtonTitle);
}

int NativeLinux::addAlertButton(const char* buttonTitle)
{
    if (!_alert)
        return 0;
    _alert->buttons.emplace_back(buttonTitle ? buttonTitle : "Button");
    return static_cast<int>(_alert->buttons.size()) - 1;
}

void NativeLinux::showAlertViewWithLuaListener(int listener)
{
    if (!_alert || _alertShown)
    {
        // Nobody would ever call it.
        if (auto* listeners = extra::ExtraScriptListeners::installed(); listeners && listener)
            listeners->remove(listener);
        return;
    }
    _listener = listener;
    _alertShown = true;
    const int number = ++_alertNumber;
    log("Native: alert \"%s\": \"%s\" [%s]", _alert->title.c_str(), _alert->message.c_str(),
        joined(_alert->buttons).c_str());
    if (AlertPresenter* presenter = AlertPresenter::installed())
        presenter->present(*_alert, [number](int index) {
            if (s_instance && s_instance->_alertShown && s_instance->_alertNumber == number)
                s_instance->alertButtonPressed(index);
        });
}

void NativeLinux::cancelAlertView()
{
    if (!_alert)
        return;
    if (_alertShown)
        if (AlertPresenter* presenter = AlertPresenter::installed())
            presenter->dismiss();
    removeAlertView();
}

void NativeLinux::alertButtonPressed(int buttonIndex)
{
    if (!_alertShown)
        return;
    const int listener = _listener;
    if (listener != 0)
        if (auto* listeners = extra::ExtraScriptListeners::installed())
            listeners->call(listener,
                            {{"action", Value("clicked")}, {"buttonIndex", Value(buttonIndex + 1)}},
                            nullptr, nullptr, nullptr);
    // The listener may have cancelled the alert, or made and shown the next one.
    if (_alertShown && _listener == listener)
        removeAlertView();
}

void NativeLinux::removeAlertView()
{
    if (_listener != 0)
        if (auto* listeners = extra::ExtraScriptListeners::installed())
            listeners->remove(_listener);
    _listener = 0;
    _alert.reset();
    _alertShown = false;
}

bool NativeLinux::pressAlertButton(int buttonIndex)
{
    if (s_instance == nullptr || !s_instance->_alertShown || s_instance->_alert == std::nullopt
        || buttonIndex < 0 || buttonIndex >= static_cast<int>(s_instance->_alert->buttons.size()))
        return false;
    s_instance->alertButtonPressed(buttonIndex);
    return true;
}

} // namespace kite
