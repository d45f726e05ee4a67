#pragma once

#include "kite/scene/Node.h"

namespace kite::extension {

struct NVGcontext;

// The base of nodes that draw through the vector layer. It draws nothing itself; it owns the
// one vector drawing context they share.
class NVGNode : public Node
{
public:
    // Made on first use, anti-aliased with stencil strokes; null when it cannot be made.
    static NVGcontext* getSharedContext();
    // Puts another context in its place (a recording one, for tests); the caller keeps
    // ownership of it and sets null to go back to the drawing context.
    static void setSharedContext(NVGcontext* context);
    // Frees the drawing context with the GL context it was made in; the next use makes a new one.
    static void purgeSharedContext();

    void draw(Renderer*, const Mat4&, uint32_t) override {}
};

} // namespace kite::extension
