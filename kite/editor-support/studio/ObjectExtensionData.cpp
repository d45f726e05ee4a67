/*
 * Manages the lifetime of the timeline data that stores a node's action tag. Creation has two
 * steps, allocation and then init, and a failure in either gives null. A successful init holds one
 * reference to the timeline data, which the destructor gives back.
 */
#include "kite/editor-support/studio/ObjectExtensionData.h"

#include "kite/editor-support/studio/timeline/ActionTimelineData.h"

#include <new>

namespace studio {

ObjectExtensionData* ObjectExtensionData::create()
{
    auto* data = new (std::nothrow) ObjectExtensionData();
    if (!data)
        return nullptr;
    if (!data->init())
    {
        delete data;
        return nullptr;
    }
    data->autorelease();
    return data;
}

ObjectExtensionData::~ObjectExtensionData()
{
    if (_timelineData)
        _timelineData->release();
}

bool ObjectExtensionData::init()
{
    // The new data is made before the old is released, so a repeated init that fails keeps the old
    // tag.
    auto* data = timeline::ActionTimelineData::create(0);
    if (!data)
        return false;
    if (_timelineData)
        _timelineData->release();
    _timelineData = data;
    _timelineData->retain();
    return true;
}

void ObjectExtensionData::setActionTag(int actionTag)
{
    if (_timelineData)
        _timelineData->setActionTag(actionTag);
}

int ObjectExtensionData::getActionTag() const
{
    return _timelineData ? _timelineData->getActionTag() : 0;
}

} // namespace studio
