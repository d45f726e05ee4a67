#pragma once

#include "kite/editor-support/studio/NodeReaderProtocol.h"
#include "kite/runtime/Ref.h"

#include <string>

namespace studio {

// Sprites of a studio node file: an image file or a frame of a sprite sheet, with flips. A sprite
// whose image cannot be found still comes, with a label telling what is missing. Registered as
// "SpriteReader".
class SpriteReader : public kite::Ref, public NodeReaderProtocol
{
public:
    static SpriteReader* getInstance();
    static kite::Ref* createInstance();

    // The converter's rule: 0 for a file, 1 for a frame of a sprite sheet.
    static int getResourceType(const std::string& word);

    // Sheets of frames are also added to the converter's list, which becomes the file's list of
    // sheets to load before the tree is built.
    flatbuffers::Offset<flatbuffers::Table>
    createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                 flatbuffers::FlatBufferBuilder* builder) override;
    void setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* options) override;
    kite::Node* createNodeWithFlatBuffers(const flatbuffers::Table* options) override;
    bool verifyOptions(flatbuffers::Verifier& verifier, const flatbuffers::Table* options) override;

private:
    SpriteReader() = default;
};

} // namespace studio
