#pragma once

#include <algorithm>
#include <cstddef>

namespace kite::network {

// Appends bytes to a buffer (a std::string or std::vector<char>) whose room doubles as it fills,
// but never past `limit` bytes (0: no limit): a body kept up to its limit never takes more room,
// nor a copy of more, than the limit allows. The caller keeps the buffer within the limit.
template <class Bytes>
void appendWithinLimit(Bytes& bytes, const char* data, size_t size, unsigned long long limit)
{
    const unsigned long long needed = bytes.size() + static_cast<unsigned long long>(size);
    if (bytes.capacity() < needed)
    {
        unsigned long long room = std::max<unsigned long long>(bytes.capacity() * 2ULL, needed);
        if (limit != 0)
            room = std::max(std::min(room, limit), needed);
        bytes.reserve(static_cast<size_t>(room));
    }
    bytes.insert(bytes.end(), data, data + size);
}

} // namespace kite::network
