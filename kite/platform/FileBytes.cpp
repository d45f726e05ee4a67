/*
 * Reads a whole file through a binary stream into the caller's vector, which stays untouched when
 * the open fails.
 */
#include "kite/platform/FileBytes.h"

#include <fstream>
#include <iterator>

namespace kite {

bool readFileBytes(const std::string& path, std::vector<unsigned char>* bytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        return false;
    }
    bytes->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

} // namespace kite
