#include "kite/platform/WindowMetrics.h"

namespace kite {

namespace {

WindowMetrics published;

} // namespace

const WindowMetrics& WindowMetrics::ofWindow()
{
    return published;
}

void WindowMetrics::publish(const WindowMetrics& metrics)
{
    published = metrics;
}

} // namespace kite
