#pragma once

#include <functional>

// Runs the function on the main thread at the end of the next frame, as an outside service
// answers: never inside the call that asked. Dropped when no Director runs frames.
void runOnNextFrame(const std::function<void()>& function);
