#include "kite/text/TextFieldTTF.h"

#include "kite/platform/GLView.h"
#include "kite/scene/NodeServices.h"

namespace kite {
namespace {

// U+2022, what secure entry shows in place of each typed character.
constexpr const char* kBullet = "\xE2\x80\xA2";

bool isContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Characters counted as their lead bytes, so a cut or broken sequence still counts what it starts.
int countCharacters(const char* text, size_t length)
{
    int count = 0;
    for (size_t i = 0; i < length; ++i)
        if (!isContinuationByte(text[i]))
            ++count;
    return count;
}

} // namespace

TextFieldTTF::TextFieldTTF()
    : Label(nullptr, TextHAlignment::LEFT, TextVAlignment::TOP)
{
}

TextFieldTTF::~TextFieldTTF()
{
    // The dispatcher forgets this field without telling it; the keyboard must not stay open
    // for a field that is gone.
    if (_attachedToIME)
        setKeyboardOpen(false);
}

TextFieldTTF* TextFieldTTF::create(const std::string& placeholder, const std::string& fontName,
                                   float fontSize)
{
    auto* field = new TextFieldTTF();
    field->initWithPlaceHolder(placeholder, fontName, fontSize);
    field->autorelease();
    return field;
}

bool TextFieldTTF::initWithPlaceHolder(const std::string& placeholder, const std::string& fontName,
                                       float fontSize)
{
    _placeHolder = placeholder;
    setSystemFontName(fontName);
    setSystemFontSize(fontSize);
    showPlaceHolder();
    return true;
}

void TextFieldTTF::setKeyboardOpen(bool open)
{
    if (GLView* view = NodeServices::peekOpenGLView())
        view->setIMEKeyboardState(open);
}

bool TextFieldTTF::attachWithIME()
{
    const bool attached = IMEDelegate::attachWithIME();
    if (attached)
        setKeyboardOpen(true);
    return attached;
}

bool TextFieldTTF::detachWithIME()
{
    const bool detached = IMEDelegate::detachWithIME();
    if (detached)
        setKeyboardOpen(false);
    return detached;
}

bool TextFieldTTF::canAttachWithIME()
{
    return !_delegate || !_delegate->onTextFieldAttach(this);
}

bool TextFieldTTF::canDetachWithIME()
{
    return !_delegate || !_delegate->onTextFieldDetach(this);
}

void TextFieldTTF::insertText(const char* text, size_t length)
{
    if (!text || length == 0)
        return;
    std::string typed(text, length);
    const size_t lineBreak = typed.find('\n');
    if (lineBreak != std::string::npos)
        typed.resize(lineBreak);

    if (!typed.empty())
    {
        if (_delegate && _delegate->onTextFieldInsert(this, typed.c_str(), typed.size()))
            return;
        setString(_inputText + typed);
    }

    if (lineBreak == std::string::npos)
        return;
    if (_delegate && _delegate->onTextFieldInsert(this, "\n", 1))
        return;
    detachWithIME();
}

void TextFieldTTF::deleteBackward()
{
    if (_inputText.empty())
        return;
    size_t start = _inputText.size() - 1;
    while (start > 0 && isContinuationByte(_inputText[start]))
        --start;
    const size_t removed = _inputText.size() - start;
    if (_delegate && _delegate->onTextFieldDelete(this, _inputText.c_str() + start, removed))
        return;
    setString(_inputText.substr(0, start));
}

void TextFieldTTF::setString(const std::string& text)
{
    _inputText = text;
    _charCount = countCharacters(_inputText.data(), _inputText.size());
    if (_inputText.empty())
    {
        showPlaceHolder();
        return;
    }
    std::string display;
    if (_secureTextEntry)
    {
        for (int i = 0; i < _charCount; ++i)
            display += kBullet;
    }
    else
    {
        display = _inputText;
    }
    Label::setTextColor(_inputTextColor);
    Label::setString(display);
}

void TextFieldTTF::showPlaceHolder()
{
    Label::setTextColor(_placeHolderColor);
    Label::setString(_placeHolder);
}

void TextFieldTTF::setTextColor(const Color4B& color)
{
    _inputTextColor = color;
    if (!_inputText.empty())
        Label::setTextColor(_inputTextColor);
}

void TextFieldTTF::setPlaceHolderColor(const Color3B& color)
{
    setPlaceHolderColor(Color4B(color.r, color.g, color.b, 255));
}

void TextFieldTTF::setPlaceHolderColor(const Color4B& color)
{
    _placeHolderColor = color;
    if (_inputText.empty())
        Label::setTextColor(_placeHolderColor);
}

void TextFieldTTF::setPlaceHolder(const std::string& text)
{
    _placeHolder = text;
    if (_inputText.empty())
        showPlaceHolder();
}

void TextFieldTTF::setSecureTextEntry(bool secure)
{
    if (secure == _secureTextEntry)
        return;
    _secureTextEntry = secure;
    setString(_inputText);
}

void TextFieldTTF::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (_delegate && _delegate->onTextFieldVisit(this, renderer, parentTransform, parentFlags))
        return;
    Label::visit(renderer, parentTransform, parentFlags);
}

} // namespace kite
