#pragma once

#include "kite/runtime/Mat4.h"
#include "kite/runtime/Size.h"

namespace kite {

// What one camera's pass of a frame draws for. The scene hands it to the renderer before visiting
// under each camera; between passes the renderer holds the window's own state, which the frame loop
// sets whenever its projection changes.
struct FrameState
{
    // The visiting camera's view: gives 3D commands their depth. Identity when no camera visits.
    Mat4 view;
    // The projection the built-in uniforms draw with: the camera's view-projection.
    Mat4 viewProjection;
    // The window, in points, that 2D drawing is culled against.
    Size winSize;
    // Only the window's own camera culls; another camera may look anywhere.
    bool cullsToWindow = true;
};

} // namespace kite
