#pragma once

#include "kite/runtime/Color4F.h"
#include "kite/runtime/Vec2.h"

namespace kite {

// Where a world's debug view draws, in the scene's coordinates. The scene provides it, drawing on a
// node of its own that stays over everything else the scene shows.
class PhysicsDebugCanvas
{
public:
    virtual ~PhysicsDebugCanvas() = default;

    // Forgets the last picture; puts the canvas back into its scene when something took it out.
    virtual void clear() = 0;
    virtual void drawPolygon(const Vec2* points, int count, const Color4F& fill, float borderWidth,
                             const Color4F& border) = 0;
    virtual void drawSegment(const Vec2& from, const Vec2& to, float radius,
                             const Color4F& color) = 0;
    virtual void drawDot(const Vec2& position, float radius, const Color4F& color) = 0;
    // Takes the canvas out of its scene at once.
    virtual void detach() = 0;
};

} // namespace kite
