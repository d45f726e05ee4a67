#pragma once

namespace kite {

// Prints one lexer or parser diagnostic on standard output, exactly as formatted (no line end is
// added), and flushes it so that it stays in order with the engine's log lines.
void printScriptDiagnostic(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace kite
