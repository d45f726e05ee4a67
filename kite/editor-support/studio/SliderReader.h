#pragma once

#include "kite/editor-support/studio/WidgetReader.h"

namespace studio {

// Reads a slider of a UI file: the bar, nine-sliced to a length or plain, the progress bar, the
// ball in its three states, and the percent. One instance, registered with the object factory as
// "SliderReader".
//
// A missing percent is 0 in JSON and the slider's own in binary JSON; a missing length is 290 in
// JSON and 0 in binary JSON. Editor documents carry neither length nor nine-slicing.
class SliderReader : public WidgetReader
{
public:
    static SliderReader* getInstance() { return ReaderSingleton<SliderReader>::get(); }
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
    // Besides the common options: the five resources with both strings.
    bool verifyOptions(flatbuffers::Verifier& verifier, const flatbuffers::Table* options) override;

private:
    friend class ReaderSingleton<SliderReader>;
    SliderReader() = default;
};

} // namespace studio
