/*
 * Keeps one body per contour and recomputes its vertices from the contour's on each
 * updateTransform. The contour's own points are only read, so repeated updates do not add up.
 */
#include "kite/editor-support/studio/armature/ColliderDetector.h"

#include "kite/editor-support/studio/armature/ArmatureDataUtils.h"
#include "kite/runtime/AffineTransform.h"

#include <algorithm>

namespace studio {

ColliderDetector* ColliderDetector::create(Bone* bone)
{
    return createInitialisedData<ColliderDetector>(bone);
}

bool ColliderDetector::init()
{
    removeAll();
    return true;
}

bool ColliderDetector::init(Bone* bone)
{
    init();
    setBone(bone);
    return true;
}

// The list keeps the body alive after the release, so it can still be used below. Its vertices are
// zero until the first updateTransform.
void ColliderDetector::addContourData(ContourData* contourData)
{
    auto* body = new ColliderBody(contourData);
    _colliderBodyList.pushBack(body);
    body->release();
    if (contourData)
        body->getCalculatedVertexList().assign(contourData->vertexList.size(), kite::Vec2::ZERO);
}

void ColliderDetector::addContourDataList(const kite::Vector<ContourData*>& contourDataList)
{
    for (ContourData* contourData : contourDataList)
        addContourData(contourData);
}

void ColliderDetector::updateTransform(kite::Mat4& transform)
{
    // An inactive detector keeps the vertices last computed.
    if (!_active)
        return;
    for (ColliderBody* body : _colliderBodyList)
    {
        ContourData* contour = body->getContourData();
        if (contour == nullptr)
            continue;
        // A contour that grew after its body was made has more vertices than the body holds.
        std::vector<kite::Vec2>& calculated = body->getCalculatedVertexList();
        // With 4 vertices held and 6 in the contour, the first 4 are transformed.
        const size_t count = std::min(calculated.size(), contour->vertexList.size());
        for (size_t i = 0; i < count; ++i)
            calculated[i] = kite::PointApplyTransform(contour->vertexList[i], transform);
    }
}

} // namespace studio
