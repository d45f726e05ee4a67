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
    // How far in front of the window the eye of the 3D projection stands, looking at its middle.
    float zEye() const { return sizeInPoints.height / 1.1566f; }

    static const WindowMetrics& ofWindow();
    // The frame layer calls this whenever the window's size or content scale changes.
    static void publish(const WindowMetrics& metrics);
};

} // namespace kite
