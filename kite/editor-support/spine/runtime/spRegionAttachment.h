#pragma once

#include "kite/editor-support/spine/runtime/spAttachment.h"
#include "kite/editor-support/spine/runtime/spColor.h"

namespace spine {

struct spAtlasRegion;
struct spBone;

// A picture of an atlas region placed on a bone: a rectangle of width x height centred at (x, y)
// in the bone's space, turned by `rotation` degrees and scaled. Its four corners run bottom left,
// top left, top right, bottom right.
class spRegionAttachment : public spAttachment
{
public:
    explicit spRegionAttachment(std::string name)
        : spAttachment(std::move(name), spAttachmentType::Region)
    {
    }

    // Computes the corners and texture coordinates from the placement fields and the region
    // (null: the attachment has no picture and draws nothing).
    void configure(const spAtlasRegion* region);

    // The four corners in the skeleton's space, from the bone's world transform: 8 floats.
    void computeWorldVertices(const spBone& bone, float* worldVertices) const;

    std::string path;
    float x = 0;
    float y = 0;
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;
    float width = 0;
    float height = 0;
    spColor color;
    const spAtlasRegion* region = nullptr;
    // The corners in the bone's space and their texture coordinates, in corner order.
    float offset[8] = {};
    float uvs[8] = {};
};

} // namespace spine
