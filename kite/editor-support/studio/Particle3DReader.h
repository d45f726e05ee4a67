#pragma once

#include "kite/editor-support/studio/NodeReaderProtocol.h"
#include "kite/runtime/Ref.h"

namespace studio {

// Scripted 3D particle systems of a studio node file, over the options of a plain 3D node, started
// as soon as they are made. A script that is not there gives an empty system; one that exists but
// does not compile gives null. Registered as "Particle3DReader".
class Particle3DReader : public kite::Ref, public NodeReaderProtocol
{
public:
    static Particle3DReader* getInstance();
    static kite::Ref* createInstance();

    flatbuffers::Offset<flatbuffers::Table>
    createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                 flatbuffers::FlatBufferBuilder* builder) override;
    void setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* options) override;
    kite::Node* createNodeWithFlatBuffers(const flatbuffers::Table* options) override;
    bool verifyOptions(flatbuffers::Verifier& verifier, const flatbuffers::Table* options) override;

private:
    Particle3DReader() = default;
};

} // namespace studio
