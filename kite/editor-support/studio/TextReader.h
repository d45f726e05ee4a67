#pragma once

#include "kite/editor-support/studio/WidgetReader.h"

#include <string>

namespace studio {

// Reads a text widget of a UI file: its string, font, font size, text area and alignments, and
// whether it grows when touched. One instance, registered with the object factory as
// "TextReader"; the GUI reader also gives it the early class names "Label" and "TextArea".
//
// A font name is a font file beside the UI file when one is there, else a system font name. JSON
// sets the area only when both its sides are given and the alignments only when given; binary JSON
// sets each side of the area at once, keeping the other.
class TextReader : public WidgetReader
{
public:
    static TextReader* getInstance() { return ReaderSingleton<TextReader>::get(); }
    // The factory function of the registration.
    static kite::Ref* createInstance() { return getInstance(); }

    void readJsonProperties(kite::ui::Widget* widget, const rapidjson::Value& options) override;
    void readBinaryProperties(kite::ui::Widget* widget, const CsbLoader* loader,
                              const stExpCsbNode* options) override;

    flatbuffers::Offset<flatbuffers::Table>
    createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                 flatbuffers::FlatBufferBuilder* builder) override;
    // A font resource that cannot be found marks the text "<path> missed" and keeps the font name.
    void setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* options) override;
    kite::Node* createNodeWithFlatBuffers(const flatbuffers::Table* options) override;
    // Besides the common options: the text and the font name, which applying reads without a test.
    bool verifyOptions(flatbuffers::Verifier& verifier, const flatbuffers::Table* options) override;

    // The font a UI file names: the file beside the UI file when it exists, else the name itself.
    static std::string resolveFontName(const std::string& name);

private:
    friend class ReaderSingleton<TextReader>;
    TextReader() = default;
};

} // namespace studio
