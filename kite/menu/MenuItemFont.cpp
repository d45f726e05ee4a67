#include "kite/menu/MenuItemFont.h"

#include "kite/runtime/Log.h"
#include "kite/text/Label.h"

namespace kite {

namespace {
int globalFontSize = 32;

std::string& globalFontName()
{
    static std::string name = "Marker Felt";
    return name;
}
} // namespace

void MenuItemFont::setFontSize(int size)
{
    globalFontSize = size;
}

int MenuItemFont::getFontSize()
{
    return globalFontSize;
}

void MenuItemFont::setFontName(const std::string& name)
{
    globalFontName() = name;
}

const std::string& MenuItemFont::getFontName()
{
    return globalFontName();
}

MenuItemFont* MenuItemFont::create(const std::string& text)
{
    return create(text, Callback());
}

MenuItemFont* MenuItemFont::create(const std::string& text, const Callback& callback)
{
    auto* item = new MenuItemFont();
    item->initWithString(text, callback);
    item->autorelease();
    return item;
}

bool MenuItemFont::initWithString(const std::string& text, const Callback& callback)
{
    _fontName = globalFontName();
    _fontSize = globalFontSize;
    Label* label = Label::createWithSystemFont(text, _fontName, static_cast<float>(_fontSize));
    return initWithLabel(label, callback);
}

// The label may have been replaced by any node through setLabel.
Label* MenuItemFont::textLabel(const char* operation) const
{
    auto* label = dynamic_cast<Label*>(_label);
    if (!label)
        log("MenuItemFont: %s: the item's label is not a text label", operation);
    return label;
}

void MenuItemFont::setFontSizeObj(int size)
{
    _fontSize = size;
    if (Label* label = textLabel("setFontSizeObj"))
    {
        label->setSystemFontSize(static_cast<float>(size));
        setContentSize(label->getContentSize());
    }
}

void MenuItemFont::setFontNameObj(const std::string& name)
{
    _fontName = name;
    if (Label* label = textLabel("setFontNameObj"))
    {
        label->setSystemFontName(name);
        setContentSize(label->getContentSize());
    }
}

} // namespace kite
