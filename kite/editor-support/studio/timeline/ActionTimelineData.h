#pragma once

#include "kite/runtime/Ref.h"

namespace studio::timeline {

// The action tag of a node, through which a timeline action finds the nodes it animates.
class ActionTimelineData : public kite::Ref
{
public:
    // Autoreleased, or null when allocation fails.
    static ActionTimelineData* create(int actionTag);

    virtual void setActionTag(int actionTag) { _actionTag = actionTag; }
    virtual int getActionTag() const { return _actionTag; }
    virtual bool init(int actionTag);

private:
    int _actionTag = 0;
};

} // namespace studio::timeline
