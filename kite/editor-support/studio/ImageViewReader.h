#pragma once

#include "kite/editor-support/studio/WidgetReader.h"

namespace studio {

// Reads an image view of a UI file: one image, plain or nine-sliced with cap insets and a size of
// its own. One instance, registered with the object factory as "ImageViewReader".
//
// JSON gives a nine-sliced image 80 x 80 and cap insets (0, 0, 1, 1) when the file names none;
// binary JSON sets each size key at once, keeping the other side, and starts the insets at zero.
class ImageViewReader : public WidgetReader
{
public:
    static ImageViewReader* getInstance() { return ReaderSingleton<ImageViewReader>::get(); }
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
    // Besides the common options: the image's resource with both strings, and the two structs.
    bool verifyOptions(flatbuffers::Verifier& verifier, const flatbuffers::Table* options) override;

private:
    friend class ReaderSingleton<ImageViewReader>;
    ImageViewReader() = default;
};

} // namespace studio
