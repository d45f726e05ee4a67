#pragma once

#include "kite/editor-support/studio/WidgetReader.h"

namespace studio {

// Reads a bitmap-font text of a UI file: its string and its font file. One instance, registered
// with the object factory as "TextBMFontReader"; the GUI reader also gives it the early class name
// "LabelBMFont".
//
// The font is always a file: a font of another resource type leaves the font as it was. The text
// always takes the size of its string.
class TextBMFontReader : public WidgetReader
{
public:
    static TextBMFontReader* getInstance() { return ReaderSingleton<TextBMFontReader>::get(); }
    // The factory function of the registration.
    static kite::Ref* createInstance() { return getInstance(); }

    void readJsonProperties(kite::ui::Widget* widget, const rapidjson::Value& options) override;
    void readBinaryProperties(kite::ui::Widget* widget, const CsbLoader* loader,
                              const stExpCsbNode* options) override;

    flatbuffers::Offset<flatbuffers::Table>
    createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                 flatbuffers::FlatBufferBuilder* builder) override;
    // The font is set only when it makes a font atlas; otherwise the text is marked
    // "<path> missed" (no file), "<path> has problem" (no atlas from it) or "<path> " (not a
    // file resource). The text is set either way.
    void setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* options) override;
    kite::Node* createNodeWithFlatBuffers(const flatbuffers::Table* options) override;
    // Besides the common options: the text, which applying reads without a test.
    bool verifyOptions(flatbuffers::Verifier& verifier, const flatbuffers::Table* options) override;

private:
    friend class ReaderSingleton<TextBMFontReader>;
    TextBMFontReader() = default;
};

} // namespace studio
