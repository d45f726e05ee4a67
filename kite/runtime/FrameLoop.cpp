#include "kite/runtime/FrameLoop.h"

namespace kite {

const char* FrameLoop::EVENT_PROJECTION_CHANGED = "director_projection_changed";
const char* FrameLoop::EVENT_AFTER_DRAW = "director_after_draw";
const char* FrameLoop::EVENT_AFTER_VISIT = "director_after_visit";
const char* FrameLoop::EVENT_AFTER_UPDATE = "director_after_update";

namespace {

FrameLoop* (*installedProvider)() = nullptr;
bool (*installedExists)() = nullptr;

} // namespace

FrameLoop* FrameLoop::current()
{
    return installedProvider ? installedProvider() : nullptr;
}

bool FrameLoop::exists()
{
    return installedExists && installedExists();
}

void FrameLoop::installProvider(FrameLoop* (*provider)(), bool (*exists)())
{
    installedProvider = provider;
    installedExists = exists;
}

} // namespace kite
