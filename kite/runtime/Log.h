#pragma once

namespace kite {

// Formats like printf, appends a newline and writes the line to standard output.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace kite
