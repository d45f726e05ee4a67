#pragma once

#include "kite/editor-support/studio/NodeReaderProtocol.h"
#include "kite/runtime/Ref.h"

#include <string>

// Armature nodes of a studio node file: an armature from its armature file, playing the named
// movement or standing paused at its first frame. The armature file is loaded when the node is
// made and stays registered afterwards. A missing file gives an empty armature with a label naming
// it. Registered as "ArmatureNodeReader"; like the engine's own file format, it lives outside the
// studio namespace.
class ArmatureNodeReader : public kite::Ref, public studio::NodeReaderProtocol
{
public:
    static ArmatureNodeReader* getInstance();
    static kite::Ref* createInstance();

    // The armature a file is named after: the text between the last "/" or "\" and the last ".";
    // from the start without a separator, to the end without a "." after it.
    static std::string getArmatureName(const std::string& path);

    // Attributes missing from the element are written as false, while the table reads a missing
    // flag as true.
    flatbuffers::Offset<flatbuffers::Table>
    createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                 flatbuffers::FlatBufferBuilder* builder) override;
    // The armature's own part: loads the file, names the armature after it and plays or pauses
    // the movement. The common options are left to createNodeWithFlatBuffers.
    void setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* options) override;
    kite::Node* createNodeWithFlatBuffers(const flatbuffers::Table* options) override;
    // The common options, the file with its path and the movement name are present.
    bool verifyOptions(flatbuffers::Verifier& verifier, const flatbuffers::Table* options) override;

private:
    ArmatureNodeReader() = default;
};
