#pragma once

#include "kite/editor-support/studio/armature/ContourData.h"
#include "kite/runtime/Vector.h"

#include <string>

namespace studio {

// One sub-texture of a sprite sheet, with its collision contours.
class TextureData : public kite::Ref
{
public:
    static TextureData* create();

    TextureData() = default;

    virtual bool init() { return true; }

    void addContourData(ContourData* contourData);
    // Null, with a log line, for an index outside the list.
    ContourData* getContourData(int index);

    float height = 0.0f;
    float width = 0.0f;
    // Fractions of width and height.
    float pivotX = 0.5f;
    float pivotY = 0.5f;
    std::string name;
    kite::Vector<ContourData*> contourDataList;
};

} // namespace studio
