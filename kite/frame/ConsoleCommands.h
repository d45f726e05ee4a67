#pragma once

#include "kite/frame/Console.h"

#include <string>
#include <vector>

namespace kite {

// The commands every console carries from construction, bound to that console.
std::vector<Console::Command> builtInConsoleCommands(Console* console);
// Splits at every single space: two spaces give an empty word, a trailing space none.
std::vector<std::string> splitConsoleWords(const std::string& text);

} // namespace kite
