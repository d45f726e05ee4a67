#pragma once

#include "kite/editor-support/studio/WidgetReader.h"

namespace studio {

// Reads a loading bar of a UI file: its image, plain or nine-sliced, its direction and its percent.
// One instance, registered with the object factory as "LoadingBarReader".
//
// A missing percent is 100 in JSON, the bar's own cut to a whole number in binary JSON and 80 in
// editor documents.
class LoadingBarReader : public WidgetReader
{
public:
    static LoadingBarReader* getInstance() { return ReaderSingleton<LoadingBarReader>::get(); }
    // The factory function of the registration.
    static kite::Ref* createInstance() { return getInstance(); }

    void readJsonProperties(kite::ui::Widget* widget, const rapidjson::Value& options) override;
    void readBinaryProperties(kite::ui::Widget* widget, const CsbLoader* loader,
                              const stExpCsbNode* options) override;

    flatbuffers::Offset<flatbuffers::Table>
    createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                 flatbuffers::FlatBufferBuilder* builder) override;
    // Images are set only when they can be found; a named one that cannot marks the widget.
    void setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* options) override;
    kite::Node* createNodeWithFlatBuffers(const flatbuffers::Table* options) override;
    // Besides the common options: the image's resource with both strings.
    bool verifyOptions(flatbuffers::Verifier& verifier, const flatbuffers::Table* options) override;

private:
    friend class ReaderSingleton<LoadingBarReader>;
    LoadingBarReader() = default;
};

} // namespace studio
