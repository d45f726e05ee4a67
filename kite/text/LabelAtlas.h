#pragma once

#include "kite/scene/AtlasNode.h"
#include "kite/text/LabelProtocol.h"

#include <string>

namespace kite {

// A fixed-cell character-map label: one quad of its own atlas per byte of the text, the byte
// naming the cell counted from the map's start character.
class LabelAtlas : public AtlasNode, public LabelProtocol
{
public:
    // An empty label with no texture: it stores text and draws nothing.
    static LabelAtlas* create();
    // Null when the image cannot be loaded or the item size is not positive.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile,
                              int itemWidth, int itemHeight, int startCharMap);
    // The label is returned even when the character-map plist or its image is missing.
    static LabelAtlas* create(const std::string& text, const std::string& fntFile);

    bool initWithString(const std::string& text, const std::string& charMapFile, int itemWidth,
                        int itemHeight, int startCharMap);
    bool initWithString(const std::string& text, Texture2D* texture, int itemWidth, int itemHeight,
                        int startCharMap);
    // Reads "textureFilename", "itemWidth", "itemHeight" and "firstChar" from the plist.
    bool initWithString(const std::string& text, const std::string& fntFile);

    // A text longer than an atlas can hold is refused with a log line; the old one stays.
    void setString(const std::string& text) override;
    const std::string& getString() const override { return _string; }

    void updateAtlasValues() override;
    void updateColor() override;
    std::string getDescription() const override;

private:
    std::string _string;
    int _mapStartChar = 0;
};

} // namespace kite
