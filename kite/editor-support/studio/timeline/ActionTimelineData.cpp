/*
 * Makes the autoreleased, reference-counted object that carries a node's action tag; create runs
 * init on it, so the tag is set before callers see it.
 */
#include "kite/editor-support/studio/timeline/ActionTimelineData.h"

#include <new>

namespace studio::timeline {

ActionTimelineData* ActionTimelineData::create(int actionTag)
{
    auto* data = new (std::nothrow) ActionTimelineData();
    if (!data)
        return nullptr;
    data->init(actionTag);
    data->autorelease();
    return data;
}

bool ActionTimelineData::init(int actionTag)
{
    _actionTag = actionTag;
    return true;
}

} // namespace studio::timeline
