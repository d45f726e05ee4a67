#pragma once

#include "kite/editor-support/studio/WidgetReader.h"

namespace studio {

// Reads a button of a UI file: its normal, pressed and disabled images, plain or nine-sliced, and
// its title's text, colour, size and font. One instance, registered with the object factory as
// "ButtonReader".
//
// The two file forms differ as the editor's exporters did: JSON sizes a nine-sliced button only
// when both size keys are there and always sets a title font and size, binary JSON sizes it
// whenever nine-slicing is on after the walk and sets only what the file names.
class ButtonReader : public WidgetReader
{
public:
    static ButtonReader* getInstance() { return ReaderSingleton<ButtonReader>::get(); }
    // The factory function of the registration.
    static kite::Ref* createInstance() { return getInstance(); }

    void readJsonProperties(kite::ui::Widget* widget, const rapidjson::Value& options) override;
    void readBinaryProperties(kite::ui::Widget* widget, const CsbLoader* loader,
                              const stExpCsbNode* options) override;

    flatbuffers::Offset<flatbuffers::Table>
    createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                 flatbuffers::FlatBufferBuilder* builder) override;
    // Images are set only when they can be found; a named one that cannot marks the button.
    void setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* options) override;
    kite::Node* createNodeWithFlatBuffers(const flatbuffers::Table* options) override;
    // Besides the common options: the four resources, both strings and the three structs.
    bool verifyOptions(flatbuffers::Verifier& verifier, const flatbuffers::Table* options) override;

private:
    friend class ReaderSingleton<ButtonReader>;
    ButtonReader() = default;
};

} // namespace studio
