#include "kite/ui/TextAtlas.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/text/Label.h"
#include "kite/ui/Autoreleased.h"

#include <new>

namespace kite::ui {

namespace {
const ObjectFactory::TypeInfo textAtlasType("TextAtlas", &TextAtlas::createInstance);
} // namespace

TextAtlas* TextAtlas::create()
{
    return autoreleasedOrNull(new (std::nothrow) TextAtlas(),
                              [](TextAtlas* text) { return text->init(); });
}

TextAtlas* TextAtlas::create(const std::string& stringValue, const std::string& charMapFile,
                             int itemWidth, int itemHeight, const std::string& startCharMap)
{
    TextAtlas* text = create();
    if (text)
        text->setProperty(stringValue, charMapFile, itemWidth, itemHeight, startCharMap);
    return text;
}

Ref* TextAtlas::createInstance()
{
    return create();
}

std::string TextAtlas::getDescription() const
{
    return "TextAtlas";
}

void TextAtlas::createRenderers()
{
    _label.renderer = Label::create();
    _label.renderer->setAnchorPoint(Vec2(0.5f, 0.5f));
    addProtectedChild(_label.renderer, -1, -1);
}

Node* TextAtlas::getVirtualRenderer()
{
    return _label.renderer;
}

void TextAtlas::setProperty(const std::string& stringValue, const std::string& charMapFile,
                            int itemWidth, int itemHeight, const std::string& startCharMap)
{
    _stringValue = stringValue;
    _charMapFileName = charMapFile;
    _itemWidth = itemWidth;
    _itemHeight = itemHeight;
    _startCharMap = startCharMap;
    if (!_label.renderer)
        return;
    const int start = startCharMap.empty() ? 0 : static_cast<signed char>(startCharMap[0]);
    _label.renderer->setCharMap(charMapFile, itemWidth, itemHeight, start);
    _label.renderer->setString(stringValue);
    labelChanged();
}

void TextAtlas::setString(const std::string& text)
{
    if (!_label.renderer || text == _label.renderer->getString())
        return;
    _stringValue = text;
    _label.renderer->setString(text);
    labelChanged();
}

const std::string& TextAtlas::getString() const
{
    static const std::string kNoText;
    return _label.renderer ? _label.renderer->getString() : kNoText;
}

int TextAtlas::getStringLength() const
{
    return _label.renderer ? _label.renderer->getStringLength() : 0;
}

void TextAtlas::labelChanged()
{
    updateContentSizeFromRenderer(_label.size());
    _label.fitStale = true;
}

void TextAtlas::handleSizeChanged()
{
    Widget::handleSizeChanged();
    _label.fitStale = true;
}

void TextAtlas::adaptRenderers()
{
    _label.fitIfStale(_contentSize, _ignoreSize);
}

Widget* TextAtlas::createCloneInstance()
{
    return TextAtlas::create();
}

void TextAtlas::copyOwnProperties(Widget* widget)
{
    auto* model = dynamic_cast<TextAtlas*>(widget);
    if (!model)
        return;
    setProperty(model->_stringValue, model->_charMapFileName, model->_itemWidth, model->_itemHeight,
                model->_startCharMap);
}

} // namespace kite::ui
