#pragma once

#include "kite/editor-support/spine/runtime/spSkeletonData.h"

#include <cstddef>
#include <memory>
#include <string>

namespace spine {

class spAtlas;

// Reads skeleton data from its JSON file against an atlas, scaling every length by `scale`.
//
// Read: "bones" (parents before children), inverse-kinematics constraints ("ik": one bone, or a
// bone and its child, and a target bone), "slots" in setup draw order, "skins" (skin name, slot
// name, attachment name, attachment), attachments of the types "region", "boundingbox", "mesh"
// and "skinnedmesh", "events", and "animations" (bone "rotate", "translate" and "scale", slot
// "color" and "attachment", "events", "draworder", inverse-kinematics "ik" mix and bend, and mesh
// deformation "ffd" keys). Keys it
// does not use are skipped. An attachment whose region the atlas lacks is left out with a log
// line, and so are deform keys of it. A file that breaks a rule (a parent that is unknown or
// comes later, a slot on an unknown bone, an index past its list, lists of unequal lengths, a mesh
// of more than 65536 vertices, a constraint whose bones are not a bone and its child, deform keys
// past their mesh's vertices) is refused as a whole.
class spSkeletonJson
{
public:
    static constexpr std::size_t kMaxMeshVertices = 65536;

    // The atlas must outlive the data read with it.
    explicit spSkeletonJson(const spAtlas& atlas)
        : _atlas(atlas)
    {
    }

    void setScale(float scale) { _scale = scale; }
    float getScale() const { return _scale; }

    // Null when the file cannot be read or is refused; getError says why, and is empty for a file
    // the file reader refused, whose own line says why.
    std::unique_ptr<spSkeletonData> readSkeletonDataFile(const std::string& path);
    // `name` only names the file in log lines.
    std::unique_ptr<spSkeletonData> readSkeletonData(const char* json, std::size_t length,
                                                     const std::string& name);

    const std::string& getError() const { return _error; }

private:
    class Reader;

    const spAtlas& _atlas;
    float _scale = 1;
    std::string _error;
};

} // namespace spine
