/*
 * Lends out render queue ids, last returned first: after 3 and then 5 come back, the next request
 * gets 5.
 */
#include "kite/render/GroupCommandManager.h"

#include "kite/render/Renderer.h"

namespace kite {

int GroupCommandManager::getGroupID()
{
    if (!_unusedIDs.empty())
    {
        const int groupID = _unusedIDs.back();
        _unusedIDs.pop_back();
        return groupID;
    }
    return _renderer->createRenderQueue();
}

void GroupCommandManager::releaseGroupID(int groupID)
{
    _unusedIDs.push_back(groupID);
}

} // namespace kite
