#pragma once

namespace kite {

// The stencil bits handed out to nested stencil clips, one process-wide count shared by every
// kind of clip, so that a clip inside another, of whatever kind, takes the next bit. Opened and
// closed by the clip's commands while the renderer runs, balanced within a frame. Main thread only.
class StencilLayers
{
public:
    // Opens the next layer and returns its index (0 for the outermost).
    static int open();
    static void close();
    // The innermost open layer, -1 when none is.
    static int current();
    // Whether the current context's stencil buffer has a bit for that layer; logs the first refusal.
    static bool hasBitFor(int layer);
};

} // namespace kite
