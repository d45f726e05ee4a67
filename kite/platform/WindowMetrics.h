#pragma once

#include "kite/runtime/Size.h"

namespace kite {

// The window's size and content scale as the frame layer last published them: what textures,
// fonts and labels size themselves by. Readers take the value; nothing here reaches back to the
// frame loop. Before any frame loop publishes, an empty window at scale 1.
struct WindowMetrics
{
    // The window (design) size in points.
    Size sizeInPoints;
    // Pixels per point.
    float contentScale = 1.0f;

    Size sizeInPixels() const
    {
        return Size(sizeInPoints.width * contentScale, sizeInPoints.height * contentScale);
    }

    static const WindowMetrics& ofWindow();
    // The frame layer calls this whenever the window's size or content scale changes.
    static void publish(const WindowMetrics& metrics);
};

} // namespace kite
