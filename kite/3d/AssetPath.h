#pragma once

#include <string>

namespace kite {

// The full path of a file a load asks for: the path itself when absolute, else where the search
// paths find it. "" when no such file exists, after one log line from `who` naming the path as
// the caller gave it, so a missing file is told once and by the name the game used.
std::string fullPathOfExistingFile(const std::string& path, const char* who);

} // namespace kite
