#pragma once

#include "kite/runtime/Ref.h"
#include "kite/runtime/Vec2.h"

#include <vector>

namespace studio {

// One collision contour of a sub-texture.
class ContourData : public kite::Ref
{
public:
    static ContourData* create();

    ContourData() = default;

    virtual bool init() { return true; }
    virtual void addVertex(const kite::Vec2& vertex) { vertexList.push_back(vertex); }

    // In the order added.
    std::vector<kite::Vec2> vertexList;
};

} // namespace studio
