#include "kite/ui/UIKTTextField.h"
#include "kite/runtime/StringUtils.h"
#include "kite/ui/Helper.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace kite::ui {

namespace {

bool isLineBreak(const char* text, size_t length)
{
    return length == 1 && text[0] == '\n';
}

int characterCount(const std::string& text)
{
    return StringUtils::getCharacterCountInUTF8String(text);
}

} // namespace

UIKTTextField* UIKTTextField::create(const std::string& placeholder, const std::string& fontName,
                                     float fontSize)
{
    auto* field = new (std::nothrow) UIKTTextField();
    if (!field)
        return nullptr;
    field->initWithPlaceHolder("", fontName, fontSize);
    field->autorelease();
    if (!placeholder.empty())
        field->setPlaceHolder(placeholder);
    return field;
}

void UIKTTextField::onEnter()
{
    TextFieldTTF::onEnter();
    setDelegate(this);
}

void UIKTTextField::insertText(const char* text, size_t length)
{
    if (!text)
        return;
    std::string typed(text, length);
    if (!isLineBreak(text, length) && _maxLengthEnabled)
    {
        const int maximum = getEffectiveMaxLength();
        const int current = characterCount(getString());
        if (current >= maximum)
        {
            if (_passwordEnabled)
                setPasswordText(getString());
            return;
        }
        if (current + characterCount(typed) > maximum)
            typed = Helper::getSubStringOfUTF8String(typed, 0, maximum - current);
    }
    TextFieldTTF::insertText(typed.c_str(), typed.size());
    if (_passwordEnabled && getCharCount() > 0)
        setPasswordText(getString());
}

void UIKTTextField::deleteBackward()
{
    TextFieldTTF::deleteBackward();
    if (_passwordEnabled && getCharCount() >= 1)
        setPasswordText(getString());
}

void UIKTTextField::setPasswordStyleText(const char* styleText)
{
    if (!styleText || std::strlen(styleText) != 1)
        return;
    const auto character = static_cast<unsigned char>(styleText[0]);
    if (character < 33 || character > 126)
        return;
    _passwordStyleText = styleText;
}

void UIKTTextField::setPasswordText(const std::string& text)
{
    int count = characterCount(text);
    if (_maxLengthEnabled)
        count = std::min(count, getEffectiveMaxLength());
    std::string mask;
    for (int i = 0; i < count; ++i)
        mask += _passwordStyleText;
    // The label's own text only: the input stays what was typed.
    Label::setString(mask);
}

bool UIKTTextField::refuseAttachWithIME(TextFieldTTF*)
{
    _attachWithIME = true;
    return false;
}

bool UIKTTextField::refuseDetachWithIME(TextFieldTTF*)
{
    _detachWithIME = true;
    return false;
}

bool UIKTTextField::refuseInsertText(TextFieldTTF*, const char* text, size_t length)
{
    if (isLineBreak(text, length))
        return false;
    _insertText = true;
    return _maxLengthEnabled && getCharCount() >= getEffectiveMaxLength();
}

bool UIKTTextField::refuseDeleteBackward(TextFieldTTF*)
{
    _deleteBackward = true;
    return false;
}

bool UIKTTextField::refuseVisit(TextFieldTTF*)
{
    return false;
}

} // namespace kite::ui
