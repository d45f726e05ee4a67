#pragma once

#include "kite/runtime/Rect.h"
#include "kite/runtime/Ref.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace kite {

class Data;

// One character of a bitmap font.
struct BMFontCharacter
{
    unsigned int charId = 0;
    // The character's rectangle in the font's image, in pixels.
    Rect rect;
    int16_t xOffset = 0;
    int16_t yOffset = 0;
    int16_t xAdvance = 0;
};

struct BMFontPadding
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// A bitmap-font description read from a .fnt file, in its text form or its binary form
// (starting with "BMF").
class BMFontConfiguration : public Ref
{
public:
    // An autoreleased configuration, or null with a logged reason when the file cannot be read
    // or parsed.
    static BMFontConfiguration* create(const std::string& fntFile);

    // The characters in the order the file lists them (a repeated id appears again).
    const std::vector<BMFontCharacter>& getFontDefDictionary() const { return _fontDefDictionary; }
    // The ids read; null when nothing was parsed.
    const std::set<unsigned int>* getCharacterSet() const { return _characterSet.get(); }
    // Kerning amounts keyed by (first << 16) | second.
    const std::unordered_map<unsigned int, int>& getKerningDictionary() const
    {
        return _kerningDictionary;
    }
    int getCommonHeight() const { return _commonHeight; }
    const BMFontPadding& getPadding() const { return _padding; }
    // Full path of the font's image.
    const std::string& getAtlasName() const { return _atlasName; }

private:
    BMFontConfiguration() = default;

    bool parseConfigFile(const std::string& fntFile);
    bool parseTextFile(const Data& data, const std::string& fntFile);
    bool parseBinaryFile(const Data& data, const std::string& fntFile);
    void parseTextLine(const char* line, const std::string& fntFile);
    void addCharacter(const BMFontCharacter& character);
    void setPageFile(const std::string& pageFile, const std::string& fntFile);

    std::vector<BMFontCharacter> _fontDefDictionary;
    std::unique_ptr<std::set<unsigned int>> _characterSet;
    std::unordered_map<unsigned int, int> _kerningDictionary;
    int _commonHeight = 0;
    BMFontPadding _padding;
    std::string _atlasName;
};

} // namespace kite
