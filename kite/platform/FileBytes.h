#pragma once

#include <string>
#include <vector>

namespace kite {

// The whole file at the path as given; false when it cannot be read. FileUtils takes over path
// resolution and reading later.
bool readFileBytes(const std::string& path, std::vector<unsigned char>* bytes);

} // namespace kite
