#include "kite/ui/TextBMFont.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/text/Label.h"
#include "kite/ui/Autoreleased.h"

#include <new>

namespace kite::ui {

namespace {
const ObjectFactory::TypeInfo textBMFontType("TextBMFont", &TextBMFont::createInstance);
} // namespace

TextBMFont* TextBMFont::create()
{
    return autoreleasedOrNull(new (std::nothrow) TextBMFont(),
                              [](TextBMFont* text) { return text->init(); });
}

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fontFile)
{
    return autoreleasedOrNull(new (std::nothrow) TextBMFont(), [&](TextBMFont* widget) {
        if (!widget->init())
            return false;
        widget->setFntFile(fontFile);
        widget->setString(text);
        return true;
    });
}

Ref* TextBMFont::createInstance()
{
    return create();
}

std::string TextBMFont::getDescription() const
{
    return "TextBMFont";
}

void TextBMFont::createRenderers()
{
    _label.renderer = Label::create();
    addProtectedChild(_label.renderer, -1, -1);
}

Node* TextBMFont::getVirtualRenderer()
{
    return _label.renderer;
}

void TextBMFont::setFntFile(const std::string& fileName)
{
    if (fileName.empty() || !_label.renderer)
        return;
    _fntFileName = fileName;
    _label.renderer->setBMFontFilePath(fileName, Vec2::ZERO);
    _fntFileHasInit = true;
    labelChanged();
}

void TextBMFont::setString(const std::string& text)
{
    if (!_label.renderer || text == _label.renderer->getString())
        return;
    _stringValue = text;
    _label.renderer->setString(text);
    if (_fntFileHasInit)
        labelChanged();
}

int TextBMFont::getStringLength() const
{
    return _label.renderer ? _label.renderer->getStringLength() : 0;
}

void TextBMFont::labelChanged()
{
    updateContentSizeFromRenderer(_label.size());
    _label.fitStale = true;
}

void TextBMFont::handleSizeChanged()
{
    Widget::handleSizeChanged();
    _label.fitStale = true;
}

void TextBMFont::adaptRenderers()
{
    _label.fitIfStale(_contentSize, _ignoreSize);
}

Widget* TextBMFont::createCloneInstance()
{
    return TextBMFont::create();
}

void TextBMFont::copyOwnProperties(Widget* widget)
{
    auto* model = dynamic_cast<TextBMFont*>(widget);
    if (!model)
        return;
    setFntFile(model->_fntFileName);
    setString(model->_stringValue);
}

} // namespace kite::ui
