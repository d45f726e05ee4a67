#pragma once

#include "kite/runtime/Ref.h"

#include <vector>

namespace kite {

// Hands out the render-queue ids of group commands. Ids given back are reused, the most recent first;
// only when none is free does the renderer create a new queue. Owned by the renderer.
class Renderer;

class GroupCommandManager : public Ref
{
public:
    // Queues are made by the renderer that owns this manager.
    explicit GroupCommandManager(Renderer* renderer)
        : _renderer(renderer)
    {
    }

    int getGroupID();
    // Not checked for duplicates.
    void releaseGroupID(int groupID);

private:
    Renderer* _renderer;
    std::vector<int> _unusedIDs;
};

} // namespace kite
