/*
 * Lets tests check which input callbacks a delegate receives and in what order. Each callback goes
 * through note(), which adds the delegate's name and the call to the journal, such as "a insert
 * xy"; the keyboard ones also keep their info.
 */
#pragma once

#include "kite/platform/IMEDelegate.h"

#include <string>
#include <vector>

namespace kite::test {

// Writes every call it gets as one line; answers the attach and detach questions as set.
class RecordingIMEDelegate : public IMEDelegate
{
public:
    explicit RecordingIMEDelegate(std::string name, bool canAttach = true, bool canDetach = true)
        : _name(std::move(name))
        , _canAttach(canAttach)
        , _canDetach(canDetach)
    {
    }

    // Points to the delegate's own list until a test aims it elsewhere. Delegates that share one
    // list show the order of calls between them; that list must outlive their calls.
    std::vector<std::string>* journal = &_ownJournal;
    std::vector<std::string> _ownJournal;
    IMEKeyboardNotificationInfo lastInfo;

protected:
    // The comma notes the question before returning the set answer, so a refusal leaves a line
    // too.
    bool canAttachWithIME() override { return note("canAttach"), _canAttach; }
    bool canDetachWithIME() override { return note("canDetach"), _canDetach; }
    void onAttachedWithIME() override { note("attached"); }
    void onDetachedWithIME() override { note("detached"); }
    void insertText(const char* text, size_t length) override
    {
        // Uses the given length, so the text need not end in a zero byte.
        note("insert " + std::string(text, length));
    }
    void deleteBackward() override { note("deleteBackward"); }
    void keyboardWillShow(IMEKeyboardNotificationInfo& info) override
    {
        keyboard("willShow", info);
    }
    void keyboardDidShow(IMEKeyboardNotificationInfo& info) override { keyboard("didShow", info); }
    void keyboardWillHide(IMEKeyboardNotificationInfo& info) override
    {
        keyboard("willHide", info);
    }
    void keyboardDidHide(IMEKeyboardNotificationInfo& info) override { keyboard("didHide", info); }

private:
    void note(const std::string& call) { journal->push_back(_name + " " + call); }
    void keyboard(const std::string& call, IMEKeyboardNotificationInfo& info)
    {
        // A copy that stays readable after the call, until the next keyboard call replaces it.
        lastInfo = info;
        note(call);
    }

    std::string _name;
    bool _canAttach;
    bool _canDetach;
};

// A delegate that keeps every default.
class DefaultIMEDelegate : public IMEDelegate
{};

} // namespace kite::test
