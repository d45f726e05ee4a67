#pragma once

#include "kite/editor-support/studio/CsbSchema_generated.h"
#include "kite/editor-support/studio/NodeReaderProtocol.h"
#include "kite/runtime/Ref.h"
#include "kite/runtime/Vec3.h"

namespace tinyxml2 {
class XMLAttribute;
}

namespace studio {

// Plain 3D nodes of a studio node file: the common node options with a 3D position, rotation and
// scale and a camera mask, as a Node3DOptions table. The other 3D readers embed that table as their
// first field and hand it here, as the 2D readers do with NodeReader. Registered as "Node3DReader".
class Node3DReader : public kite::Ref, public NodeReaderProtocol
{
public:
    static Node3DReader* getInstance();
    static kite::Ref* createInstance();

    // "ValueX", "ValueY" and "ValueZ" among an element's attributes, starting at the first; each
    // 0 when missing or not a number.
    static kite::Vec3 getVec3Attribute(const tinyxml2::XMLAttribute* attribute);

    // Always writes all three vectors: a missing child element writes (0, 0, 0), the scale too.
    flatbuffers::Offset<flatbuffers::Table>
    createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                 flatbuffers::FlatBufferBuilder* builder) override;
    // The 3D transform and the camera mask (children included) first, then the common options,
    // which set the 2D position again (keeping z) and a 2D scale only where it is not 1.
    void setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* options) override;
    kite::Node* createNodeWithFlatBuffers(const flatbuffers::Table* options) override;
    // The table and its common options pass their checks; the vectors are optional.
    bool verifyOptions(flatbuffers::Verifier& verifier, const flatbuffers::Table* options) override;
    // The same check on the table embedded in another 3D reader's options.
    static bool passes(flatbuffers::Verifier& verifier, const flatbuffers::Node3DOptions* options);

private:
    Node3DReader() = default;
};

} // namespace studio
