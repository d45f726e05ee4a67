#pragma once

#include "kite/runtime/Ref.h"

#include <vector>

namespace kite {

class LuaEventNode;
class Touch;

// A node that claimed the touches of the current sequence, with the touch it follows when it
// takes one touch at a time.
class LuaTouchTargetNode : public Ref
{
public:
    static LuaTouchTargetNode* create(LuaEventNode* eventNode);
    ~LuaTouchTargetNode() override;

    LuaEventNode* getNode() const { return _eventNode; }
    int getTouchMode() const { return _touchMode; }
    int getTouchId() const { return _touchId; }
    void setTouchId(int touchId) { _touchId = touchId; }
    // The touch of the list this target follows, or null when it is not among them.
    Touch* findTouch(const std::vector<Touch*>& touches) const;

private:
    explicit LuaTouchTargetNode(LuaEventNode* eventNode);

    LuaEventNode* _eventNode;
    int _touchMode;
    int _touchId = 0;
};

} // namespace kite
