#include "kite/platform/WindowMetrics.h"

#include "kite/runtime/Mat4.h"

namespace kite {

namespace {

WindowMetrics published;

} // namespace

float WindowMetrics::zEye() const
{
    // Under the same scale the projection is built with, so the two cancel to one point per point.
    return sizeInPoints.height * 0.5f * Mat4::perspectiveScale(kFieldOfView);
}

const WindowMetrics& WindowMetrics::ofWindow()
{
    return published;
}

void WindowMetrics::publish(const WindowMetrics& metrics)
{
    published = metrics;
}

} // namespace kite
