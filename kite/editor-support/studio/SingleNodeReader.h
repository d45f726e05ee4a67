#pragma once

#include "kite/editor-support/studio/NodeReaderProtocol.h"
#include "kite/editor-support/studio/ReaderSingleton.h"
#include "kite/runtime/Ref.h"

namespace studio {

// Plain nodes of a node file: a SingleNodeOptions table holding the common options alone.
class SingleNodeReader : public kite::Ref, public NodeReaderProtocol
{
public:
    static SingleNodeReader* getInstance() { return ReaderSingleton<SingleNodeReader>::get(); }
    static kite::Ref* createInstance() { return getInstance(); }

    flatbuffers::Offset<flatbuffers::Table>
    createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                 flatbuffers::FlatBufferBuilder* builder) override;
    void setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* options) override;
    kite::Node* createNodeWithFlatBuffers(const flatbuffers::Table* options) override;
    bool verifyOptions(flatbuffers::Verifier& verifier, const flatbuffers::Table* options) override;

private:
    friend class ReaderSingleton<SingleNodeReader>;
    SingleNodeReader() = default;
};

} // namespace studio
