/*
 * Holds a reference to the contour for as long as the body lives, if there is one.
 */
#include "kite/editor-support/studio/armature/ColliderBody.h"

namespace studio {

ColliderBody::ColliderBody(ContourData* contourData)
    : _contourData(contourData)
{
    if (_contourData)
        _contourData->retain();
}

ColliderBody::~ColliderBody()
{
    if (_contourData)
        _contourData->release();
}

} // namespace studio
