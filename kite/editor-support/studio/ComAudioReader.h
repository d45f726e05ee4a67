#pragma once

#include "kite/editor-support/studio/NodeReaderProtocol.h"
#include "kite/runtime/Ref.h"

namespace kite {
class Component;
}

namespace studio {

// Options of an audio component carried by a plain node ("SimpleAudio" nodes). The loader makes
// the node itself; this reader makes the component.
class ComAudioReader : public kite::Ref, public NodeReaderProtocol
{
public:
    static ComAudioReader* getInstance();

    flatbuffers::Offset<flatbuffers::Table>
    createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                 flatbuffers::FlatBufferBuilder* builder) override;
    // Applies the common options of the table to node.
    void setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* options) override;
    // Always null: the loader builds audio nodes itself.
    kite::Node* createNodeWithFlatBuffers(const flatbuffers::Table* options) override;
    bool verifyOptions(flatbuffers::Verifier& verifier, const flatbuffers::Table* options) override;

    // A ComAudio, autoreleased, or null.
    kite::Component* createComAudioWithFlatBuffers(const flatbuffers::Table* options);

private:
    ComAudioReader() = default;
};

} // namespace studio
