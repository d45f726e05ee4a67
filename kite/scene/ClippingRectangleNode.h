#pragma once

#include "kite/render/CustomCommand.h"
#include "kite/runtime/Rect.h"
#include "kite/scene/Node.h"

namespace kite {

// Clips its children to a rectangle of its own space with the scissor test. The box follows the
// node's and its ancestors' scale but not their rotation: it stays axis-aligned. Inside another
// scissor clip it clips to the intersection, and gives the outer box back afterwards.
class ClippingRectangleNode : public Node
{
public:
    static ClippingRectangleNode* create();
    static ClippingRectangleNode* create(const Rect& clippingRegion);

    const Rect& getClippingRegion() const { return _clippingRegion; }
    void setClippingRegion(const Rect& clippingRegion) { _clippingRegion = clippingRegion; }
    bool isClippingEnabled() const { return _clippingEnabled; }
    void setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

protected:
    ClippingRectangleNode() = default;

private:
    // The region's box in world points.
    Rect worldClippingBox() const;
    void onBeforeVisitScissor();
    void onAfterVisitScissor();

    Rect _clippingRegion;
    bool _clippingEnabled = true;
    // What was scissored before this node's children, put back after them.
    bool _outerScissorEnabled = false;
    Rect _outerScissorRect;
    CustomCommand _beforeVisitCommand;
    CustomCommand _afterVisitCommand;
};

} // namespace kite
