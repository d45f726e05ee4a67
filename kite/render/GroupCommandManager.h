#pragma once

#include "kite/runtime/Ref.h"

#include <vector>

namespace kite {

// Hands out the render-queue ids of group commands. Ids given back are reused, the most recent first;
// only when none is free does the renderer create a new queue. Owned by the renderer.
class GroupCommandManager : public Ref
{
public:
    GroupCommandManager() = default;

    int getGroupID();
    // Not checked for duplicates.
    void releaseGroupID(int groupID);

private:
    std::vector<int> _unusedIDs;
};

} // namespace kite
