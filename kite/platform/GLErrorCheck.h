#pragma once

namespace kite {

// Reads glGetError after a GL set-up step and prints a pending error with the place it was found.
// Returns true when there was none.
bool checkGLError(const char* where, int line);

} // namespace kite
