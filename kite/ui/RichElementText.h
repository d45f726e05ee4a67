#pragma once

#include "kite/ui/RichElement.h"

#include <string>

namespace kite::ui {

// A run of text in one font (a font file when one exists by that name, else a system font), size,
// colour and opacity.
class RichElementText : public RichElement
{
public:
    RichElementText()
        : RichElement(Type::TEXT)
    {
    }
    static RichElementText* create(int tag, const Color3B& color, std::uint8_t opacity,
                                   const std::string& text, const std::string& fontName,
                                   float fontSize);
    bool init(int tag, const Color3B& color, std::uint8_t opacity, const std::string& text,
              const std::string& fontName, float fontSize);

    const std::string& getText() const { return _text; }
    const std::string& getFontName() const { return _fontName; }
    float getFontSize() const { return _fontSize; }

private:
    std::string _text;
    std::string _fontName;
    float _fontSize = 0;
};

} // namespace kite::ui
