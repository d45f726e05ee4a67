#pragma once

#include "kite/runtime/Ref.h"

#include <string>

namespace studio {

namespace timeline {
class ActionTimelineData;
}

// What a studio file attaches to each node it builds, as the node's user object: the editor's free
// text for the node and its action tag.
class ObjectExtensionData : public kite::Ref
{
public:
    // Autoreleased and initialised, or null.
    static ObjectExtensionData* create();
    ~ObjectExtensionData() override;

    virtual void setCustomProperty(const std::string& customProperty)
    {
        _customProperty = customProperty;
    }
    virtual std::string getCustomProperty() const { return _customProperty; }
    // The tag lives in the timeline data that init makes; before init it reads 0 and is not stored.
    virtual void setActionTag(int actionTag);
    virtual int getActionTag() const;
    virtual bool init();

private:
    std::string _customProperty;
    timeline::ActionTimelineData* _timelineData = nullptr;
};

} // namespace studio
