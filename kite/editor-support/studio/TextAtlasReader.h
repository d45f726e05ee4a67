#pragma once

#include "kite/editor-support/studio/WidgetReader.h"

namespace studio {

// Reads an atlas text of a UI file: its string drawn from a character-map image of equal cells
// starting at a given character. One instance, registered with the object factory as
// "TextAtlasReader"; the GUI reader also gives it the early class name "LabelAtlas".
//
// The character map is always a file: a map of another resource type leaves the text as it was.
// The text always takes the size of its string. Files give the cells in pixels, which the text
// takes in points: at a content scale factor of 2 a 32-pixel cell shows 16 points wide.
class TextAtlasReader : public WidgetReader
{
public:
    static TextAtlasReader* getInstance() { return ReaderSingleton<TextAtlasReader>::get(); }
    // The factory function of the registration.
    static kite::Ref* createInstance() { return getInstance(); }

    void readJsonProperties(kite::ui::Widget* widget, const rapidjson::Value& options) override;
    // Sets the map once, after the walk; a node without some of its keys takes the JSON
    // defaults for them.
    void readBinaryProperties(kite::ui::Widget* widget, const CsbLoader* loader,
                              const stExpCsbNode* options) override;

    flatbuffers::Offset<flatbuffers::Table>
    createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                 flatbuffers::FlatBufferBuilder* builder) override;
    // A character map that cannot be found, an empty path included, marks the text
    // "<path> missed": an atlas text without its map would show nothing at all.
    void setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* options) override;
    kite::Node* createNodeWithFlatBuffers(const flatbuffers::Table* options) override;
    // Besides the common options: the two texts, which applying reads without a test.
    bool verifyOptions(flatbuffers::Verifier& verifier, const flatbuffers::Table* options) override;

    // A cell side of a file, in pixels, as the text takes it: in points, cut toward zero.
    static int cellInPoints(int pixels);

private:
    friend class ReaderSingleton<TextAtlasReader>;
    TextAtlasReader() = default;
};

} // namespace studio
