/*
 * Builds the record of a sub-texture and guards its contour list against null entries and bad
 * indices.
 */
#include "kite/editor-support/studio/armature/TextureData.h"

#include "kite/editor-support/studio/armature/ArmatureDataUtils.h"
#include "kite/runtime/RefuseNull.h"

namespace studio {

TextureData* TextureData::create()
{
    return createInitialisedData<TextureData>();
}

void TextureData::addContourData(ContourData* contourData)
{
    if (kite::refuseNull(contourData, "TextureData::addContourData", "contour data"))
        return;
    // Appended without a check for repeats; the position in the list is the index getContourData
    // takes.
    contourDataList.pushBack(contourData);
}

ContourData* TextureData::getContourData(int index)
{
    return elementOrNull(contourDataList, index, "TextureData::getContourData");
}

} // namespace studio
