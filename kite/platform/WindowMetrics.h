#pragma once

#include "kite/platform/ProjectionMode.h"
#include "kite/runtime/Size.h"

namespace kite {

// The window's size, content scale and projection mode as the frame layer last published them: what
// textures, fonts and labels size themselves by, and what a scene's default camera looks through.
// Readers take the value; nothing here reaches back to the frame loop. Before any frame loop
// publishes, an empty 2D window at scale 1.
struct WindowMetrics
{
    // The window (design) size in points.
    Size sizeInPoints;
    // Pixels per point.
    float contentScale = 1.0f;
    ProjectionMode projection = ProjectionMode::TWO_D;

    Size sizeInPixels() const
    {
        return Size(sizeInPoints.width * contentScale, sizeInPoints.height * contentScale);
    }
    // The vertical field of view, in degrees, of the 3D projection and of a scene's default camera.
    static constexpr float kFieldOfView = 60;

    // How far in front of the window the eye of the 3D projection stands, looking at its middle:
    // the distance at which the field of view spans the window's height exactly, so the plane z = 0
    // shows one point per point and 2D art is drawn as its files hold it, not resampled.
    float zEye() const;

    static const WindowMetrics& ofWindow();
    // The frame layer calls this whenever the window's size or content scale changes.
    static void publish(const WindowMetrics& metrics);
};

} // namespace kite
