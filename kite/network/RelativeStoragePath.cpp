#include "kite/network/RelativeStoragePath.h"

namespace kite::extension {

bool RelativeStoragePath::isSafe(const std::string& path)
{
    if (path.find('\0') != std::string::npos)
        return false;
    // A leading separator makes an empty first segment, so absolute paths fail below.
    size_t begin = 0;
    while (true)
    {
        const size_t end = path.find_first_of("/\\", begin);
        const std::string segment =
            path.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        if (end == std::string::npos)
            return true;
        begin = end + 1;
    }
}

} // namespace kite::extension
