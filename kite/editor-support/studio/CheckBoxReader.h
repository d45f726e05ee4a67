#pragma once

#include "kite/editor-support/studio/WidgetReader.h"

namespace studio {

// Reads a check box of a UI file: the box, the box pressed, the cross and the disabled box and
// cross. The selected state comes only from editor documents. One instance, registered with the
// object factory as "CheckBoxReader".
//
// Binary JSON applies the common keys in its one walk over the node, not in a pass of its own.
class CheckBoxReader : public WidgetReader
{
public:
    static CheckBoxReader* getInstance() { return ReaderSingleton<CheckBoxReader>::get(); }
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

    // The resource type of an image element's "Type" text.
    virtual int resourceTypeFromText(const std::string& text) const;

protected:
    friend class ReaderSingleton<CheckBoxReader>;
    CheckBoxReader() = default;
};

} // namespace studio
