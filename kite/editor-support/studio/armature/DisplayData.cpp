/*
 * Creates display descriptions, copies their name and type number, and cuts the extension off
 * display names.
 */
#include "kite/editor-support/studio/armature/DisplayData.h"

#include "kite/editor-support/studio/armature/ArmatureDataUtils.h"
#include "kite/runtime/RefuseNull.h"

namespace studio {

DisplayData* DisplayData::create()
{
    return createData<DisplayData>();
}

std::string DisplayData::changeDisplayToTexture(const std::string& displayName)
{
    // Searching from the end keeps earlier dots: "arm.left.png" gives "arm.left", and ".png" gives
    // an empty name.
    const size_t dot = displayName.rfind('.');
    return dot == std::string::npos ? displayName : displayName.substr(0, dot);
}

void DisplayData::copy(DisplayData* other)
{
    if (kite::refuseNull(other, "DisplayData::copy", "source"))
        return;
    displayName = other->displayName;
    displayType = other->displayType;
}

} // namespace studio
