/*
 * Keeps the list of living delegates and the one attached to the keyboard. Delegates enter the
 * list in their constructor and leave it in their destructor, and only a listed one can be
 * attached. Attaching asks the old and the new delegate before anything changes, then detaches the
 * one and attaches the other. Text goes to the attached delegate, while keyboard notifications
 * walk the list.
 */
#include "kite/platform/IMEDispatcher.h"

#include "kite/platform/IMEDelegate.h"

#include <algorithm>

namespace kite {

IMEDispatcher* IMEDispatcher::getInstance()
{
    static IMEDispatcher dispatcher;
    return &dispatcher;
}

bool IMEDispatcher::contains(IMEDelegate* delegate) const
{
    return std::find(_delegates.begin(), _delegates.end(), delegate) != _delegates.end();
}

void IMEDispatcher::addDelegate(IMEDelegate* delegate)
{
    if (delegate && !contains(delegate))
        _delegates.insert(_delegates.begin(), delegate);
}

void IMEDispatcher::removeDelegate(IMEDelegate* delegate)
{
    if (!delegate || !contains(delegate))
        return;
    // Without this, later text would be sent to a destroyed delegate.
    if (_attached == delegate)
        _attached = nullptr;
    _delegates.erase(std::find(_delegates.begin(), _delegates.end(), delegate));
}

bool IMEDispatcher::attachDelegate(IMEDelegate* delegate)
{
    if (!delegate || !contains(delegate))
        return false;
    if (_attached)
    {
        // Both are asked before any change, so a refusal by either leaves the old delegate
        // attached.
        if (!_attached->canDetachWithIME() || !delegate->canAttachWithIME())
            return false;
        IMEDelegate* old = _attached;
        // Cleared before the callback, so isAnyDelegateAttached is already false inside
        // onDetachedWithIME.
        _attached = nullptr;
        old->onDetachedWithIME();
    }
    else if (!delegate->canAttachWithIME())
    {
        return false;
    }
    // Set before the callback, so the delegate already counts as attached inside
    // onAttachedWithIME.
    _attached = delegate;
    delegate->onAttachedWithIME();
    return true;
}

bool IMEDispatcher::detachDelegate(IMEDelegate* delegate)
{
    if (!delegate || delegate != _attached || !delegate->canDetachWithIME())
        return false;
    _attached = nullptr;
    delegate->onDetachedWithIME();
    return true;
}

void IMEDispatcher::dispatchInsertText(const char* text, size_t length)
{
    if (text && length > 0 && _attached)
        _attached->insertText(text, length);
}

void IMEDispatcher::dispatchDeleteBackward()
{
    if (_attached)
        _attached->deleteBackward();
}

void IMEDispatcher::notifyAll(void (IMEDelegate::*notification)(IMEKeyboardNotificationInfo&),
                              IMEKeyboardNotificationInfo& info)
{
    // A delegate may go away while notified: walk a copy, skipping the ones gone meanwhile.
    const std::vector<IMEDelegate*> delegates = _delegates;
    // A delegate added during the walk is not in the copy and does not get this notification.
    for (IMEDelegate* delegate : delegates)
        if (contains(delegate))
            (delegate->*notification)(info);
}

void IMEDispatcher::dispatchKeyboardWillShow(IMEKeyboardNotificationInfo& info)
{
    notifyAll(&IMEDelegate::keyboardWillShow, info);
}

void IMEDispatcher::dispatchKeyboardDidShow(IMEKeyboardNotificationInfo& info)
{
    notifyAll(&IMEDelegate::keyboardDidShow, info);
}

void IMEDispatcher::dispatchKeyboardWillHide(IMEKeyboardNotificationInfo& info)
{
    notifyAll(&IMEDelegate::keyboardWillHide, info);
}

void IMEDispatcher::dispatchKeyboardDidHide(IMEKeyboardNotificationInfo& info)
{
    notifyAll(&IMEDelegate::keyboardDidHide, info);
}

} // namespace kite
