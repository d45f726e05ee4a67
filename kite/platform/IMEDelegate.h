#pragma once

#include "kite/platform/IMEKeyboardNotificationInfo.h"

#include <string>

namespace kite {

// Something that takes typed text: it registers with the input-method dispatcher while it lives,
// hears every keyboard notification, and receives text and deletions while it is the one
// attached. It can be attached only if it says so (canAttachWithIME is false by default).
class IMEDelegate
{
public:
    virtual ~IMEDelegate();

    virtual bool attachWithIME();
    virtual bool detachWithIME();

protected:
    friend class IMEDispatcher;

    IMEDelegate();

    virtual bool canAttachWithIME() { return false; }
    virtual void onAttachedWithIME() {}
    virtual bool canDetachWithIME() { return false; }
    virtual void onDetachedWithIME() {}
    // `text` holds `length` bytes of UTF-8.
    virtual void insertText(const char* text, size_t length) {}
    virtual void deleteBackward() {}
    virtual std::string getContentText() { return std::string(); }

    virtual void keyboardWillShow(IMEKeyboardNotificationInfo& info) {}
    virtual void keyboardDidShow(IMEKeyboardNotificationInfo& info) {}
    virtual void keyboardWillHide(IMEKeyboardNotificationInfo& info) {}
    virtual void keyboardDidHide(IMEKeyboardNotificationInfo& info) {}
};

} // namespace kite
