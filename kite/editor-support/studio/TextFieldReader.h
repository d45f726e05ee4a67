#pragma once

#include "kite/editor-support/studio/WidgetReader.h"

namespace studio {

// Reads a text field of a UI file: its placeholder, string, font, length limit, password mode and
// touch area. One instance, registered with the object factory as "TextFieldReader".
//
// JSON sets the touch size only when both its sides are given; binary JSON sets each side at once,
// keeping the other, and sets a limit or a password style whether or not it is enabled.
class TextFieldReader : public WidgetReader
{
public:
    static TextFieldReader* getInstance() { return ReaderSingleton<TextFieldReader>::get(); }
    // The factory function of the registration.
    static kite::Ref* createInstance() { return getInstance(); }

    void readJsonProperties(kite::ui::Widget* widget, const rapidjson::Value& options) override;
    void readBinaryProperties(kite::ui::Widget* widget, const CsbLoader* loader,
                              const stExpCsbNode* options) override;

    flatbuffers::Offset<flatbuffers::Table>
    createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                 flatbuffers::FlatBufferBuilder* builder) override;
    // The field always takes the options' size and breaks its lines without spaces; a font
    // resource that cannot be found marks it "<path> missed" and keeps the font name.
    void setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* options) override;
    kite::Node* createNodeWithFlatBuffers(const flatbuffers::Table* options) override;
    // Besides the common options: the four texts, which applying reads without a test.
    bool verifyOptions(flatbuffers::Verifier& verifier, const flatbuffers::Table* options) override;

private:
    friend class ReaderSingleton<TextFieldReader>;
    TextFieldReader() = default;
};

} // namespace studio
