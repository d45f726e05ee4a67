#pragma once

#include "kite/editor-support/studio/NodeReaderProtocol.h"
#include "kite/runtime/Ref.h"

namespace studio {

// Reads and writes what every node of a studio file has: name, tags, transform, size, colour,
// visibility and layout component, as a WidgetOptions table. The other node readers embed that
// table and hand it here.
class NodeReader : public kite::Ref, public NodeReaderProtocol
{
public:
    static NodeReader* getInstance();
    static kite::Ref* createInstance();

    flatbuffers::Offset<flatbuffers::Table>
    createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                 flatbuffers::FlatBufferBuilder* builder) override;
    void setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* options) override;
    kite::Node* createNodeWithFlatBuffers(const flatbuffers::Table* options) override;
    bool verifyOptions(flatbuffers::Verifier& verifier, const flatbuffers::Table* options) override;

    void setLayoutComponentPropsWithFlatBuffers(kite::Node* node,
                                                const flatbuffers::Table* options);

private:
    NodeReader() = default;
};

} // namespace studio
