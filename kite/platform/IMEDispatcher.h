#pragma once

#include "kite/platform/IMEKeyboardNotificationInfo.h"

#include <cstddef>
#include <vector>

namespace kite {

class IMEDelegate;

// Where the platform's text input arrives: typed text and deletions go to the one delegate
// attached to the keyboard, keyboard notifications to every living delegate, newest first.
// Main thread only.
class IMEDispatcher
{
public:
    static IMEDispatcher* getInstance();

    // Every refusal returns false and changes nothing. Attaching while another delegate (or the
    // same one) is attached detaches it first, with its notification, when both agree.
    bool attachDelegate(IMEDelegate* delegate);
    bool detachDelegate(IMEDelegate* delegate);
    bool isAnyDelegateAttached() const { return _attached != nullptr; }

    // Nothing for a null or empty text, or with no delegate attached.
    void dispatchInsertText(const char* text, size_t length);
    void dispatchDeleteBackward();
    void dispatchKeyboardWillShow(IMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidShow(IMEKeyboardNotificationInfo& info);
    void dispatchKeyboardWillHide(IMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidHide(IMEKeyboardNotificationInfo& info);

private:
    friend class IMEDelegate;

    IMEDispatcher() = default;
    void addDelegate(IMEDelegate* delegate);
    // A delegate that goes while attached leaves nothing attached, without a notification.
    void removeDelegate(IMEDelegate* delegate);
    bool contains(IMEDelegate* delegate) const;
    void notifyAll(void (IMEDelegate::*notification)(IMEKeyboardNotificationInfo&),
                   IMEKeyboardNotificationInfo& info);

    std::vector<IMEDelegate*> _delegates; // newest first
    IMEDelegate* _attached = nullptr;
};

} // namespace kite
