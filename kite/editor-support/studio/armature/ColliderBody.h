#pragma once

#include "kite/editor-support/studio/armature/ContourData.h"
#include "kite/runtime/Ref.h"
#include "kite/runtime/Vec2.h"

#include <vector>

namespace studio {

// One collision contour and its vertices as last transformed.
class ColliderBody : public kite::Ref
{
public:
    // Retains the contour; a null one gives a body without vertices.
    explicit ColliderBody(ContourData* contourData);
    ~ColliderBody() override;

    virtual std::vector<kite::Vec2>& getCalculatedVertexList() { return _calculatedVertexList; }
    ContourData* getContourData() const { return _contourData; }

private:
    std::vector<kite::Vec2> _calculatedVertexList;
    ContourData* _contourData;
};

} // namespace studio
