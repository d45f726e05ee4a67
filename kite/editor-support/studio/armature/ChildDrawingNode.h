#pragma once

#include "kite/scene/Node.h"

namespace studio {

// A node whose draw deals with its children itself: its visit sets up the node's model-view
// transform and calls draw once, without visiting the children one by one.
class ChildDrawingNode : public kite::Node
{
public:
    void visit(kite::Renderer* renderer, const kite::Mat4& parentTransform,
               uint32_t parentFlags) override;

protected:
    ChildDrawingNode() = default;
};

} // namespace studio
