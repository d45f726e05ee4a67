#pragma once

#include "kite/menu/MenuItemLabel.h"

#include <string>

namespace kite {

class Label;

// A label item whose text the system font draws. The process-wide name and size apply to the
// items created after they are set.
class MenuItemFont : public MenuItemLabel
{
public:
    static MenuItemFont* create(const std::string& text);
    static MenuItemFont* create(const std::string& text, const Callback& callback);

    static void setFontSize(int size);
    static int getFontSize();
    static void setFontName(const std::string& name);
    static const std::string& getFontName();

    void setFontSizeObj(int size);
    int getFontSizeObj() const { return _fontSize; }
    void setFontNameObj(const std::string& name);
    const std::string& getFontNameObj() const { return _fontName; }

protected:
    MenuItemFont() = default;
    bool initWithString(const std::string& text, const Callback& callback);

    int _fontSize = 0;
    std::string _fontName;

private:
    Label* textLabel(const char* operation) const;
};

} // namespace kite
