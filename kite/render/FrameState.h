#pragma once

#include "kite/render/FrameLight.h"
#include "kite/runtime/Mat4.h"
#include "kite/runtime/Size.h"

#include <cstddef>

namespace kite {

// Named only: the scene layer's camera, which the render layer carries and never reads.
class Camera;

// What one pass of a frame draws for: a camera's pass, or the pass that off-screen drawing (a
// render texture, a grid) pushes for itself. The renderer keeps the passes as its projection stack
// (see MatrixStack); the bottom one is the window's own, which the frame loop sets whenever its
// projection changes.
struct FrameState
{
    // The pass camera's view: gives 3D commands their depth. Identity when no camera visits.
    Mat4 view;
    // The projection the built-in uniforms draw with: the camera's view-projection.
    Mat4 viewProjection;
    // The window, in points, that 2D drawing is culled against.
    Size winSize;
    // Only the window's own camera culls; another camera may look anywhere.
    bool cullsToWindow = true;
    // The camera whose pass this is; null outside the scene's camera passes.
    Camera* camera = nullptr;
    // Every light of the scene, enabled or not, in scene order; none outside the camera passes.
    // The scene owns the array for the whole pass.
    const FrameLight* lights = nullptr;
    std::size_t lightCount = 0;
};

} // namespace kite
