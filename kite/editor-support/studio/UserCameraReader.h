#pragma once

#include "kite/editor-support/studio/NodeReaderProtocol.h"
#include "kite/runtime/Ref.h"
#include "kite/runtime/Vec2.h"

namespace tinyxml2 {
class XMLAttribute;
}

namespace studio {

// User cameras of a studio node file: perspective cameras with their field of view, clip planes
// and camera flag, over the options of a plain 3D node. Registered as "UserCameraReader".
class UserCameraReader : public kite::Ref, public NodeReaderProtocol
{
public:
    static UserCameraReader* getInstance();
    static kite::Ref* createInstance();

    // "ValueX" and "ValueY" among an element's attributes, starting at the first; each 0 when
    // missing or not a number.
    static kite::Vec2 getVec2Attribute(const tinyxml2::XMLAttribute* attribute);

    // Without a "ClipPlane" child the clip distances are 1 and 1000; with one, a missing value is
    // 0. Values equal to the table's defaults are left out.
    flatbuffers::Offset<flatbuffers::Table>
    createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                 flatbuffers::FlatBufferBuilder* builder) override;
    // The camera flag (0 when the table has none), then the 3D node's options.
    void setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* options) override;
    // A perspective camera with the window's aspect ratio.
    kite::Node* createNodeWithFlatBuffers(const flatbuffers::Table* options) override;
    bool verifyOptions(flatbuffers::Verifier& verifier, const flatbuffers::Table* options) override;

private:
    UserCameraReader() = default;
};

} // namespace studio
