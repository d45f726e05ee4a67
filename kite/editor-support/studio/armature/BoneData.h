#pragma once

#include "kite/editor-support/studio/armature/BaseData.h"
#include "kite/editor-support/studio/armature/DisplayData.h"
#include "kite/runtime/Vector.h"

#include <string>

namespace studio {

// One bone of an armature and the displays it can show.
class BoneData : public BaseData
{
public:
    static BoneData* create();

    BoneData() = default;

    virtual bool init() { return true; }

    void addDisplayData(DisplayData* displayData);
    // Null, with a log line, for an index outside the list.
    DisplayData* getDisplayData(int index);

    std::string name;
    // Empty for a top bone.
    std::string parentName;
    // In file order: the index here is the display index frames refer to.
    kite::Vector<DisplayData*> displayDataList;
};

} // namespace studio
