#pragma once

#include <flatbuffers/flatbuffers.h>

namespace tinyxml2 {
class XMLElement;
}

namespace kite {
class Node;
}

namespace studio {

// What every reader of studio node options does: build its options table from the editor's XML,
// apply a table to a node, make the node a table describes, and check a table from a file before
// anything reads it. Options come from outside, so readers only ever apply tables that their own
// verifyOptions passed; apply operations still never read through a missing field.
class NodeReaderProtocol
{
public:
    virtual ~NodeReaderProtocol() = default;

    virtual flatbuffers::Offset<flatbuffers::Table>
    createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                 flatbuffers::FlatBufferBuilder* builder) = 0;
    virtual void setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* options) = 0;
    // Autoreleased, or null.
    virtual kite::Node* createNodeWithFlatBuffers(const flatbuffers::Table* options) = 0;
    // True when options, read as this reader's table, lies inside the verifier's buffer and holds
    // every field the apply operations read without a test.
    virtual bool verifyOptions(flatbuffers::Verifier& verifier,
                               const flatbuffers::Table* options) = 0;
};

} // namespace studio
