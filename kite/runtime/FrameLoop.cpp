/*
 * Holds one process-wide starter callback, so that code can start the frame layer without naming
 * the code that installs it.
 */
#include "kite/runtime/FrameLoop.h"

namespace kite {

const char* FrameLoop::EVENT_PROJECTION_CHANGED = "director_projection_changed";
const char* FrameLoop::EVENT_AFTER_DRAW = "director_after_draw";
const char* FrameLoop::EVENT_AFTER_VISIT = "director_after_visit";
const char* FrameLoop::EVENT_AFTER_UPDATE = "director_after_update";

namespace {

void (*installedStarter)() = nullptr;

} // namespace

void FrameLoop::ensureStarted()
{
    if (installedStarter)
        installedStarter();
}

void FrameLoop::installStarter(void (*starter)())
{
    // A later call replaces the earlier starter; null removes it.
    installedStarter = starter;
}

} // namespace kite
