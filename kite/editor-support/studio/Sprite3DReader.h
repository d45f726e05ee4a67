#pragma once

#include "kite/editor-support/studio/NodeReaderProtocol.h"
#include "kite/runtime/Ref.h"

namespace studio {

// 3D models of a studio node file, over the options of a plain 3D node, that may run their file's
// default animation for ever. A model file that is not there gives an empty model; one that exists
// but does not load gives null. Registered as "Sprite3DReader".
class Sprite3DReader : public kite::Ref, public NodeReaderProtocol
{
public:
    static Sprite3DReader* getInstance();
    static kite::Ref* createInstance();

    flatbuffers::Offset<flatbuffers::Table>
    createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                 flatbuffers::FlatBufferBuilder* builder) override;
    // The default animation (when asked for and the file has one), a colour other than white, then
    // the 3D node's options.
    void setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* options) override;
    kite::Node* createNodeWithFlatBuffers(const flatbuffers::Table* options) override;
    bool verifyOptions(flatbuffers::Verifier& verifier, const flatbuffers::Table* options) override;

private:
    Sprite3DReader() = default;
};

} // namespace studio
